#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/CalculoCarrinho.h"
#include "core/domain/Fidelidade.h"
#include "core/domain/Venda.h"
#include "core/domain/VendaInput.h"
#include "core/repositories/CaixaRepository.h"
#include "core/repositories/DevolucaoRepository.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/repositories/VendaRepository.h"

#include <optional>
#include <vector>

namespace pdv {

// A sale as the payment step prepares it (prepararVenda): everything realizarVenda checks
// and records.
// Every field has an initializer, so a caller names only what it sets.
struct VendaPreparada {
    qint64 caixaId = 0;
    std::vector<ItemCarrinhoVenda> itens = {};
    std::vector<PagamentoInput> pagamentos = {};
    std::optional<qint64> clienteId = {};
    std::optional<QString> operador = {};
    Cents descontoFidelidade = 0;
    Cents descontoManual = 0;
    std::optional<ResgateSolicitado> resgate = {};
    std::optional<Cents> valorRecebido = {};
    // Who rings the sale up: a discount above the owner's limit and a sale of R$ 0,00 are
    // gated acts.
    Solicitante solicitante = {};
};

// Records and cancels sales, checking every rule first. Refusals are RuleErrors with the
// sentence shown to the operator; database failures pass through as BareErrors.
class VendaService {
public:
    // Checks the open shift, the lines against their own stock snapshots, the discounts
    // (lines, then loyalty, then manual, each capped by what is left) and that the payments
    // add up to the total; then records everything in one transaction. Answers the sale id.
    qint64 realizarVenda(const VendaPreparada &venda) const;

    // Cancels a sale of a still open shift that has no return, with a reason of at least 5
    // characters; a gated act.
    void cancelarVenda(qint64 vendaId, const QString &motivo, const Solicitante &quem) const;

    // The gated acts in a sale: each line discount and the whole-sale discount typed by the
    // cashier above the owner's limit, and a total of R$ 0,00. The running promotions and
    // the loyalty reward are the owner's own prices and never count against the limit.
    // pedidosPendentes keeps those its requester may not do alone under the stored rules
    // (blocking): the screen asks an administrator for them.
    static std::vector<PedidoAto> pedidosControlados(const VendaPreparada &venda, int limiteDescontoPct,
                                                     const PromocoesAtivas &promocoes);
    std::vector<PedidoAto> pedidosPendentes(const VendaPreparada &venda) const;

    // The requests a sale's gated acts are authorised for, as the overlay names them.
    static PedidoAto pedidoCancelamento(qint64 vendaId, Cents total);
    static PedidoAto pedidoDescontoAcimaDoLimite(Cents desconto, Cents base, int limitePct);
    static PedidoAto pedidoTotalZero(Cents subtotal);

    // The number the next recorded sale gets (shown on a PIX charge before it is paid).
    qint64 proximoNumero() const { return m_vendas.proximoNumero(); }
    std::vector<Venda> getVendasPorAbertura(qint64 aberturaId) const
    {
        return m_vendas.getVendasPorAbertura(aberturaId);
    }
    std::vector<CreditoPorParcelas> getCreditoPorParcelas(qint64 aberturaId) const
    {
        return m_vendas.getCreditoPorParcelas(aberturaId);
    }

private:
    VendaRepository m_vendas;
    CaixaRepository m_caixas;
    DevolucaoRepository m_devolucoes;
    PromocaoRepository m_promocoes;

    PromocoesAtivas promocoesAtivas() const;
};

} // namespace pdv
