/*
 * A card that mirrors the sale in progress and sends edits back to it. It holds a reference to the
 * sale, which must outlive it, and asks for payment through a signal instead of opening the step
 * itself.
 */
#pragma once

#include <QtWidgets/QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::ui {

class VendaEmAndamento;

// "Resumo da venda": the lines, every total, the seasonal discount control and the pay
// button.
class PainelResumo : public QFrame {
    Q_OBJECT
public:
    PainelResumo(VendaEmAndamento &venda, QWidget *parent = nullptr);

    QPushButton *pagar() const { return m_pagar; }

signals:
    void pagarPedido();

private:
    // Run by the sale's and the payment step's signals; nothing outside has to call it.
    void mostrar();

    VendaEmAndamento &m_venda;
    QLabel *m_itens = nullptr;
    QLabel *m_subtotal = nullptr;
    QLabel *m_desconto = nullptr;
    QPushButton *m_percentual = nullptr;
    QPushButton *m_reais = nullptr;
    QLineEdit *m_sazonal = nullptr;
    QPushButton *m_limpar = nullptr;
    // The m_linha… members are whole rows, kept so that caption and value hide together.
    QWidget *m_linhaSazonal = nullptr;
    QLabel *m_valorSazonal = nullptr;
    QLabel *m_sazonalAcimaDoLimite = nullptr;
    QWidget *m_linhaPremio = nullptr;
    QLabel *m_valorPremio = nullptr;
    QWidget *m_linhaVales = nullptr;
    QLabel *m_valorVales = nullptr;
    QWidget *m_linhaRestante = nullptr;
    QLabel *m_valorRestante = nullptr;
    QLabel *m_total = nullptr;
    QPushButton *m_pagar = nullptr;
};

} // namespace pdv::ui
