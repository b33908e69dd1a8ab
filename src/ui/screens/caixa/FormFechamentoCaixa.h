#pragma once

#include "core/domain/ContagemGaveta.h"
#include "ui/widgets/FormPanel.h"

#include <vector>

class QLabel;
class QPushButton;

namespace pdv::ui {

class LinhaDenominacao;

// "Contagem da gaveta": the drawer counted piece by piece (six coins, seven notes) and
// compared at once with the cash the shift should hold. Answers the counted amount.
// Tab walks the thirteen counts in order; Enter in a count goes to the next one, and from
// the last one to "Confirmar fechamento".
class FormFechamentoCaixa : public FormPanel {
    Q_OBJECT
public:
    static FormFechamentoCaixa *abrir(QWidget *janela, Cents esperado, Save<Cents> salvar);

    const ContagemGaveta &contagem() const { return m_contagem; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    FormFechamentoCaixa(QWidget *janela, Cents esperado, Save<Cents> salvar);
    QWidget *secao(const QString &titulo, bool moedas);
    void atualizarRodape();
    void submit() override;

    Save<Cents> m_salvar;
    Cents m_esperado = 0;
    ContagemGaveta m_contagem;
    std::vector<LinhaDenominacao *> m_linhas;
    QPushButton *m_zerar = nullptr;
    QLabel *m_contado = nullptr;
    QLabel *m_pecas = nullptr;
    QLabel *m_diferenca = nullptr;
    QLabel *m_situacao = nullptr;
};

} // namespace pdv::ui
