#pragma once

#include "core/domain/ResumoCaixa.h"

#include <QtWidgets/QWidget>

#include <optional>

class QDateEdit;
class QLabel;
class QStackedWidget;

namespace pdv::ui {

class AppContext;
class BusyButton;
class CampoPeriodo;
class CartaoIndicador;
class HistoricoCaixaModel;
class TabelaComAviso;

// "/caixa/historico": the register's shifts opened within a period (the last 30 days by
// default) with their reconciliation, the period's totals, one shift in detail with its
// printed reports, and the export of the whole history. It changes no data.
class TelaHistoricoCaixa : public QWidget {
    Q_OBJECT
public:
    TelaHistoricoCaixa(AppContext &ctx, QWidget *parent);

    bool carregando() const { return m_carregando; }
    HistoricoCaixaModel *sessoes() const { return m_modelo; }
    TabelaComAviso *tabela() const { return m_tabela; }
    QDateEdit *campoDe() const;
    QDateEdit *campoAte() const;

    // The detail of the listed shift with that id (the row's "Detalhes" button).
    void detalhar(qint64 aberturaId);

private:
    void iniciar();
    void carregar();
    void mostrar();
    void exportar();
    void imprimir(const ResumoSessao &sessao, bool completo, std::function<void()> pronto);

    AppContext &m_ctx;
    std::optional<qint64> m_caixaId;
    bool m_carregando = true;
    QString m_erro;
    int m_pedido = 0;
    bool m_focoInicial = false;

    CampoPeriodo *m_periodo = nullptr;
    BusyButton *m_exportar = nullptr;
    QStackedWidget *m_corpo = nullptr;
    QWidget *m_paginaCarregando = nullptr;
    QWidget *m_paginaErro = nullptr;
    QLabel *m_erroTexto = nullptr;
    QWidget *m_paginaLista = nullptr;
    CartaoIndicador *m_qtd = nullptr;
    CartaoIndicador *m_faturamento = nullptr;
    CartaoIndicador *m_sangrias = nullptr;
    CartaoIndicador *m_divergencias = nullptr;
    HistoricoCaixaModel *m_modelo = nullptr;
    TabelaComAviso *m_tabela = nullptr;
    QWidget *m_vazio = nullptr;
};

} // namespace pdv::ui
