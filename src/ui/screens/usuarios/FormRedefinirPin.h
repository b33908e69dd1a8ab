#pragma once

#include "core/domain/Usuario.h"
#include "ui/widgets/FormPanel.h"

class QLineEdit;

namespace pdv::ui {

// "Redefinir PIN — {nome}": the new PIN and its confirmation. Answers the PIN itself.
class FormRedefinirPin : public FormPanel {
    Q_OBJECT
public:
    static FormRedefinirPin *abrir(QWidget *janela, const Usuario &alvo, Save<QString> salvar);

protected:
    void submit() override;

private:
    FormRedefinirPin(QWidget *janela, const Usuario &alvo, Save<QString> salvar);

    Save<QString> m_salvar;
    QLineEdit *m_pin = nullptr;
    QLineEdit *m_confirmacao = nullptr;
};

} // namespace pdv::ui
