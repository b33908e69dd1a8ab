#pragma once

#include "core/domain/ContagemGaveta.h"
#include "ui/widgets/FormPanel.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::ui {

class LinhaDenominacao;

// What the closing form answers: the counted cash and, for a difference above the
// tolerance, why.
struct FechamentoContado {
    Cents contado = 0;
    QString motivo;
};

// "Contagem da gaveta": the drawer counted piece by piece (six coins, seven notes) and
// compared at once with the cash the shift should hold. Answers the counted amount.
// Tab walks the thirteen counts in order; Enter in a count goes to the next one, and from
// the last one to "Confirmar fechamento". A difference above R$ 5,00 asks for its reason
// ("Motivo da diferença") before the closing is sent. A blind count (`cega`) shows the
// expected cash and the difference only once "Conferir contagem" is pressed.
class FormFechamentoCaixa : public FormPanel {
    Q_OBJECT
public:
    static FormFechamentoCaixa *abrir(QWidget *janela, Cents esperado, bool cega, Save<FechamentoContado> salvar);

    const ContagemGaveta &contagem() const { return m_contagem; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    FormFechamentoCaixa(QWidget *janela, Cents esperado, bool cega, Save<FechamentoContado> salvar);
    QWidget *secao(const QString &titulo, bool moedas);
    void atualizarRodape();
    void submit() override;

    bool mostraEsperado() const { return !m_cega || m_conferido; }

    Save<FechamentoContado> m_salvar;
    Cents m_esperado = 0;
    bool m_cega = false;
    bool m_conferido = false; // a blind count was confirmed once: the expected cash shows
    QLabel *m_esperadoTexto = nullptr;
    QLabel *m_motivoRotulo = nullptr;
    QLineEdit *m_motivo = nullptr;
    ContagemGaveta m_contagem;
    std::vector<LinhaDenominacao *> m_linhas;
    QPushButton *m_zerar = nullptr;
    QLabel *m_contado = nullptr;
    QLabel *m_pecas = nullptr;
    QLabel *m_diferenca = nullptr;
    QLabel *m_situacao = nullptr;
};

} // namespace pdv::ui
