#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>

namespace pdv::ui {

// `dados` as a QR code (error correction M) drawn black on white with its four-module
// quiet zone, each module a whole number of pixels so that the image is at least
// `ladoMinimo` pixels wide. A null image when the data does not fit in a QR code.
QImage imagemQrCode(const QByteArray &dados, int ladoMinimo);

} // namespace pdv::ui
