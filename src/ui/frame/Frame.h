#pragma once

#include <QtWidgets/QWidget>

class QScrollArea;
class QStackedLayout;

namespace pdv::ui {

class AppContext;

// The working frame once somebody is signed in: the sidebar at full height and, beside
// it, the current route's screen. A screen scrolls as a page inside the content area,
// unless it holds its own scrolling list (see scrollsOnItsOwn). Ctrl+1 … Ctrl+6 open the
// sidebar's areas: actions named "acao-nav-<area>" ("acao-nav-pdv" for the sale), disabled
// while a dialog or panel is open over the window.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(AppContext &ctx, QWidget *parent = nullptr);

    QWidget *currentScreen() const { return m_screen; }

    // A screen built around a table or list calls this on itself: it fills the content area
    // and its list scrolls, not the page.
    static void scrollsOnItsOwn(QWidget *screen);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCurrentRoute();
    void addNavigationActions();
    void followOverlays();

    AppContext &m_ctx;
    QStackedLayout *m_stack = nullptr;
    QScrollArea *m_pageArea = nullptr;
    QWidget *m_fillArea = nullptr;
    QWidget *m_screen = nullptr;
    bool m_followingOverlays = false;
};

} // namespace pdv::ui
