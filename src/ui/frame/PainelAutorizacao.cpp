/*
 * Carries one authorisation request from opening to a single answer. abrir shows the panel and
 * starts loading the administrators' names; submit sends the chosen name and the typed PIN to
 * autorizarComPin through runAsync. The caller's continuation waits in m_resposta, and an empty
 * m_resposta marks the request as answered. Success and closing both end in responder, so
 * whichever comes first decides the answer.
 */
#include "ui/frame/PainelAutorizacao.h"

#include "core/services/UsuarioService.h"
#include "ui/common/RunAsync.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/CampoPin.h"

#include <QtCore/QDebug>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

// The returned panel says nothing about the outcome: that arrives through resposta, as an
// authorisation or as nothing.
PainelAutorizacao *PainelAutorizacao::abrir(QWidget *janela, const PedidoAto &pedido, const QString &operador,
                                            Resposta resposta)
{
    auto *painel = new PainelAutorizacao(janela, pedido, operador, std::move(resposta));
    painel->open(painel->m_pin);
    painel->carregarAdministradores();
    return painel;
}

PainelAutorizacao::PainelAutorizacao(QWidget *janela, const PedidoAto &pedido, const QString &operador,
                                     Resposta resposta)
    : FormPanel(QStringLiteral("Autorização do administrador"), QStringLiteral("Autorizar"),
                QStringLiteral("Conferindo…"), janela),
      m_pedido(pedido), m_operador(operador), m_resposta(std::move(resposta))
{
    setObjectName(QStringLiteral("painelAutorizacao"));
    auto *ato = new QLabel(pedido.descricao, this);
    ato->setObjectName(QStringLiteral("autorizacaoAto"));
    ato->setWordWrap(true);
    ato->setProperty("role", QStringLiteral("strong"));
    auto *explica = new QLabel(QStringLiteral("Esta ação precisa do PIN de um administrador."), this);
    explica->setProperty("role", QStringLiteral("muted"));
    explica->setWordWrap(true);

    auto *rotuloAdmin = new QLabel(QStringLiteral("Administrador"), this);
    m_administrador = new QComboBox(this);
    m_administrador->setObjectName(QStringLiteral("autorizacaoAdministrador"));
    m_administrador->setAccessibleName(rotuloAdmin->text());
    rotuloAdmin->setBuddy(m_administrador);
    auto *rotuloPin = new QLabel(QStringLiteral("PIN do administrador"), this);
    m_pin = novoCampoPin(QStringLiteral("autorizacaoPin"), rotuloPin->text(), this);
    rotuloPin->setBuddy(m_pin);
    // Enter in the PIN field calls submit directly, without going through the confirm button, so
    // submit has to check its own preconditions.
    connect(m_pin, &QLineEdit::returnPressed, this, &PainelAutorizacao::submit);

    body()->addWidget(ato);
    body()->addWidget(explica);
    body()->addWidget(rotuloAdmin);
    body()->addWidget(m_administrador);
    body()->addWidget(rotuloPin);
    body()->addWidget(m_pin);
    addFooter();
    setTabOrder(m_administrador, m_pin);
    setTabOrder(m_pin, confirmButton());
    box()->setMinimumWidth(440);
    // Escape, "Cancelar" or a click outside: no authorisation, and the record says the
    // request was given up on.
    connect(this, &Overlay::closed, this, [this] {
        // Already answered by a correct PIN: this closing is the normal end and must not be
        // recorded as a cancellation.
        if (!m_resposta)
            return;
        // The work holds copies of the request and the operator, so it reads nothing from the
        // panel that is closing. A failure to record is only logged; the caller still gets its
        // empty answer below.
        runAsync(
            this, [pedido = m_pedido, operador = m_operador] { registrarPedidoCancelado(pedido, operador); },
            [](const AsyncResult<std::monostate> &r) {
                if (!r.ok())
                    qWarning().noquote() << "Falha ao registrar o pedido cancelado:" << r.error;
            });
        responder(std::nullopt);
    });
}

void PainelAutorizacao::carregarAdministradores()
{
    // Stays disabled until there is a name to choose. After a failed load or an empty list it is
    // never enabled again, and the panel can only be closed.
    confirmButton()->setEnabled(false);
    runAsync(
        this,
        [] {
            QStringList nomes;
            for (const Usuario &u : UsuarioService().listAtivos()) {
                if (u.is_admin)
                    nomes.append(u.nome);
            }
            return nomes;
        },
        [this](const AsyncResult<QStringList> &r) {
            // The order matters: the list is read only when the load succeeded. The message below
            // then tells the two cases apart, no active administrator or no list at all.
            if (!r.ok() || r.value->isEmpty()) {
                showError(r.ok() ? QStringLiteral("Nenhum administrador ativo pode autorizar.")
                                 : QStringLiteral("Não foi possível listar os administradores."));
                return;
            }
            m_administrador->addItems(*r.value);
            confirmButton()->setEnabled(true);
        });
}

void PainelAutorizacao::submit()
{
    const QString administrador = m_administrador->currentText();
    const QString pin = m_pin->text();
    // Reached when Enter is pressed before the names have loaded or after loading failed; the
    // error shown by then, if there is one, stays as it is.
    if (administrador.isEmpty())
        return;
    if (pin.isEmpty()) {
        showError(QStringLiteral("Digite o PIN do administrador."));
        m_pin->setFocus();
        return;
    }
    // The name is captured by value, so the check uses the administrator chosen at the moment of
    // sending even if the selection changes while it runs.
    const Save<QString> conferir = [this, administrador](const QString &digitado, Done done) {
        runAsync(
            this,
            [pedido = m_pedido, operador = m_operador, administrador, digitado] {
                return autorizarComPin(administrador, digitado, pedido, operador);
            },
            [this, done](const AsyncResult<std::optional<Autorizacao>> &r) {
                // Cleared for each outcome, before the result is looked at, so a PIN never stays
                // in the field after a check and a retry starts empty.
                m_pin->clear();
                m_pin->setFocus();
                if (!r.ok()) {
                    done(r.messageOr(QStringLiteral("Não foi possível conferir o PIN.")));
                    return;
                }
                // There are two levels of result: r.ok() says that the check ran, the optional
                // inside says whether it gave an authorisation. An empty optional is therefore a
                // wrong PIN, not a failure.
                if (!r.value->has_value()) {
                    done(QStringLiteral("PIN incorreto para %1.").arg(m_administrador->currentText()));
                    return;
                }
                // Answered before closing, so the closing below answers nothing more.
                responder(*r.value);
                // done takes the error text; the empty one reports success.
                done({});
            });
    };
    send(conferir, pin);
}

void PainelAutorizacao::responder(std::optional<Autorizacao> autorizacao)
{
    if (!m_resposta)
        return;
    // Emptied before the call, not after: if the continuation closes this panel, the closed
    // handler finds nothing left to answer.
    const Resposta resposta = std::exchange(m_resposta, {});
    resposta(std::move(autorizacao));
}

} // namespace pdv::ui
