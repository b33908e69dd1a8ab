#pragma once

#include "core/domain/ResumoCaixa.h"
#include "core/domain/Venda.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QTabWidget;

namespace pdv::ui {

class AppContext;
class BusyButton;
class CampoPeriodo;
class CartaoIndicador;
class DevolucoesPeriodoModel;
class TabelaComAviso;
class VendasPeriodoModel;

// "/relatorios": the sales of a period of whole local days (today by default): revenue
// (ComposicaoFaturamento: the methods less vales received and money refunded), number of sales, low stock, payment
// totals by method, and two lists on tabs: the sales, from which a receipt is printed again, a return started or a sale
// cancelled; and the returns, from which a return's receipt or its vale-troca's slip is printed again. Keys on the
// selected row: Ctrl+P reprints, Delete cancels a sale; Ctrl+Tab changes list; Ctrl+E exports the list shown, as
// loaded.
class TelaRelatorios : public QWidget {
    Q_OBJECT
public:
    TelaRelatorios(AppContext &ctx, QWidget *parent);

    bool carregando() const { return m_carregando; }
    VendasPeriodoModel *vendas() const { return m_modelo; }
    TabelaComAviso *tabela() const { return m_tabela; }
    DevolucoesPeriodoModel *devolucoes() const { return m_modeloDevolucoes; }
    TabelaComAviso *tabelaDevolucoes() const { return m_tabelaDevolucoes; }
    QTabWidget *listas() const { return m_listas; }

    // What each button of a row's action cell does (the delegate's clicks end here too).
    void reimprimir(qint64 vendaId);
    void cancelar(qint64 vendaId);
    // A return's receipt (one copy, without a copy label), or the slip of the vale-troca it
    // issued as the vale stands now.
    void reimprimirDevolucao(qint64 devolucaoId, bool vale);

private:
    void carregar();
    void mostrarSituacao();
    void mostrarFaturamento(const ComposicaoFaturamento &f);
    void exportar();
    std::optional<Venda> vendaSelecionada() const;
    bool mostrandoDevolucoes() const;
    void mostrarLista();

    AppContext &m_ctx;
    CampoPeriodo *m_periodo = nullptr;
    BusyButton *m_exportar = nullptr;
    CartaoIndicador *m_faturamento = nullptr;
    CartaoIndicador *m_qtdVendas = nullptr;
    QLabel *m_estoqueBaixo = nullptr;
    QLabel *m_formas[5] = {};
    QLabel *m_conciliacao = nullptr; // from the methods to the revenue
    VendasPeriodoModel *m_modelo = nullptr;
    TabelaComAviso *m_tabela = nullptr;
    QLabel *m_situacao = nullptr;
    QTabWidget *m_listas = nullptr;
    DevolucoesPeriodoModel *m_modeloDevolucoes = nullptr;
    TabelaComAviso *m_tabelaDevolucoes = nullptr;
    bool m_carregando = true;
    int m_pedido = 0;
    bool m_focoInicial = false;
    std::optional<qint64> m_reimprimindo;
    std::optional<qint64> m_reimprimindoDevolucao;
};

} // namespace pdv::ui
