/*
 * Builds the customer form, fills it from an existing customer when one is given, and turns its
 * fields into a ClienteInput on submit. The form does not store anything itself: it passes the
 * input to the save callback received at opening. Input that breaks a rule is reported in the form
 * and never reaches that callback.
 */
#include "ui/screens/clientes/FormCliente.h"

#include "core/Failure.h"
#include "core/domain/CadastroCliente.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

// The constructor is private, so this is the way in. The name field goes to open() because the
// constructor has already created it.
FormCliente *FormCliente::abrir(QWidget *janela, const std::optional<Cliente> &atual, Save<ClienteInput> salvar)
{
    auto *form = new FormCliente(janela, atual, std::move(salvar));
    form->open(form->m_nome);
    return form;
}

FormCliente::FormCliente(QWidget *janela, const std::optional<Cliente> &atual, Save<ClienteInput> salvar)
    : FormPanel(atual ? QStringLiteral("Editar cliente") : QStringLiteral("Novo cliente"), QStringLiteral("Salvar"),
                QStringLiteral("Salvando…"), janela),
      m_salvar(std::move(salvar))
{
    setObjectName(QStringLiteral("formCliente"));
    setAccessibleLabel(QStringLiteral("Cadastro de cliente"));

    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("clienteNome"));
    m_telefone = new QLineEdit(this);
    m_telefone->setObjectName(QStringLiteral("clienteTelefone"));
    // Input hints steer on-screen keyboards; they do not validate what is typed.
    m_telefone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("clienteEmail"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_observacoes = new QPlainTextEdit(this);
    m_observacoes->setObjectName(QStringLiteral("clienteObservacoes"));
    // Without this, Tab would insert a tab character and trap keyboard users in the notes.
    m_observacoes->setTabChangesFocus(true);
    // Room for four lines plus 12 px: a 16 px font gives 76 px.
    m_observacoes->setFixedHeight(m_observacoes->fontMetrics().height() * 4 + 12);
    m_observacoes->setMinimumWidth(360);

    // Missing optional values become empty fields. Without a customer all fields stay blank.
    if (atual) {
        m_nome->setText(atual->nome);
        m_telefone->setText(atual->telefone.value_or(QString()));
        m_email->setText(atual->email.value_or(QString()));
        m_observacoes->setPlainText(atual->observacoes.value_or(QString()));
    }

    auto *campos = new QFormLayout;
    campos->setRowWrapPolicy(QFormLayout::WrapAllRows);
    const std::pair<QString, QWidget *> linhas[] = {{QStringLiteral("Nome *"), m_nome},
                                                    {QStringLiteral("Telefone"), m_telefone},
                                                    {QStringLiteral("Email"), m_email},
                                                    {QStringLiteral("Observações"), m_observacoes}};
    for (const auto &[rotulo, campo] : linhas) {
        // One label serves twice, as the visible caption and as the name screen readers announce.
        campo->setAccessibleName(rotulo);
        campos->addRow(rotulo, campo);
    }
    body()->addLayout(campos);
    addFooter();
}

// The fields are read while send's arguments are evaluated, so a RuleError thrown there skips the
// save altogether. The form then shows the rule's message and the typed values stay for
// correction.
void FormCliente::submit()
{
    try {
        send(m_salvar,
             lerCadastroCliente(m_nome->text(), m_telefone->text(), m_email->text(), m_observacoes->toPlainText()));
    } catch (const RuleError &e) {
        showError(e.message());
        m_nome->setFocus();
    }
}

} // namespace pdv::ui
