#pragma once

#include "core/domain/ResumoCaixa.h"
#include "core/domain/Venda.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

namespace pdv::ui {

class AppContext;
class BusyButton;
class CampoPeriodo;
class CartaoIndicador;
class TabelaComAviso;
class VendasPeriodoModel;

// "/relatorios": the sales of a period of whole local days (today by default): revenue,
// number of sales, low stock, payment totals by method, and the sales themselves, from
// which a receipt is printed again or a sale cancelled. Keys on the selected sale: Ctrl+P
// reprints, Delete cancels; Ctrl+E exports what is loaded.
class TelaRelatorios : public QWidget {
    Q_OBJECT
public:
    TelaRelatorios(AppContext &ctx, QWidget *parent);

    bool carregando() const { return m_carregando; }
    VendasPeriodoModel *vendas() const { return m_modelo; }
    TabelaComAviso *tabela() const { return m_tabela; }

    // What each button of a row's action cell does (the delegate's clicks end here too).
    void reimprimir(qint64 vendaId);
    void cancelar(qint64 vendaId);

private:
    void carregar();
    void mostrarSituacao();
    void exportar();
    std::optional<Venda> vendaSelecionada() const;

    AppContext &m_ctx;
    CampoPeriodo *m_periodo = nullptr;
    BusyButton *m_exportar = nullptr;
    CartaoIndicador *m_faturamento = nullptr;
    CartaoIndicador *m_qtdVendas = nullptr;
    QLabel *m_estoqueBaixo = nullptr;
    QLabel *m_formas[4] = {};
    VendasPeriodoModel *m_modelo = nullptr;
    TabelaComAviso *m_tabela = nullptr;
    QLabel *m_situacao = nullptr;
    bool m_carregando = true;
    int m_pedido = 0;
    bool m_focoInicial = false;
    std::optional<qint64> m_reimprimindo;
};

} // namespace pdv::ui
