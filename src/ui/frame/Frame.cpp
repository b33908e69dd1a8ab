#include "ui/frame/Frame.h"

#include "ui/frame/AppContext.h"
#include "ui/frame/Sidebar.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>

namespace pdv::ui {

Frame::Frame(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frame"));
    m_content = new QScrollArea(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setWidgetResizable(true);
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Sidebar(ctx, this));
    layout->addWidget(m_content, 1);

    showCurrentRoute();
    connect(&m_ctx.router, &Router::navigated, this, &Frame::showCurrentRoute);
}

QWidget *Frame::currentScreen() const
{
    return m_content->widget();
}

void Frame::showCurrentRoute()
{
    // Every navigation builds its screen anew; the old one goes with its state.
    QWidget *screen = m_ctx.router.build(nullptr);
    screen->setContentsMargins(24, 20, 24, 20);
    // The old screen may be the one whose button asked for this navigation, still inside
    // its click handler: it goes when control is back in the event loop, not now.
    // Until then it stays a child of the frame, so it never outlives the context it uses.
    if (QWidget *old = m_content->takeWidget()) {
        old->hide();
        old->setParent(this);
        old->deleteLater();
    }
    m_content->setWidget(screen);
}

} // namespace pdv::ui
