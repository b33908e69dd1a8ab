#pragma once

#include "core/printing/EscPosBuilder.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

namespace pdv::ui {

class Logo;

// A strip of receipt paper as wide as the printer's line: the application's logo centred
// at the top, then the preview lines of a document in a 12 px monospaced font, each kept
// on one line with its spaces, aligned, bold or double size as marked.
class PapelCupom : public QWidget {
    Q_OBJECT
public:
    explicit PapelCupom(QWidget *parent = nullptr);

    void mostrar(int colunas, const QList<PreviewLine> &linhas);
    int colunas() const { return m_colunas; }
    const QList<PreviewLine> &linhas() const { return m_linhas; }

    // Width of the text area: `colunas` characters of the font.
    qreal larguraTexto() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal alturaLinha(const PreviewLine &linha) const;

    QFont m_fonte;
    QFont m_fonteNegrito;
    int m_colunas = 48;
    Logo *m_logo = nullptr;
    QList<PreviewLine> m_linhas;
};

} // namespace pdv::ui
