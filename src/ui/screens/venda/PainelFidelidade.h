#pragma once

#include <QtWidgets/QFrame>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace pdv::ui {

class OperacoesVenda;
class VendaEmAndamento;

// The linked customer's loyalty: the progress towards the reward, or the reward with its
// gift choice, "Resgatar prêmio" and, once applied, "Cancelar".
class PainelFidelidade : public QFrame {
    Q_OBJECT
public:
    PainelFidelidade(VendaEmAndamento &venda, OperacoesVenda &operacoes, QWidget *parent = nullptr);

private:
    void mostrar();

    VendaEmAndamento &m_venda;
    QWidget *m_progresso = nullptr;
    QLabel *m_plano = nullptr;
    QLabel *m_contagem = nullptr;
    QProgressBar *m_barra = nullptr;
    QLabel *m_faltam = nullptr;
    QWidget *m_premio = nullptr;
    QLabel *m_aplicado = nullptr;
    QPushButton *m_cancelar = nullptr;
    QLabel *m_semBrinde = nullptr;
    QComboBox *m_brinde = nullptr;
    QPushButton *m_resgatar = nullptr;
};

} // namespace pdv::ui
