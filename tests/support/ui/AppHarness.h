#pragma once

#include "TempHome.h"
#include "UiDriver.h"

#include "ui/frame/AppContext.h"
#include "ui/frame/ColorScheme.h"
#include "ui/frame/MainWindow.h"

#include <memory>

namespace pdv::test {

// The real main window over a fresh data folder, as the application builds it, with an
// OS colour scheme the test can switch. Widgets are found by objectName.
class AppHarness : public UiDriver {
public:
    AppHarness();
    ~AppHarness();

    ui::AppContext &ctx() { return *m_ctx; }
    ui::MainWindow &window() { return *m_window; }
    ui::FixedColorScheme &colorScheme() { return *m_colorScheme; }
    QWidget &root() override { return *m_window; }
    const TempHome &home() const { return m_home; }

    // Builds and shows the window (call after preparing the data folder or preferences).
    void start();

    // Adds a user straight to the database (the PIN is hashed as the application does).
    static qint64 addUser(const QString &nome, const QString &pin, bool admin);
    // Signs in through the access screen and waits for the frame.
    void signIn(qint64 userId, const QString &pin);

private:
    TempHome m_home;
    ui::FixedColorScheme *m_colorScheme = nullptr;
    std::unique_ptr<ui::AppContext> m_ctx;
    std::unique_ptr<ui::MainWindow> m_window;
};

} // namespace pdv::test
