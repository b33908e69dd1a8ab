/*
 * Opens the file with no sharing, which fails with a sharing violation while a reader or writer
 * has it; other failures, such as a missing file, answer false.
 */
#include "ArquivoEmUso.h"

#include <QtCore/QDir>

#include <windows.h>

namespace pdv::test {

bool arquivoEmUso(const QString &caminho)
{
    const std::wstring nome = QDir::toNativeSeparators(caminho).toStdWString();
    const HANDLE h = CreateFileW(nome.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return false;
}

} // namespace pdv::test
