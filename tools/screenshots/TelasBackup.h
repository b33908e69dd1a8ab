#pragma once

#include <QtCore/QString>

namespace pdv {
namespace ui {
class AppContext;
class MainWindow;
} // namespace ui

// Draws the settings' "Backups" section with a few kept copies, then signs out, damages
// the database file and draws the page the access screen shows instead of the sign-in.
// Call last: the database is left damaged.
void desenharTelasBackup(ui::AppContext &ctx, ui::MainWindow &janela, const QString &pasta);

} // namespace pdv
