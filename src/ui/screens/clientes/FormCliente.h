#pragma once

#include "core/domain/Cliente.h"
#include "ui/widgets/FormPanel.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace pdv::ui {

// The customer form: "Novo cliente" empty, or "Editar cliente" with the customer's values.
// Enter in the name, phone or e-mail saves; the notes take line breaks.
class FormCliente : public FormPanel {
    Q_OBJECT
public:
    static FormCliente *abrir(QWidget *janela, const std::optional<Cliente> &atual, Save<ClienteInput> salvar);

protected:
    void submit() override;

private:
    FormCliente(QWidget *janela, const std::optional<Cliente> &atual, Save<ClienteInput> salvar);

    Save<ClienteInput> m_salvar;
    QLineEdit *m_nome = nullptr;
    QLineEdit *m_telefone = nullptr;
    QLineEdit *m_email = nullptr;
    QPlainTextEdit *m_observacoes = nullptr;
};

} // namespace pdv::ui
