#pragma once

#include <QtWidgets/QMainWindow>

namespace pdv::ui {

class AppContext;
class DialogHost;
class RootLayout;

// The application's one window: "PDV - lumivend", 1280 × 800, at least 1024 × 700. It holds
// the root layout and, drawn above everything, the dialog host.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext &ctx, QWidget *parent = nullptr);

    RootLayout *rootLayout() const { return m_root; }
    DialogHost *dialogs() const { return m_dialogs; }

private:
    RootLayout *m_root = nullptr;
    DialogHost *m_dialogs = nullptr;
};

} // namespace pdv::ui
