/*
 * Opens the user's preferences in the registry; each call returns a new QSettings object that the
 * caller owns.
 */
#include "core/platform/UserSettings.h"

#include "core/AppInfo.h"

namespace pdv {

std::unique_ptr<QSettings> openUserSettings()
{
    // HKEY_CURRENT_USER\Software\<identifier>\preferencias
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, appIdentifier(),
                                       QStringLiteral("preferencias"));
}

} // namespace pdv
