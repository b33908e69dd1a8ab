/*
 * Converts file names between raw bytes and QString, taking the bytes as UTF-8 both ways.
 */
#include "core/platform/NativeNames.h"

#include <QtCore/QStringDecoder>

namespace pdv {

std::optional<QString> fileNameText(const std::filesystem::path &name)
{
    const std::string &bytes = name.native();
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Replacement characters would no longer name the same file, so undecodable names give
    // nullopt.
    if (utf8.hasError())
        return std::nullopt;
    return texto;
}

std::filesystem::path nativePath(const QString &path)
{
    const QByteArray bytes = path.toUtf8();
    return std::filesystem::path(std::string(bytes.constData(), size_t(bytes.size())));
}

} // namespace pdv
