#pragma once

#include "core/services/DevolucaoService.h"

#include <QtWidgets/QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace pdv::ui {

class AppContext;
class BusyButton;
class LinhasDevolucaoModel;
class TabelaComAviso;
class VendasEncontradasModel;

// "/devolucao": a return of a sale's pieces. The sale is found by its number, typed or
// scanned from the receipt's barcode ("?venda=N" opens it at once), or, for a customer
// without her receipt, by her name, a product sold or the day: the sales found are
// listed and Enter on one opens it. The counter chooses
// how many units of each line come back and whether they go back to stock, the reason and
// how the customer is paid back (cash from the drawer, a store credit, or a reversal done
// on the card machine or the bank). "Trocar por outros produtos" pays back in a store
// credit and takes it straight to the sale screen, where the new pieces are rung up and
// only the difference is paid. The return's receipt (and the credit's slip) print when a
// printer is set.
class TelaDevolucao : public QWidget {
    Q_OBJECT
public:
    TelaDevolucao(AppContext &ctx, std::optional<qint64> venda, QWidget *parent);

    void buscar();
    QDateEdit *campoData() const { return m_data; }
    VendasEncontradasModel *encontradas() const { return m_encontradas; }
    // F10: the return, paid back as chosen; F8: the exchange.
    void confirmar(bool troca = false);

private:
    void abrirVenda(qint64 vendaId);
    void buscarVendas(const QString &termo, std::optional<QDate> dia);
    void mostrarVenda(qint64 vendaId, std::vector<LinhaDevolvivel> linhas);
    void atualizarTotal();
    void registrar(bool acimaDoSaldo);
    void setRegistrando(bool registrando);
    void concluir(const DevolucaoRegistrada &registrada);
    void imprimir(const DevolucaoRegistrada &registrada);
    void mostrarErro(const QString &texto);

    AppContext &m_ctx;
    std::optional<qint64> m_vendaId;
    std::optional<qint64> m_caixaId;
    LinhasDevolucaoModel *m_modelo = nullptr;
    QLineEdit *m_numero = nullptr;
    BusyButton *m_buscar = nullptr;
    QDateEdit *m_data = nullptr; // its minimum reads "Qualquer data"
    VendasEncontradasModel *m_encontradas = nullptr;
    TabelaComAviso *m_resultados = nullptr;
    int m_pedidoBusca = 0;
    QLabel *m_venda = nullptr;
    TabelaComAviso *m_tabela = nullptr;
    QLineEdit *m_motivo = nullptr;
    QComboBox *m_forma = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_erro = nullptr;
    BusyButton *m_confirmar = nullptr;
    BusyButton *m_trocar = nullptr;
    bool m_troca = false; // the return being recorded is an exchange
};

} // namespace pdv::ui
