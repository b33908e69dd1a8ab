#pragma once

#include "core/Money.h"
#include "ui/widgets/FormPanel.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace pdv::ui {

// What the opening form answers: the float and the observation (trimmed, none when blank).
struct PedidoAbertura {
    Cents valor = 0;
    std::optional<QString> observacao;
};

// "Abrir caixa": the opening float (starting at "0") and an optional observation.
class FormAberturaCaixa : public FormPanel {
    Q_OBJECT
public:
    static FormAberturaCaixa *abrir(QWidget *janela, Save<PedidoAbertura> salvar);

private:
    FormAberturaCaixa(QWidget *janela, Save<PedidoAbertura> salvar);
    void submit() override;

    Save<PedidoAbertura> m_salvar;
    QLineEdit *m_valor = nullptr;
    QPlainTextEdit *m_observacao = nullptr;
};

} // namespace pdv::ui
