#include "core/platform/FileReveal.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>

namespace pdv {

void revealInFileManager(const QString &filePath)
{
    // explorer reads "/select,<path>" as one argument; the path is quoted by hand
    // because QProcess's own quoting would wrap the whole argument.
    QProcess explorer;
    explorer.setProgram(QStringLiteral("explorer"));
    explorer.setNativeArguments(QStringLiteral("/select,\"%1\"").arg(QDir::toNativeSeparators(filePath)));
    explorer.startDetached();
}

} // namespace pdv
