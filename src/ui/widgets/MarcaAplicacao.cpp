/*
 * Draws the mark in proportion to its box, so one routine serves widgets, images and each icon
 * size.
 */
#include "ui/widgets/MarcaAplicacao.h"

#include <QtGui/QPainter>

namespace pdv::ui {

void pintarMarca(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x25, 0x63, 0xeb));
    painter.drawRoundedRect(box, box.width() * 0.22, box.width() * 0.22);
    QFont font = painter.font();
    font.setBold(true);
    // At 16 px the inset box is 15 high: 15 * 0.34 truncates to 5, and the floor makes it 6.
    font.setPixelSize(qMax(6, int(box.height() * 0.34)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("PDV"));
    painter.restore();
}

QImage imagemMarca(int lado)
{
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show around the rounded corners.
    imagem.fill(Qt::transparent);
    QPainter painter(&imagem);
    // The margin is 1/32 per side: 8 px at 256.
    pintarMarca(painter, QRectF(0, 0, lado, lado).adjusted(lado / 32.0, lado / 32.0, -lado / 32.0, -lado / 32.0));
    return imagem;
}

QIcon iconeAplicacao()
{
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256})
        icone.addPixmap(QPixmap::fromImage(imagemMarca(lado)));
    return icone;
}

} // namespace pdv::ui
