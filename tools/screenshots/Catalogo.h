#pragma once

#include <QtCore/QString>

namespace pdv::ui {
class AppContext;
class MainWindow;
} // namespace pdv::ui

namespace pdv {

// Draws the catalogue screens (light) into `folder`; the window is signed in.
void screenshotsCatalogo(ui::AppContext &ctx, ui::MainWindow &window, const QString &folder);

} // namespace pdv
