/*
 * Encodes bytes with libqrencode and paints the resulting module grid, scaled up, into an image.
 */
#include "ui/common/ImagemQrCode.h"

#include <qrencode.h>

#include <QtGui/QPainter>

#include <memory>

namespace pdv::ui {

QImage imagemQrCode(const QByteArray &dados, int ladoMinimo)
{
    // Version 0 lets the library pick the smallest symbol that fits. The input is read as a C
    // string, up to its first NUL byte.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeString8bit(dados.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!qr)
        return {};
    constexpr int kMargem = 4;
    const int modulos = qr->width + 2 * kMargem;
    // Rounds up: 21 modules plus margins make 29, so a minimum of 200 gives scale 7 and 203
    // pixels.
    const int escala = std::max(1, (ladoMinimo + modulos - 1) / modulos);
    QImage imagem(modulos * escala, modulos * escala, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    for (int y = 0; y < qr->width; ++y) {
        for (int x = 0; x < qr->width; ++x) {
            if (qr->data[y * qr->width + x] & 1)
                p.fillRect((x + kMargem) * escala, (y + kMargem) * escala, escala, escala, Qt::black);
        }
    }
    return imagem;
}

} // namespace pdv::ui
