/*
 * Rounds kilobytes up and megabytes to one decimal, in Brazilian number format: 1025 bytes gives
 * "2 KB", 1572864 gives "1,5 MB".
 */
#include "core/text/TamanhoArquivo.h"

#include <QtCore/QLocale>

namespace pdv {

QString formatTamanhoArquivo(qint64 bytes)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(brasil.toString(qMax<qint64>(1, (bytes + 1023) / 1024)));
    return QStringLiteral("%1 MB").arg(brasil.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

} // namespace pdv
