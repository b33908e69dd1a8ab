#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/Devolucao.h"
#include "core/repositories/CaixaRepository.h"
#include "core/repositories/DevolucaoRepository.h"
#include "core/repositories/VendaRepository.h"

#include <QtCore/QDate>

#include <optional>
#include <vector>

namespace pdv {

// A return as the counter asks for it. Every field has an initializer, so a caller names
// only what it sets.
struct PedidoDevolucao {
    qint64 vendaId = 0;
    std::vector<ItemDevolucaoPedido> itens = {};
    QString motivo = {};
    FormaReembolso forma = FormaReembolso::ValeTroca;
    // Less than the returned units are worth when the shop and the customer agree on it;
    // nothing refunds exactly their worth.
    std::optional<Cents> valorReembolso = {};
    // The register at the counter: its open shift pays a cash refund and is the shift the
    // return (and its store credit) belongs to.
    qint64 caixaId = 0;
    // A cash refund above the drawer's cash, confirmed at the counter (then an
    // administrator's act, like such a withdrawal).
    bool acimaDoSaldo = false;
    int validadeValeDias = VALIDADE_VALE_PADRAO_DIAS;
    Solicitante solicitante = {};
};

struct DevolucaoRegistrada {
    qint64 id = 0;
    Cents valorTotal = 0;
    Cents valorReembolso = 0;
    std::optional<ValeTroca> vale;
    // The sale's customer has redeemed a reward since the sale: the pieces coming back
    // leave that cycle short of its goal, but the reward stays redeemed.
    bool premioJaResgatado = false;
    FormaReembolso forma = FormaReembolso::ValeTroca;
};

// What the counter says when a return leaves a redeemed cycle short of its goal.
QString mensagemPremioJaResgatado();

// Returns of a sale's units: what is left to return and what it is worth, and the return
// itself (stock, refund, store credit) in one transaction. Refusals are RuleErrors with the
// sentence shown at the counter.
class DevolucaoService {
public:
    // The sale's lines with what already came back and what each line is worth in what
    // the customer paid. Refuses an unknown or cancelled sale.
    std::vector<LinhaDevolvivel> linhasDevolviveis(qint64 vendaId) const;

    // The completed sales a customer without her receipt may mean, newest first, at most
    // LIMITE_BUSCA_VENDAS: by her name or a product sold (name, SKU or barcode) in `termo`,
    // and by the local day of the sale; either may be left out, not both.
    static constexpr int LIMITE_BUSCA_VENDAS = 50;
    std::vector<Venda> buscarVendas(const QString &termo, const std::optional<QDate> &dia) const;

    // Checks, inside the write's transaction: the reason (at least 5 characters), the sale
    // (recorded, not cancelled), each line's quantity against what is left of it, the
    // refund against the units' worth, the right to return (a gated act) and, for a cash
    // refund, the open shift, the right to pay cash for a sale paid without any, and the
    // drawer's cash. Then records the return, gives the stock back for the lines marked so,
    // and pays: a "devolucao" cash movement, a new store credit, or nothing (a reversal
    // done on the card machine or the bank).
    DevolucaoRegistrada devolver(const PedidoDevolucao &pedido) const;

    std::optional<Devolucao> getDevolucao(qint64 id) const { return m_devolucoes.getById(id); }
    std::vector<ItemDevolucao> getItens(qint64 devolucaoId) const { return m_devolucoes.getItens(devolucaoId); }
    std::vector<Devolucao> getDevolucoesDaVenda(qint64 vendaId) const
    {
        return m_devolucoes.getDevolucoesDaVenda(vendaId);
    }
    std::vector<Devolucao> getDevolucoesPorPeriodo(const QString &inicio, const QString &fim) const
    {
        return m_devolucoes.getDevolucoesPorPeriodo(inicio, fim);
    }

    // The requests the return's gated acts are authorised for, as the overlay names them.
    static PedidoAto pedidoDevolucao(qint64 vendaId, Cents valor);
    static PedidoAto pedidoDinheiroSemDinheiro(qint64 vendaId, Cents valor);
    static PedidoAto pedidoAcimaDoSaldo(Cents valor, Cents saldo);
    // "A devolução em dinheiro (R$ 80,00) é maior que o saldo em caixa (R$ 52,60)."
    static QString mensagemAcimaDoSaldo(Cents valor, Cents saldo);

private:
    std::vector<LinhaDevolvivel> linhas(const Venda &venda) const;

    VendaRepository m_vendas;
    CaixaRepository m_caixas;
    DevolucaoRepository m_devolucoes;
    ValeTrocaRepository m_vales;
};

} // namespace pdv
