#pragma once

#include <QtCore/QString>

namespace pdv {
namespace ui {
class AppContext;
class MainWindow;
} // namespace ui

// Records a small day of sales and draws "/caixa", its closing count, "/relatorios" and
// "/caixa/historico" (signed-in window, light theme).
void desenharTelasCaixa(ui::AppContext &ctx, ui::MainWindow &janela, const QString &pasta);

} // namespace pdv
