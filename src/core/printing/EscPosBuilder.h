#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace pdv {

enum class Alinhamento { Esquerda, Centro, Direita };

// One line of the on-screen preview of a document, as the printer would lay it out.
struct PreviewLine {
    QString text;
    Alinhamento align = Alinhamento::Esquerda;
    bool bold = false;
    bool dbl = false;

    bool operator==(const PreviewLine &) const = default;
};

// Builds an ESC/POS byte stream for a thermal receipt printer (code page 850, fixed
// number of characters per line) and, alongside, the preview lines of the same text.
// Every operation answers the builder, so calls chain.
class EscPosBuilder {
public:
    explicit EscPosBuilder(int width, bool compact = false);

    EscPosBuilder &raw(const QByteArray &bytes);
    // Resets the printer, selects code page 850 and normal size, then the font.
    EscPosBuilder &init();
    EscPosBuilder &font(bool compact);
    EscPosBuilder &align(Alinhamento alinhamento);
    EscPosBuilder &bold(bool on);
    // Characters without a line end; not part of the preview.
    EscPosBuilder &text(const QString &texto);
    // Characters and a line end. Text longer than the line is sent as it is.
    EscPosBuilder &line(const QString &texto = QString());
    EscPosBuilder &feed(int count = 1);
    EscPosBuilder &divider(QChar c = QLatin1Char('-'));
    // Left text and right text on one line, the right text ending at the last column;
    // the left text is cut when both do not fit.
    EscPosBuilder &cols(const QString &left, const QString &right);
    // Feeds to the cutter and cuts partially.
    EscPosBuilder &cut();
    // A QR code (model 2, error correction M, modules of `modulo` dots) holding `dados`,
    // printed by the printer itself at the current alignment; not part of the preview.
    EscPosBuilder &qrCode(const QByteArray &dados, int modulo = 6);
    // A CODE128 barcode (code set B) of `dados`, printable ASCII of at most 200 characters,
    // with its text printed below, by the printer itself at the current alignment; not
    // part of the preview. Bars two dots wide when the symbol fits the paper (384 dots up
    // to 42 characters a line, 576 beyond), else one. Other data prints no symbol.
    EscPosBuilder &barcode128(const QByteArray &dados);
    // The pulse that opens the cash drawer on the printer's drawer port (pin 2).
    EscPosBuilder &drawerPulse();

    QByteArray build() const { return m_bytes; }
    const QList<PreviewLine> &getPreview() const { return m_preview; }
    int width() const { return m_width; }

private:
    int m_width;
    bool m_compact;
    QByteArray m_bytes;
    QList<PreviewLine> m_preview;
    Alinhamento m_curAlign = Alinhamento::Esquerda;
    bool m_curBold = false;
    bool m_curDouble = false;
};

} // namespace pdv
