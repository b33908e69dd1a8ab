#pragma once

#include <QtCore/QString>

namespace pdv {

// A file's size as the shop reads it: "12 KB" below a megabyte (at least "1 KB"), else
// "3,4 MB".
QString formatTamanhoArquivo(qint64 bytes);

} // namespace pdv
