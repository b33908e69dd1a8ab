/*
 * Converts file names between native wide strings and QString, both UTF-16 on Windows.
 */
#include "core/platform/NativeNames.h"

namespace pdv {

std::optional<QString> fileNameText(const std::filesystem::path &name)
{
    const QString texto = QString::fromStdWString(name.native());
    // Windows allows unpaired surrogates in file names, and those are not valid text.
    if (!QStringView(texto).isValidUtf16())
        return std::nullopt;
    return texto;
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdWString());
}

} // namespace pdv
