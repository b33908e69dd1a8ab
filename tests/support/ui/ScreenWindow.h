#pragma once

#include "ui/frame/AppContext.h"
#include "ui/widgets/DialogHost.h"

#include "UiDriver.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>

class QScrollArea;

namespace pdv::test {

// One screen shown as the frame shows it: a window of the application's size with the
// screen in a scrolling content area, the application context (light OS scheme) and the
// dialog host over everything.
class ScreenWindow : public UiDriver {
public:
    ScreenWindow();
    ~ScreenWindow();

    ui::AppContext &ctx() { return *m_ctx; }
    ui::DialogHost &dialogs() { return *m_dialogs; }
    QWidget &window() { return m_window; }
    QWidget &root() override { return m_window; }

    // Takes the screen, shows the window and waits until it is on screen.
    void show(QWidget *screen);

private:
    QWidget m_window;
    std::unique_ptr<ui::AppContext> m_ctx;
    QScrollArea *m_content = nullptr;
    ui::DialogHost *m_dialogs = nullptr;
};

} // namespace pdv::test
