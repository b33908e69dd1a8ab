#pragma once

#include <QtWidgets/QWidget>

class QScrollArea;

namespace pdv::ui {

class AppContext;

// The working frame once somebody is signed in: the sidebar at full height and, beside
// it, the current route's screen in a content area that scrolls on its own.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(AppContext &ctx, QWidget *parent = nullptr);

    QWidget *currentScreen() const;

private:
    void showCurrentRoute();

    AppContext &m_ctx;
    QScrollArea *m_content = nullptr;
};

} // namespace pdv::ui
