/*
 * Tells whether this process holds a file open, by comparing the file's canonical path with the
 * target of each descriptor link in /proc/self/fd.
 */
#include "ArquivoEmUso.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace pdv::test {

bool arquivoEmUso(const QString &caminho)
{
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (alvo.isEmpty())
        return false;
    const QDir descritores(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : descritores.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descritores.filePath(fd)).symLinkTarget() == alvo)
            return true;
    }
    return false;
}

} // namespace pdv::test
