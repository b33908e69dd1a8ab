/*
 * Asks for a new PIN twice and hands it to the opener's callback once the two entries pass the
 * check. The target user serves only for the title; the callback receives the PIN alone, so the
 * opener must remember whose it is.
 */
#include "ui/screens/usuarios/FormRedefinirPin.h"

#include "core/Failure.h"
#include "core/auth/CadastroUsuario.h"
#include "ui/widgets/CampoPin.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

FormRedefinirPin *FormRedefinirPin::abrir(QWidget *janela, const Usuario &alvo, Save<QString> salvar)
{
    auto *form = new FormRedefinirPin(janela, alvo, std::move(salvar));
    form->open(form->m_pin);
    return form;
}

// Only the name is taken from alvo, and no reference to it is kept, so the caller's object may go
// away once the form is built.
FormRedefinirPin::FormRedefinirPin(QWidget *janela, const Usuario &alvo, Save<QString> salvar)
    : FormPanel(QStringLiteral("Redefinir PIN — %1").arg(alvo.nome), QStringLiteral("Redefinir PIN"),
                QStringLiteral("Salvando…"), janela),
      m_salvar(std::move(salvar))
{
    setObjectName(QStringLiteral("formRedefinirPin"));
    m_pin = novoCampoPin(QStringLiteral("redefinirPin"), QStringLiteral("Novo PIN"), this);
    m_confirmacao = novoCampoPin(QStringLiteral("redefinirConfirmacao"), QStringLiteral("Confirmar"), this);
    m_pin->setMinimumWidth(320);
    auto *campos = new QFormLayout;
    campos->setRowWrapPolicy(QFormLayout::WrapAllRows);
    campos->addRow(QStringLiteral("Novo PIN"), m_pin);
    campos->addRow(QStringLiteral("Confirmar"), m_confirmacao);
    body()->addLayout(campos);
    addFooter();
}

void FormRedefinirPin::submit()
{
    try {
        // Must come before send: it reports a refused PIN by throwing, which skips the callback
        // and shows the message in the form.
        conferirNovoPin(m_pin->text(), m_confirmacao->text());
        send(m_salvar, m_pin->text());
    } catch (const RuleError &e) {
        showError(e.message());
    }
}

} // namespace pdv::ui
