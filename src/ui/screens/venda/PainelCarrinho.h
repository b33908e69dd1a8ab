#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace pdv::ui {

class Badge;
class CartaoItem;
class VendaEmAndamento;

// "Pronto para vender" while the cart is empty; otherwise "Nesta venda" with its counts
// and one card per line, in cart order, in a list that scrolls on its own.
class PainelCarrinho : public QWidget {
    Q_OBJECT
public:
    PainelCarrinho(VendaEmAndamento &venda, QWidget *parent = nullptr);

private:
    void mostrar();

    VendaEmAndamento &m_venda;
    QStackedLayout *m_pilha = nullptr;
    QWidget *m_vazio = nullptr;
    QWidget *m_lista = nullptr;
    QLabel *m_resumo = nullptr;
    Badge *m_contagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_cartoes = nullptr;
    std::vector<CartaoItem *> m_itens;
};

} // namespace pdv::ui
