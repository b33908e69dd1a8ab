#pragma once

#include "core/Money.h"
#include "core/domain/PagamentoCheckout.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <optional>
#include <vector>

namespace pdv::ui {

// The payment step of the sale in progress: open or closed, the chosen method (single
// mode), the split entries (one list per method, in the methods' order), the amount
// received in cash, the credit card's instalments, the store credits scanned and the
// processing flag that blocks everything while a sale is sent. The credits outlive the
// step's closing (an exchange scans its credit before the new items): only a recorded
// sale, or removing them, lets them go.
class EtapaPagamento : public QObject {
    Q_OBJECT
public:
    struct Entrada {
        int id = 0;
        QString texto;
    };
    using Entradas = std::array<std::vector<Entrada>, 4>; // by position in FORMAS_PAGAMENTO

    explicit EtapaPagamento(QObject *parent = nullptr);

    bool aberta() const { return m_aberta; }
    const std::optional<QString> &forma() const { return m_forma; }
    bool dividido() const { return m_dividido; }
    const QString &recebidoTexto() const { return m_recebido; }
    const Entradas &entradas() const { return m_entradas; }
    bool processando() const { return m_processando; }
    int parcelas() const { return m_parcelas; }
    const std::vector<ValeAplicado> &vales() const { return m_vales; }

    // Opens with no method, single mode and fresh entries; the received text stays.
    void abrir();
    void fechar();
    void selecionar(const QString &forma);
    void alternarDividido();
    void setRecebido(const QString &texto);
    void setEntrada(int metodo, int id, const QString &texto);
    void adicionarEntrada(int metodo);
    void removerEntrada(int metodo, int id);
    void setParcelas(int parcelas);
    // A credit already in the list is not added twice (false).
    bool adicionarVale(const ValeAplicado &vale);
    void removerVale(const QString &codigo);
    // The balance of a credit already in the list, as read again.
    void atualizarSaldoVale(const QString &codigo, Cents saldo);
    void setProcessando(bool processando);
    // After a recorded sale: closed, no method, received text emptied, single mode, fresh entries.
    void reiniciar();

    // The split entries as the checkout rules read them, methods in order.
    std::vector<EntradaPagamento> entradasPlanas() const;
    // What the methods pay: the total to pay less what the scanned credits cover.
    Cents restante(Cents total) const;
    // Whether confirming is allowed against the total to pay.
    bool podeConfirmar(Cents total) const;
    // The part paid by PIX: the whole total with PIX chosen in single mode, the PIX
    // entries that read above zero in split mode.
    Cents valorPix(Cents total) const;

    // The number the sale will most likely get, read as the step opens (the PIX charge's
    // transaction id); nothing when it could not be read.
    const std::optional<qint64> &numeroPrevisto() const { return m_numeroPrevisto; }
    void setNumeroPrevisto(std::optional<qint64> numero) { m_numeroPrevisto = numero; }

signals:
    void mudou();
    // Entries added or removed, or the mode switched: the panel lays its rows out again.
    void estruturaMudou();

private:
    void novasEntradas();

    bool m_aberta = false;
    std::optional<QString> m_forma;
    bool m_dividido = false;
    QString m_recebido;
    int m_parcelas = 1;
    std::vector<ValeAplicado> m_vales;
    Entradas m_entradas;
    int m_proximoId = 1;
    bool m_processando = false;
    std::optional<qint64> m_numeroPrevisto;
};

} // namespace pdv::ui
