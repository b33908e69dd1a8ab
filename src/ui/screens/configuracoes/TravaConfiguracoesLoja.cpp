/*
 * Enables or disables a list of settings widgets as one and shows itself while they are locked. A
 * change of user discards an earlier on-the-spot release and starts a new evaluation; its outcome,
 * or a successful administrator act, ends in aplicar(), the one place that changes the sections.
 * Checks are numbered through m_consulta, so a late answer can't override a newer decision. Code
 * that settles the lock by another route has to raise that counter too.
 */
#include "ui/screens/configuracoes/TravaConfiguracoesLoja.h"

#include "core/services/LiberacaoConfiguracoes.h"
#include "ui/frame/AtoControlado.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

TravaConfiguracoesLoja::TravaConfiguracoesLoja(AppContext &ctx, QList<QWidget *> secoes, QWidget *parent)
    : Card(QStringLiteral("Configurações da loja bloqueadas"), parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("travaConfiguracoesLoja"));
    for (QWidget *secao : secoes)
        m_secoes.append(secao);
    m_texto = new QLabel(QStringLiteral("Tema, tamanho da interface, impressora, dados da loja e validade do "
                                        "vale-troca só mudam com a autorização de um administrador."),
                         this);
    m_texto->setWordWrap(true);
    m_texto->setProperty("role", QStringLiteral("muted"));
    m_desbloquear = new BusyButton(QStringLiteral("Desbloquear"), QStringLiteral("Desbloqueando…"), this);
    m_desbloquear->setObjectName(QStringLiteral("desbloquearConfiguracoes"));
    m_desbloquear->setProperty("variant", QStringLiteral("primary"));
    connect(m_desbloquear, &QPushButton::clicked, this, &TravaConfiguracoesLoja::desbloquear);
    auto *linha = new QHBoxLayout;
    linha->addWidget(m_texto, 1);
    linha->addWidget(m_desbloquear);
    body()->addLayout(linha);

    m_ctx.usuarioAtual.observe(this, [this](const std::optional<Usuario> &) {
        // Cleared before the new check: left true, it would open the settings to the next operator
        // without a PIN.
        m_liberadoNaHora = false;
        reavaliar();
    });
}

void TravaConfiguracoesLoja::reavaliar()
{
    const std::optional<Usuario> usuario = m_ctx.usuarioAtual.value();
    // Raised even when the early return below is taken. With check 4 pending for an operator, an
    // administrator signing in makes it 5; the answer to 4 then finds 4 != 5 and can't lock the
    // screen again.
    const int consulta = ++m_consulta;
    if (!usuario || usuario->is_admin || m_liberadoNaHora) {
        aplicar(true);
        return;
    }
    // Read only until the rules say otherwise: an operator never types into a setting
    // the owner closed.
    aplicar(false);
    // aplicar(false) has just shown the bar; it stays hidden until the answer is in, so an
    // operator who may change the settings doesn't see it flash by.
    setVisible(false);
    runAsync(this, [quem = *usuario] { return podeAlterarConfiguracoesLoja(quem); },
             [this, consulta](const AsyncResult<bool> &r) {
                 if (consulta != m_consulta)
                     return;
                 if (!r.ok())
                     qWarning().noquote() << "Falha ao ler as permissões:" << r.error;
                 // A failed read counts as a no: the sections stay locked and the bar appears,
                 // with its button as the way on.
                 aplicar(r.ok() && *r.value);
             });
}

void TravaConfiguracoesLoja::desbloquear()
{
    m_desbloquear->setBusy(true);
    executarAtoControlado(m_ctx, this, [](const Solicitante &quem) { liberarConfiguracoesLoja(quem); },
                          [this](const AsyncResult<std::monostate> &r) {
                              m_desbloquear->setBusy(false);
                              if (r.ok()) {
                                  m_liberadoNaHora = true;
                                  // Drops a check still running, whose late `false` would lock the
                                  // sections again.
                                  ++m_consulta;
                                  aplicar(true);
                                  return;
                              }
                              // Escape on the administrator's panel: still locked, nothing to say.
                              if (r.semPermissao)
                                  return;
                              if (!r.ruleError)
                                  qWarning().noquote() << "Falha ao desbloquear as configurações:" << r.error;
                              m_ctx.dialogs()->showAlert(
                                  r.messageOr(QStringLiteral("Não foi possível desbloquear as configurações.")),
                                  QStringLiteral("Configurações"));
                          });
}

namespace {

// The first control a Tab would reach inside `secao`.
QWidget *primeiroControle(QWidget *secao)
{
    // The focus chain is a ring through the whole window, so the walk ends on coming back to
    // `secao` or at the first widget outside it. isVisibleTo() disregards hidden ancestors above
    // the section, so the bar can ask even while the page isn't on screen.
    for (QWidget *w = secao->nextInFocusChain(); w != secao && secao->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(secao))
            return w;
    }
    return nullptr;
}

} // namespace

void TravaConfiguracoesLoja::aplicar(bool livre)
{
    // Enabling comes before the focus is moved, since primeiroControle() passes over disabled
    // controls. A section destroyed in the meantime reads as null through its QPointer.
    for (const QPointer<QWidget> &secao : std::as_const(m_secoes)) {
        if (secao)
            secao->setEnabled(livre);
    }
    // Hiding the bar that holds the focus would send it down the screen's focus chain (the
    // sections after this bar) and scroll there; the cashier goes on at the first setting.
    if (livre && isAncestorOf(QApplication::focusWidget()) && !m_secoes.isEmpty() && m_secoes.first()) {
        if (QWidget *primeiro = primeiroControle(m_secoes.first()))
            primeiro->setFocus(Qt::OtherFocusReason);
    }
    setVisible(!livre);
}

} // namespace pdv::ui
