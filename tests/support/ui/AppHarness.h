#pragma once

#include "TempHome.h"

#include "ui/frame/AppContext.h"
#include "ui/frame/ColorScheme.h"
#include "ui/frame/MainWindow.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace pdv::test {

// The real main window over a fresh data folder, as the application builds it, with an
// OS colour scheme the test can switch. Widgets are found by objectName.
class AppHarness {
public:
    AppHarness();
    ~AppHarness();

    ui::AppContext &ctx() { return *m_ctx; }
    ui::MainWindow &window() { return *m_window; }
    ui::FixedColorScheme &colorScheme() { return *m_colorScheme; }
    const TempHome &home() const { return m_home; }

    // Builds and shows the window (call after preparing the data folder or preferences).
    void start();

    // The visible widget of that name and type, or nothing.
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        for (T *widget : m_window->findChildren<T *>(name)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Clicks the named button after checking it is there and enabled.
    void click(const QString &name);
    void type(const QString &fieldName, const QString &text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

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
