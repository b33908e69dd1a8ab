#pragma once

#include <QtCore/QString>

#include <filesystem>
#include <optional>

namespace pdv {

// The text of a file name as the system stores it, or nothing when it is not valid
// Unicode text (bytes that are not UTF-8 on Linux, lone surrogates on Windows).
std::optional<QString> fileNameText(const std::filesystem::path &name);

// A path of the system from text.
std::filesystem::path nativePath(const QString &path);

} // namespace pdv
