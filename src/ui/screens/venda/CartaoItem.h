#pragma once

#include "core/domain/CalculoCarrinho.h"

#include <QtWidgets/QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::ui {

class Badge;
class RotuloElidido;
class VendaEmAndamento;

// One cart line: name and promotion badge, remove, minus/plus, the amounts (gross struck
// through above the net when discounted) and the line discount in % or R$.
class CartaoItem : public QFrame {
    Q_OBJECT
public:
    CartaoItem(VendaEmAndamento &venda, qint64 produtoId, QWidget *parent = nullptr);

    qint64 produtoId() const { return m_produtoId; }
    void mostrar(const ItemCarrinhoDetalhado &linha);

private:
    void mudarModo(DescontoModo modo);

    VendaEmAndamento &m_venda;
    qint64 m_produtoId;
    DescontoModo m_modo = DescontoModo::valor;
    RotuloElidido *m_nome = nullptr;
    Badge *m_promo = nullptr;
    QPushButton *m_remover = nullptr;
    QPushButton *m_menos = nullptr;
    QPushButton *m_mais = nullptr;
    QLabel *m_quantidade = nullptr;
    QLabel *m_unitario = nullptr;
    QLabel *m_bruto = nullptr;
    QLabel *m_liquido = nullptr;
    QPushButton *m_percentual = nullptr;
    QPushButton *m_reais = nullptr;
    QLineEdit *m_desconto = nullptr;
    QLabel *m_valorDesconto = nullptr;
    QLabel *m_acimaDoLimite = nullptr;
    qint64 m_qtd = 1;
};

} // namespace pdv::ui
