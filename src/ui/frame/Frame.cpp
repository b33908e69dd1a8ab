#include "ui/frame/Frame.h"

#include "ui/frame/AppContext.h"
#include "ui/frame/NavItems.h"
#include "ui/frame/Sidebar.h"
#include "ui/widgets/Overlay.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>

namespace pdv::ui {

namespace {

constexpr char ScrollsOnItsOwn[] = "pdvScrollsOnItsOwn";

} // namespace

Frame::Frame(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frame"));
    m_pageArea = new QScrollArea(this);
    m_pageArea->setObjectName(QStringLiteral("content"));
    m_pageArea->setWidgetResizable(true);
    m_pageArea->setFrameShape(QFrame::NoFrame);
    m_pageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fillArea = new QWidget(this);
    m_fillArea->setObjectName(QStringLiteral("contentFill"));
    auto *fill = new QVBoxLayout(m_fillArea);
    fill->setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget(this);
    m_stack = new QStackedLayout(content);
    m_stack->addWidget(m_pageArea);
    m_stack->addWidget(m_fillArea);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Sidebar(ctx, this));
    layout->addWidget(content, 1);

    addNavigationActions();
    showCurrentRoute();
    connect(&m_ctx.router, &Router::navigated, this, &Frame::showCurrentRoute);
}

void Frame::scrollsOnItsOwn(QWidget *screen)
{
    screen->setProperty(ScrollsOnItsOwn, true);
}

void Frame::addNavigationActions()
{
    for (size_t i = 0; i < NAV_ITEMS.size(); ++i) {
        const NavItem &item = NAV_ITEMS[i];
        const QString path = QString::fromUtf16(item.path);
        auto *action = new QAction(QString::fromUtf16(item.name), this);
        action->setObjectName(QStringLiteral("acao-nav-") + (path == u"/" ? QStringLiteral("pdv") : path.mid(1)));
        const int digit = Qt::Key_1 + int(i);
        // The number row and the numeric keypad both work.
        action->setShortcuts({QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(digit))),
                              QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key(digit)))});
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, path] { m_ctx.router.navigate(path); });
        addAction(action);
    }
}

void Frame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followOverlays();
}

void Frame::followOverlays()
{
    // Known once the frame is inside its window: dialogs and panels cover the whole window.
    if (m_followingOverlays)
        return;
    m_followingOverlays = true;
    OverlayStack *overlays = OverlayStack::of(window());
    const auto update = [this, overlays] {
        for (QAction *action : actions())
            action->setEnabled(overlays->empty());
    };
    connect(overlays, &OverlayStack::changed, this, update);
    update();
}

void Frame::showCurrentRoute()
{
    // Every navigation builds its screen anew; the old one goes with its state.
    QWidget *screen = m_ctx.router.build(nullptr);
    screen->setContentsMargins(24, 20, 24, 20);
    // The old screen may be the one whose button asked for this navigation, still inside
    // its click handler: it goes when control is back in the event loop, not now.
    // Until then it stays a child of the frame, so it never outlives the context it uses.
    if (m_screen) {
        if (m_pageArea->widget() == m_screen)
            m_pageArea->takeWidget();
        m_screen->hide();
        m_screen->setParent(this);
        m_screen->deleteLater();
    }
    m_screen = screen;
    if (screen->property(ScrollsOnItsOwn).toBool()) {
        m_fillArea->layout()->addWidget(screen);
        // The fill area may already be on screen (coming from another list screen): a
        // widget added to a shown parent only shows later, so show it now.
        screen->show();
        m_stack->setCurrentWidget(m_fillArea);
    } else {
        m_pageArea->setWidget(screen);
        m_stack->setCurrentWidget(m_pageArea);
    }
    // The keyboard follows the navigation: with the old screen gone the focus would stay in
    // the sidebar, where the new screen's own keys (WidgetWithChildrenShortcut) never fire.
    // The screen itself takes it now; a field it focuses once loaded takes it from there.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !screen->isAncestorOf(focused))
        screen->setFocus(Qt::OtherFocusReason);
}

} // namespace pdv::ui
