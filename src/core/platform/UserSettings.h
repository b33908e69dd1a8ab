#pragma once

#include <QtCore/QSettings>

#include <memory>

namespace pdv {

// The user's settings of this application, under the application identifier.
std::unique_ptr<QSettings> openUserSettings();

} // namespace pdv
