/*
 * Lets an administrator choose what an operator may do alone, and the discount limit. The switches
 * are built from the table of controlled acts, and carregar then reads the stored rules in the
 * background; until that succeeds salvar does nothing. An edit gathers all the controls into one
 * RegrasPermissao and saves it in the name of the current user. m_regras holds the last rules
 * loaded or saved, and serves both to skip edits that change nothing and to restore the controls
 * when a save fails.
 */
#include "ui/screens/configuracoes/SecaoPermissoes.h"

#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/Switch.h"

#include <QtCore/QDebug>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

SecaoPermissoes::SecaoPermissoes(AppContext &ctx, QWidget *parent)
    : SecaoConfiguracao(QStringLiteral("Permissões"),
                        QStringLiteral("O que um operador pode fazer sem o PIN de um administrador. Vale para todos "
                                       "os computadores da loja."),
                        parent),
      m_ctx(ctx)
{
    setObjectName(QStringLiteral("secaoPermissoes"));
    QStringList sempreAdministrador;
    for (const DefinicaoAto &d : atosControlados()) {
        const QString rotulo = QString::fromUtf16(d.rotulo);
        // Acts that cannot be adjusted get no switch; their names are gathered for the closing
        // hint.
        if (!d.ajustavel) {
            sempreAdministrador.append(rotulo.toLower());
            continue;
        }
        auto *chave = new Switch(rotulo, this);
        chave->setObjectName(QStringLiteral("permissao_") + QString::fromUtf16(d.chave));
        connect(chave, &QAbstractButton::toggled, this, &SecaoPermissoes::salvar);
        body()->addWidget(chave);
        m_switches.emplace(d.ato, chave);
        // The limit sits right under the switch it belongs to. This is the only place that creates
        // m_limite, and other methods use it without a null check, so the table must keep this act
        // adjustable.
        if (d.ato == Ato::descontoAcimaDoLimite) {
            m_limite = new QSpinBox(this);
            m_limite->setObjectName(QStringLiteral("permissaoLimiteDesconto"));
            m_limite->setRange(0, 100);
            m_limite->setSuffix(QStringLiteral(" %"));
            m_limite->setMaximumWidth(120);
            adicionarRotulo(QStringLiteral("Limite de desconto sem administrador"), m_limite);
            body()->addWidget(m_limite);
            adicionarDica(QStringLiteral("Vale para o desconto de um item e para o desconto da venda inteira."));
            // editingFinished waits for Enter or loss of focus, so typing "15" does not save 1 on
            // the way.
            connect(m_limite, &QSpinBox::editingFinished, this, &SecaoPermissoes::salvar);
        }
    }
    adicionarDica(QStringLiteral("Sempre com um administrador: %1.").arg(sempreAdministrador.join(QStringLiteral(", "))));
    m_situacao = new QLabel(this);
    m_situacao->setObjectName(QStringLiteral("permissoesSituacao"));
    m_situacao->setProperty("role", QStringLiteral("muted"));
    m_situacao->setWordWrap(true);
    body()->addWidget(m_situacao);

    // Placed after the loop and the status label, because seguirUsuario uses the switches,
    // m_limite and m_situacao.
    m_ctx.usuarioAtual.observe(this, [this](const std::optional<Usuario> &) { seguirUsuario(); });
    carregar();
}

void SecaoPermissoes::seguirUsuario()
{
    const std::optional<Usuario> &usuario = m_ctx.usuarioAtual.value();
    const bool admin = usuario && usuario->is_admin;
    for (auto &[ato, chave] : m_switches)
        chave->setEnabled(admin && m_carregado);
    m_limite->setEnabled(admin && m_carregado);
    // Until the rules are loaded the status line belongs to carregar, whose loading or failure
    // text must not be replaced.
    if (m_carregado)
        m_situacao->setText(admin ? QString()
                                  : QStringLiteral("Somente um administrador altera as permissões."));
}

void SecaoPermissoes::carregar()
{
    m_situacao->setText(QStringLiteral("Carregando…"));
    runAsync(this, [] { return lerRegrasPermissao(); },
             [this](const AsyncResult<RegrasPermissao> &r) {
                 if (!r.ok()) {
                     qWarning().noquote() << "Falha ao ler as permissões:" << r.error;
                     m_situacao->setText(QStringLiteral("Não foi possível ler as permissões."));
                     // m_carregado stays false, so salvar cannot write the untouched initial
                     // positions over the stored rules.
                     return;
                 }
                 // Set before seguirUsuario, which enables the controls only when it is true.
                 m_carregado = true;
                 mostrar(*r.value);
                 seguirUsuario();
             });
}

void SecaoPermissoes::mostrar(const RegrasPermissao &regras)
{
    m_regras = regras;
    for (auto &[ato, chave] : m_switches) {
        // setChecked emits toggled, which is connected to salvar. Unblocked, the first switch to
        // change would save a mix of new and old positions.
        const QSignalBlocker quieto(chave);
        chave->setChecked(regras.operadorPode(ato));
    }
    const QSignalBlocker quieto(m_limite);
    m_limite->setValue(regras.limiteDescontoPct);
}

void SecaoPermissoes::salvar()
{
    const std::optional<Usuario> usuario = m_ctx.usuarioAtual.value();
    if (!m_carregado || !usuario)
        return;
    RegrasPermissao regras;
    for (const auto &[ato, chave] : m_switches)
        regras.liberado[ato] = chave->isChecked();
    regras.limiteDescontoPct = m_limite->value();
    // editingFinished also fires when the value is unchanged; comparing with m_regras avoids a
    // needless save.
    if (regras == m_regras)
        return;
    // The rules and the user are captured by value, so the job saves what was on screen and who
    // was signed in at the time of the edit.
    runAsync(
        this, [regras, quem = *usuario] { salvarRegrasPermissao(regras, quem); },
        [this, regras](const AsyncResult<std::monostate> &r) {
            if (r.ok()) {
                m_regras = regras;
                m_situacao->setText(QStringLiteral("Permissões salvas."));
                return;
            }
            if (!r.ruleError)
                qWarning().noquote() << "Falha ao salvar as permissões:" << r.error;
            m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível salvar as permissões.")),
                                       QStringLiteral("Permissões"));
            // m_regras was not touched by the failed save, so the controls return to the last
            // rules known to be stored.
            mostrar(m_regras);
        });
}

} // namespace pdv::ui
