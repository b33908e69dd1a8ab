#pragma once

#include "core/domain/Venda.h"
#include "ui/widgets/FormPanel.h"

class QPlainTextEdit;

namespace pdv::ui {

// "Cancelar venda #N": the reason for cancelling a concluded sale (five characters at
// least, trimmed). Answers the reason; "Voltar" leaves without doing anything.
class FormCancelarVenda : public FormPanel {
    Q_OBJECT
public:
    static FormCancelarVenda *abrir(QWidget *janela, const Venda &venda, Save<QString> salvar);

private:
    FormCancelarVenda(QWidget *janela, const Venda &venda, Save<QString> salvar);
    void submit() override;

    Save<QString> m_salvar;
    QPlainTextEdit *m_motivo = nullptr;
};

} // namespace pdv::ui
