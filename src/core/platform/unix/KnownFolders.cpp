/*
 * Finds the user's data and downloads folders through QStandardPaths; an empty string means that
 * no location is known.
 */
#include "core/platform/KnownFolders.h"

#include "core/AppInfo.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace pdv {

QString appDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty base stays empty, since QDir("") means the current directory and joining would give
    // a relative path.
    return base.isEmpty() ? QString() : QDir(base).filePath(appIdentifier());
}

QString downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

} // namespace pdv
