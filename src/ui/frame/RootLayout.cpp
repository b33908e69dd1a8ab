#include "ui/frame/RootLayout.h"

#include "ui/frame/AppContext.h"
#include "ui/frame/Frame.h"
#include "ui/frame/StartupTasks.h"
#include "ui/widgets/Overlay.h"

#include <QtWidgets/QStackedLayout>

namespace pdv::ui {

RootLayout::RootLayout(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("rootLayout"));
    m_stack = new QStackedLayout(this);
    m_ctx.usuarioAtual.observe(this, [this](const std::optional<Usuario> &) { showForUser(); });
    // Damage found in the open database: whatever is open gives way at once (the sale in
    // progress is already on the disk); the fresh access screen shows the damaged-database page.
    m_ctx.bancoDanificado.observe(this, [this](const std::optional<SaudeBanco> &saude) {
        if (!saude || !m_frame)
            return;
        if (QWidget *janela = window(); janela && janela->isWindow())
            OverlayStack::of(janela)->dismissAll();
        m_ctx.usuarioAtual.set(std::nullopt);
    });
}

RootLayout::~RootLayout() = default;

namespace {

// "Trocar usuário" signs out from a button inside the frame, still in its click handler:
// the old page goes when control is back in the event loop.
template <typename Page> void discard(Page *&page)
{
    if (!page)
        return;
    page->hide();
    page->deleteLater();
    page = nullptr;
}

} // namespace

void RootLayout::showForUser()
{
    const bool signedIn = m_ctx.usuarioAtual.value().has_value();
    // Each sign-in gets a fresh frame and each sign-out a fresh access screen, so the
    // list of users and the sidebar's user are always current. The route stays.
    if (signedIn && !m_frame) {
        discard(m_acesso);
        m_frame = new Frame(m_ctx, this);
        m_stack->addWidget(m_frame);
        m_stack->setCurrentWidget(m_frame);
    } else if (!signedIn && !m_acesso) {
        discard(m_frame);
        m_acesso = m_ctx.router.buildAccessScreen(this);
        m_stack->addWidget(m_acesso);
        m_stack->setCurrentWidget(m_acesso);
    }
}

void RootLayout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    runStartupTasks(m_ctx, this);
}

} // namespace pdv::ui
