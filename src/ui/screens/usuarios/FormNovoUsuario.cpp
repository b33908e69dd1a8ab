/*
 * Collects the data of a new user in a panel and hands it to the callback given by the opener. The
 * static opener builds the panel and puts the focus on the name. On submit the raw field texts go
 * through lerNovoUsuario, and only what it accepts reaches the callback; the form itself stores
 * nothing.
 */
#include "ui/screens/usuarios/FormNovoUsuario.h"

#include "core/Failure.h"
#include "core/auth/CadastroUsuario.h"
#include "ui/widgets/CampoPin.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

// The constructor is private, so this is the one way in: callers can't get a form that was built
// but not opened.
FormNovoUsuario *FormNovoUsuario::abrir(QWidget *janela, Save<NovoUsuario> salvar)
{
    auto *form = new FormNovoUsuario(janela, std::move(salvar));
    form->open(form->m_nome);
    return form;
}

FormNovoUsuario::FormNovoUsuario(QWidget *janela, Save<NovoUsuario> salvar)
    : FormPanel(QStringLiteral("Novo usuário"), QStringLiteral("Criar usuário"), QStringLiteral("Salvando…"), janela),
      m_salvar(std::move(salvar))
{
    setObjectName(QStringLiteral("formNovoUsuario"));
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("novoUsuarioNome"));
    m_nome->setAccessibleName(QStringLiteral("Nome"));
    m_pin = novoCampoPin(QStringLiteral("novoUsuarioPin"), QStringLiteral("PIN"), this);
    m_confirmacao = novoCampoPin(QStringLiteral("novoUsuarioConfirmacao"), QStringLiteral("Confirmar"), this);
    m_admin = new QCheckBox(QStringLiteral("Administrador (gerencia usuários)"), this);
    m_admin->setObjectName(QStringLiteral("novoUsuarioAdmin"));

    auto *campos = new QFormLayout;
    campos->setRowWrapPolicy(QFormLayout::WrapAllRows);
    campos->addRow(QStringLiteral("Nome"), m_nome);
    campos->addRow(QStringLiteral("PIN"), m_pin);
    campos->addRow(QStringLiteral("Confirmar"), m_confirmacao);
    campos->addRow(m_admin);
    m_nome->setMinimumWidth(320);
    body()->addLayout(campos);
    addFooter();
}

void FormNovoUsuario::submit()
{
    try {
        // The argument is evaluated before send runs, so a RuleError from reading the fields means
        // the callback is not called. The message appears in the form and the typed values stay.
        send(m_salvar, lerNovoUsuario(m_nome->text(), m_pin->text(), m_confirmacao->text(), m_admin->isChecked()));
    } catch (const RuleError &e) {
        showError(e.message());
    }
}

} // namespace pdv::ui
