#pragma once

#include "core/domain/Usuario.h"
#include "ui/widgets/FormPanel.h"

class QCheckBox;
class QLineEdit;

namespace pdv::ui {

// "Novo usuário": name, PIN and its confirmation, and whether the user administers.
class FormNovoUsuario : public FormPanel {
    Q_OBJECT
public:
    static FormNovoUsuario *abrir(QWidget *janela, Save<NovoUsuario> salvar);

protected:
    void submit() override;

private:
    FormNovoUsuario(QWidget *janela, Save<NovoUsuario> salvar);

    Save<NovoUsuario> m_salvar;
    QLineEdit *m_nome = nullptr;
    QLineEdit *m_pin = nullptr;
    QLineEdit *m_confirmacao = nullptr;
    QCheckBox *m_admin = nullptr;
};

} // namespace pdv::ui
