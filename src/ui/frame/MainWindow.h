#pragma once

#include <QtWidgets/QMainWindow>

#include <optional>

namespace pdv::ui {

class AppContext;
class DialogHost;
class RootLayout;

// The application's one window: "PDV - lumivend", 1280 × 800 where the screen has room, at
// least 1024 × 700. It holds the root layout and, drawn above everything, the dialog host.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext &ctx, QWidget *parent = nullptr);

    RootLayout *rootLayout() const { return m_root; }
    DialogHost *dialogs() const { return m_dialogs; }

    // Shows the window at its usual size, or maximized on a screen with less room than that
    // (a counter PC's 1024 × 768 or 1366 × 768): never larger than the screen.
    void showOnScreen();
    // The size to open at on a screen with this available area; nothing means maximized.
    static std::optional<QSize> initialSize(const QSize &available);

private:
    RootLayout *m_root = nullptr;
    DialogHost *m_dialogs = nullptr;
};

} // namespace pdv::ui
