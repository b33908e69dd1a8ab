#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>

namespace pdv {

// The per-user application-data folder joined with the application identifier
// (roaming AppData on Windows, $XDG_DATA_HOME on Linux). Empty when the system has none.
QString appDataFolder();

// The user's Downloads folder as the system knows it. Empty when the system has none.
QString downloadsFolder();

// The lock an open window holds in the data folder: one window per computer, and no
// restore swaps the database under it.
inline QString windowLockPath()
{
    return QDir(appDataFolder()).filePath(QStringLiteral("pdv.lock"));
}

} // namespace pdv
