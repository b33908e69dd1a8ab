#pragma once

#include <QtCore/QString>

namespace pdv {

// The per-user application-data folder joined with the application identifier
// (roaming AppData on Windows, $XDG_DATA_HOME on Linux). Empty when the system has none.
QString appDataFolder();

// The user's Downloads folder as the system knows it. Empty when the system has none.
QString downloadsFolder();

} // namespace pdv
