/*
 * Replaces a file by renaming another over it, then syncs the folder; an empty string means
 * success, other text is the system's error.
 */
#include "core/platform/TrocaDeArquivo.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace pdv {

QString substituirArquivo(const QString &origem, const QString &destino)
{
    if (std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) != 0)
        return qt_error_string(errno);
    // The new name is durable once the folder holding it is synced.
    const int pasta = ::open(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened here: an error now means the new file is in place but may
    // not survive a power cut.
    if (pasta < 0)
        return qt_error_string(errno);
    const bool sincronizada = ::fsync(pasta) == 0;
    // Saved before close(), which may overwrite errno.
    const int erro = errno;
    ::close(pasta);
    return sincronizada ? QString() : qt_error_string(erro);
}

} // namespace pdv
