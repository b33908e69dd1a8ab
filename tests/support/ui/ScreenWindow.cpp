/*
 * Shows a single screen in a bare window: a scroll area fills it, a dialog host is tied to the
 * context, and show puts the screen in. QScrollArea owns the screen it is given, and deletes the
 * previous one when show is called again.
 */
#include "support/ui/ScreenWindow.h"

#include "ui/frame/ColorScheme.h"

#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace pdv::test {

ScreenWindow::ScreenWindow() : m_ctx(std::make_unique<ui::AppContext>(new ui::FixedColorScheme(false)))
{
    m_window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new QScrollArea(&m_window);
    m_content->setWidgetResizable(true);
    layout->addWidget(m_content);
    m_dialogs = new ui::DialogHost(&m_window);
    m_ctx->setDialogs(m_dialogs);
}

ScreenWindow::~ScreenWindow()
{
    // Screens go before the context they observe.
    delete m_content->takeWidget();
}

void ScreenWindow::show(QWidget *screen)
{
    m_content->setWidget(screen);
    m_window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    m_window.activateWindow();
}

} // namespace pdv::test
