/*
 * Draws receipt preview lines on a white strip whose width comes from the column count. mostrar()
 * stores the lines and asks for new geometry and a repaint; sizeHint() and paintEvent() both
 * measure with larguraTexto() and alturaLinha(), so the size asked for and the drawing agree. The
 * logo is a child widget placed on resize, in the space CABECALHO reserves above the text.
 */
#include "ui/screens/configuracoes/PapelCupom.h"

#include "ui/widgets/Logo.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace pdv::ui {

namespace {

constexpr int TAMANHO_FONTE_PX = 12;
constexpr qreal ALTURA_LINHA = 1.3;  // times the font size
constexpr qreal TAMANHO_DUPLO = 1.6; // double-size lines
constexpr int MARGEM = 12;           // paper around the text
constexpr int LADO_LOGO = 48;
constexpr int CABECALHO = LADO_LOGO + 8; // the logo and the space below it

QFont fonteMonoespacada(bool negrito)
{
    QFont fonte(QStringLiteral("monospace"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setFixedPitch(true);
    fonte.setPixelSize(TAMANHO_FONTE_PX);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace

PapelCupom::PapelCupom(QWidget *parent)
    : QWidget(parent), m_fonte(fonteMonoespacada(false)), m_fonteNegrito(fonteMonoespacada(true))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_logo = new Logo(LADO_LOGO, this);
    m_logo->setAccessibleName(QStringLiteral("Logo do PDV"));
}

void PapelCupom::mostrar(int colunas, const QList<PreviewLine> &linhas)
{
    m_colunas = colunas;
    m_linhas = linhas;
    updateGeometry();
    update();
}

qreal PapelCupom::larguraTexto() const
{
    // The regular font's '0' gives the cell width for bold lines too, so the strip does not depend
    // on which lines are bold.
    return m_colunas * QFontMetricsF(m_fonte).horizontalAdvance(QLatin1Char('0'));
}

qreal PapelCupom::alturaLinha(const PreviewLine &linha) const
{
    return TAMANHO_FONTE_PX * ALTURA_LINHA * (linha.dbl ? TAMANHO_DUPLO : 1.0);
}

QSize PapelCupom::sizeHint() const
{
    qreal altura = 0;
    for (const PreviewLine &linha : m_linhas)
        altura += alturaLinha(linha);
    // Three normal lines and one double line take 3 × 15.6 + 24.96 = 71.76 px, rounded up to 72;
    // margins (24) and header (56) make the height 152.
    return {int(std::ceil(larguraTexto())) + 2 * MARGEM, int(std::ceil(altura)) + 2 * MARGEM + CABECALHO};
}

void PapelCupom::resizeEvent(QResizeEvent *event)
{
    m_logo->move((width() - LADO_LOGO) / 2, MARGEM);
    QWidget::resizeEvent(event);
}

void PapelCupom::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Receipt paper is white whatever the theme.
    painter.setPen(QColor(0xd1, 0xd5, 0xdb));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the one-pixel border on whole pixels, so antialiasing does not
    // blur it.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const qreal largura = larguraTexto();
    // A line wider than the text area is cut here instead of running into the side margins.
    painter.setClipRect(QRectF(MARGEM, MARGEM, largura, height() - 2 * MARGEM));
    painter.setPen(QColor(0x11, 0x18, 0x27));
    qreal topo = MARGEM + CABECALHO;
    for (const PreviewLine &linha : m_linhas) {
        const qreal altura = alturaLinha(linha);
        const qreal escala = linha.dbl ? TAMANHO_DUPLO : 1.0;
        const QFont &fonte = linha.bold ? m_fonteNegrito : m_fonte;
        const QFontMetricsF metricas(fonte);
        const qreal larguraLinha = metricas.horizontalAdvance(linha.text) * escala;
        qreal x = MARGEM;
        if (linha.align == Alinhamento::Centro)
            x += (largura - larguraLinha) / 2;
        else if (linha.align == Alinhamento::Direita)
            x += largura - larguraLinha;
        // Baseline in the middle of the line box, as a browser lays out one line.
        const qreal base =
            topo + (altura - (metricas.ascent() + metricas.descent()) * escala) / 2 + metricas.ascent() * escala;
        painter.save();
        painter.setFont(fonte);
        // Translating before scaling keeps x and base in widget pixels; only the glyphs grow for a
        // double-size line.
        painter.translate(x, base);
        painter.scale(escala, escala);
        painter.drawText(QPointF(0, 0), linha.text);
        painter.restore();
        topo += altura;
    }
}

} // namespace pdv::ui
