#include "core/platform/UserSettings.h"

#include "core/AppInfo.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace pdv {

std::unique_ptr<QSettings> openUserSettings()
{
    // The path is worked out on every call instead of through QSettings' own lookup,
    // which fixes the configuration folder for the life of the process.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString arquivo = QDir(pasta).filePath(appIdentifier() + QStringLiteral("/preferencias.conf"));
    return std::make_unique<QSettings>(arquivo, QSettings::IniFormat);
}

} // namespace pdv
