#pragma once

#include "core/domain/ResumoCaixa.h"

#include <QtWidgets/QWidget>

class QTableView;

namespace pdv::ui {

class Badge;
class CartaoIndicador;
class MovimentosModel;
class PainelMovimentoManual;

// The open shift at a glance: the four cash cards (a fifth for returns and store credits
// once the shift has any), the movement table and the top-up and withdrawal panels; a
// top-up or withdrawal of the shift is reversed from its row.
class DashboardCaixa : public QWidget {
    Q_OBJECT
public:
    explicit DashboardCaixa(QWidget *parent = nullptr);

    void mostrar(const ResumoCaixa &resumo);

    PainelMovimentoManual *reforco() const { return m_reforco; }
    PainelMovimentoManual *sangria() const { return m_sangria; }
    MovimentosModel *movimentos() const { return m_modelo; }
    QTableView *tabelaMovimentos() const { return m_tabela; }

signals:
    // "Estornar" on a movement's row.
    void estornarPedido(const MovimentoCaixa &movimento);

private:
    CartaoIndicador *m_saldo = nullptr;
    CartaoIndicador *m_vendas = nullptr;
    CartaoIndicador *m_reforcos = nullptr;
    CartaoIndicador *m_sangrias = nullptr;
    CartaoIndicador *m_devolucoes = nullptr;
    Badge *m_contagem = nullptr;
    MovimentosModel *m_modelo = nullptr;
    QTableView *m_tabela = nullptr;
    PainelMovimentoManual *m_reforco = nullptr;
    PainelMovimentoManual *m_sangria = nullptr;
};

} // namespace pdv::ui
