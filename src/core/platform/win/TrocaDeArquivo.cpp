#include "core/platform/TrocaDeArquivo.h"

#include <QtCore/QDir>

#include <windows.h>

namespace pdv {

QString substituirArquivo(const QString &origem, const QString &destino)
{
    // Write-through: the call returns once the rename is flushed to the disk.
    const std::wstring de = QDir::toNativeSeparators(origem).toStdWString();
    const std::wstring para = QDir::toNativeSeparators(destino).toStdWString();
    if (!MoveFileExW(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return qt_error_string(int(GetLastError()));
    return QString();
}

} // namespace pdv
