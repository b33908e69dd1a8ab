/*
 * Asks the Windows shell for the roaming data and Downloads folders, giving paths with forward
 * slashes, or an empty string when the lookup fails.
 */
#include "core/platform/KnownFolders.h"

#include "core/AppInfo.h"

#include <QtCore/QDir>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace pdv {

namespace {

QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        result = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    // Needed after a failed lookup too; CoTaskMemFree accepts null.
    CoTaskMemFree(path);
    return result;
}

} // namespace

QString appDataFolder()
{
    const QString base = knownFolder(FOLDERID_RoamingAppData);
    // Joining onto an empty base would give a path relative to the current directory.
    return base.isEmpty() ? QString() : QDir(base).filePath(appIdentifier());
}

QString downloadsFolder()
{
    return knownFolder(FOLDERID_Downloads);
}

} // namespace pdv
