/*
 * Builds the navigation column and keeps it in step with the context. A click on an entry only
 * asks the router to navigate; the highlight moves when the router's navigated signal reaches
 * markCurrent, so navigation started elsewhere, such as by a shortcut, marks the right entry too.
 * The shop's logo and name and the user's details are refreshed by observers on the context's
 * values.
 */
#include "ui/frame/Sidebar.h"

#include "core/AppInfo.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/NavItems.h"
#include "ui/widgets/Badge.h"
#include "ui/widgets/Logo.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// These labels lie on top of a button and would otherwise take the mouse events meant for it.
QLabel *passThrough(QLabel *label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// "/caixa" becomes "nav-caixa"; "/" would leave nothing after the prefix, so it has a name of its
// own.
QString entryName(const QString &path)
{
    return path == u"/" ? QStringLiteral("nav-pdv") : QStringLiteral("nav-") + path.mid(1);
}

} // namespace

Sidebar::Sidebar(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("sidebar"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(232);

    m_logo = new Logo(36, this);
    m_loja = new QLabel(this);
    m_loja->setObjectName(QStringLiteral("sidebarLoja"));
    m_loja->setWordWrap(true);
    m_loja->setProperty("role", QStringLiteral("cardTitle"));
    auto *header = new QHBoxLayout;
    header->addWidget(m_logo);
    header->addWidget(m_loja, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->addLayout(header);
    layout->addSpacing(16);
    for (const NavItem &item : NAV_ITEMS) {
        layout->addWidget(addEntry(QString::fromUtf16(item.name), QString::fromUtf16(item.path),
                                   QString::fromUtf16(item.icon), QStringLiteral("Ctrl ") + QString::fromUtf16(item.accel)));
    }
    // Takes the spare height, which pushes the entries and the user row below it to the bottom.
    layout->addStretch(1);

    // Kept in a field because the user observer below shows it to administrators only. The empty
    // last argument means no shortcut is drawn.
    m_usuarios = addEntry(QStringLiteral("Usuários"), QStringLiteral("/usuarios"), QStringLiteral("\u263B"), {});
    layout->addWidget(m_usuarios);
    layout->addWidget(addEntry(QStringLiteral("Configurações"), QStringLiteral("/configuracoes"),
                               QStringLiteral("\u2699"), {}));

    m_inicial = new InitialBadge(QString(), this);
    m_nome = new QLabel(this);
    m_nome->setObjectName(QStringLiteral("sidebarUsuario"));
    m_papel = new QLabel(this);
    m_papel->setObjectName(QStringLiteral("sidebarPapel"));
    auto *trocar = new QPushButton(QStringLiteral("\u21C4"), this);
    trocar->setObjectName(QStringLiteral("trocarUsuario"));
    trocar->setToolTip(QStringLiteral("Trocar usuário"));
    trocar->setAccessibleName(QStringLiteral("Trocar usuário"));
    // Only clears the user. RootLayout observes the same value and replaces the whole frame, this
    // sidebar included, with the access screen.
    connect(trocar, &QPushButton::clicked, this, [this] { m_ctx.usuarioAtual.set(std::nullopt); });

    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(m_nome);
    names->addWidget(m_papel);
    auto *user = new QHBoxLayout;
    user->addWidget(m_inicial);
    user->addLayout(names, 1);
    user->addWidget(trocar);
    layout->addSpacing(8);
    layout->addLayout(user);

    auto *versao = new QLabel(QStringLiteral("versão ") + appVersion(), this);
    versao->setObjectName(QStringLiteral("sidebarVersao"));
    versao->setProperty("role", QStringLiteral("muted"));
    layout->addWidget(versao);

    m_ctx.lojaConfig.observe(this, [this](const LojaConfig &loja) {
        m_logo->setSource(loja.logo);
        m_loja->setText(m_ctx.nomeLoja());
    });
    // The user is empty after a sign-out, while this sidebar may still exist until the event loop
    // deletes it, so each read checks for a user first.
    m_ctx.usuarioAtual.observe(this, [this](const std::optional<Usuario> &usuario) {
        const bool admin = usuario && usuario->is_admin;
        m_usuarios->setVisible(admin);
        m_inicial->setName(usuario ? usuario->nome : QString());
        m_nome->setText(usuario ? usuario->nome : QString());
        m_papel->setText(admin ? QStringLiteral("Administrador") : QStringLiteral("Operador"));
        m_papel->setProperty("role", admin ? QStringLiteral("highlight") : QStringLiteral("muted"));
    });
    // navigated reports only later changes, and the route survives a sign-out: a sidebar created
    // on "/caixa" has to mark that entry itself. It comes after the addEntry calls because
    // markCurrent goes through m_entries.
    markCurrent(m_ctx.router.currentPath());
    connect(&m_ctx.router, &Router::navigated, this, &Sidebar::markCurrent);
}

// Creates the button and registers it for highlighting, but leaves placing it in the sidebar's
// layout to the caller.
QPushButton *Sidebar::addEntry(const QString &name, const QString &path, const QString &icon, const QString &accel)
{
    auto *button = new QPushButton(this);
    button->setObjectName(entryName(path));
    // The visible name sits in a child label and the button's own text stays empty, so assistive
    // tools need the name given here.
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(34);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(passThrough(new QLabel(icon, button)));
    row->addWidget(passThrough(new QLabel(name, button)), 1);
    if (!accel.isEmpty()) {
        auto *cap = passThrough(new QLabel(accel, button));
        cap->setProperty("role", QStringLiteral("keycap"));
        row->addWidget(cap, 0, Qt::AlignVCenter);
    }
    connect(button, &QPushButton::clicked, this, [this, path] { m_ctx.router.navigate(path); });
    m_entries.push_back({button, path});
    return button;
}

void Sidebar::markCurrent(const QString &currentPath)
{
    for (const Entry &entry : m_entries) {
        const bool current = isCurrentEntry(entry.path, currentPath);
        // A property not set yet reads as false, so on the first call only the current entry is
        // restyled; later only the entries that change are.
        if (entry.button->property("current").toBool() == current)
            continue;
        entry.button->setProperty("current", current);
        // Qt does not re-evaluate style sheet rules when a dynamic property changes; without this
        // pair the old look would stay.
        entry.button->style()->unpolish(entry.button);
        entry.button->style()->polish(entry.button);
    }
}

} // namespace pdv::ui
