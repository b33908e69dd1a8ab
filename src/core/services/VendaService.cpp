#include "core/services/VendaService.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/domain/ContaExata.h"
#include "core/domain/DescontoManual.h"
#include "core/domain/FormasPagamento.h"
#include "core/domain/PrecoPromocao.h"
#include "core/services/ValeTrocaService.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv {

qint64 VendaService::realizarVenda(const VendaPreparada &preparada) const
{
    // The shift is read in the transaction that records the sale, so a closing from
    // another window or process cannot slip in between.
    return emTransacao(getDb(), [&] {
        // Bound inside the lambda: clang before 16 cannot capture structured bindings.
        const auto &[caixaId, itens, pagamentos, clienteId, operador, descontoFidelidade, descontoManual, resgate,
                     valorRecebido, solicitante] = preparada;
        const std::optional<AberturaCaixa> abertura = m_caixas.getAberturaAtiva(caixaId);
        if (!abertura)
            throw RuleError(QStringLiteral("O caixa deve estar aberto para realizar uma venda."));
        if (itens.empty())
            throw RuleError(QStringLiteral("Não é possível realizar uma venda sem itens."));

        VendaInput venda;
        Cents subtotal = 0;
        Cents desconto = 0;
        for (const ItemCarrinhoVenda &item : itens) {
            const Produto &produto = item.produto;
            if (produto.id <= 0)
                throw RuleError(QStringLiteral("Produto inválido."));
            if (item.quantidade <= 0)
                throw RuleError(QStringLiteral("Quantidade inválida para o produto %1.").arg(produto.nome));
            if (produto.estoque_atual < item.quantidade)
                throw RuleError(QStringLiteral("Estoque insuficiente para o produto %1. Disponível: %2")
                                    .arg(produto.nome, QString::number(produto.estoque_atual)));
            const Cents bruto = multiplicaSaturado(produto.preco_venda, item.quantidade);
            // The cart never gives a line more discount than its amount, nor a negative one;
            // anything else would store a negative or inflated line.
            if (item.desconto < 0 || item.desconto > bruto)
                throw RuleError(QStringLiteral("Desconto inválido para o produto %1.").arg(produto.nome));
            venda.itens.push_back(
                {produto.id, item.quantidade, produto.preco_venda, item.desconto, bruto - item.desconto});
            subtotal = somaSaturada(subtotal, bruto);
            desconto = somaSaturada(desconto, item.desconto);
        }

        if (descontoFidelidade < 0)
            throw RuleError(QStringLiteral("Desconto de fidelidade inválido."));
        const Cents fidelidadeAplicada = std::min(descontoFidelidade, subtotal - desconto);
        desconto += fidelidadeAplicada;

        if (descontoManual < 0)
            throw RuleError(QStringLiteral("Desconto manual inválido."));
        desconto += std::min(descontoManual, subtotal - desconto);

        const Cents total = subtotal - desconto;

        const RegrasPermissao regras = lerRegrasPermissao();
        for (const PedidoAto &pedido : pedidosControlados(preparada, regras.limiteDescontoPct, promocoesAtivas()))
            exigirPermissao(solicitante, pedido, regras);

        if (resgate && (!clienteId || fidelidadeAplicada <= 0))
            throw RuleError(QStringLiteral("Resgate de fidelidade exige um cliente e um desconto válido."));

        Cents pago = 0;
        for (const PagamentoInput &pagamento : pagamentos) {
            // A negative entry would let the parts add up while the cash recorded is wrong.
            if (pagamento.valor < 0)
                throw RuleError(QStringLiteral("Valor de pagamento inválido."));
            pago = somaSaturada(pago, pagamento.valor);
        }
        if (pago != total)
            throw RuleError(QStringLiteral("O valor total pago (%1) não confere com o total da venda (%2).")
                                .arg(formatMoeda(pago), formatMoeda(total)));
        for (const PagamentoInput &pagamento : pagamentos) {
            if (pagamento.parcelas < 1 || pagamento.parcelas > PARCELAS_MAXIMAS)
                throw RuleError(QStringLiteral("O número de parcelas deve ficar entre 1 e %1.").arg(PARCELAS_MAXIMAS));
            if (pagamento.parcelas > 1 && formaDeCodigo(pagamento.forma_pagamento) != FormaPagamento::CartaoCredito)
                throw RuleError(QStringLiteral("Só o pagamento no crédito é parcelado."));
        }
        const ValeTrocaService vales;
        vales.conferirPagamentos(pagamentos);

        venda.caixa_id = caixaId;
        venda.abertura_id = abertura->id;
        venda.cliente_id = clienteId;
        venda.subtotal = subtotal;
        venda.desconto_total = desconto;
        venda.total_final = total;
        venda.operador = operador;
        // What was handed over paid what the store credits left to pay, which may be below
        // the total.
        Cents devido = total;
        for (const PagamentoInput &pagamento : pagamentos) {
            if (formaDeCodigo(pagamento.forma_pagamento) == FormaPagamento::ValeTroca)
                devido -= std::min(pagamento.valor, devido);
        }
        if (valorRecebido && *valorRecebido > devido)
            venda.valor_recebido = valorRecebido;
        for (const PagamentoInput &pagamento : pagamentos)
            venda.pagamentos.push_back(
                {pagamento.forma_pagamento, pagamento.valor, pagamento.parcelas, pagamento.codigoVale});
        if (resgate)
            venda.resgate = ResgateInput{*clienteId, resgate->tipo_plano, resgate->premio_tipo, resgate->premio_valor,
                                         fidelidadeAplicada};
        const qint64 vendaId = m_vendas.create(venda);
        vales.debitar(pagamentos, vendaId);
        return vendaId;
    });
}

PromocoesAtivas VendaService::promocoesAtivas() const
{
    PromocoesAtivas ativas;
    for (Promocao &promocao : m_promocoes.listAtivas())
        ativas.emplace(promocao.produto_id, std::move(promocao));
    return ativas;
}

std::vector<PedidoAto> VendaService::pedidosControlados(const VendaPreparada &venda, int limiteDescontoPct,
                                                        const PromocoesAtivas &promocoes)
{
    // The limit applies to the discount the cashier typed on each line and on the whole
    // sale, each against what it was taken from; amounts the sale refuses anyway are left
    // to its own checks. A line's promotion is worked out here from the stored ones, not
    // taken from the cart, so a typed discount cannot pass as a promotion.
    const auto acimaDoLimite = [&](Cents d, Cents base) { return descontoAcimaDoLimite(d, base, limiteDescontoPct); };
    std::vector<PedidoAto> pedidos;
    Cents subtotal = 0;
    Cents descontoItens = 0;
    for (const ItemCarrinhoVenda &item : venda.itens) {
        const Cents bruto = multiplicaSaturado(item.produto.preco_venda, item.quantidade);
        const auto promocao = promocoes.find(item.produto.id);
        const Cents descontoPromocao = promocao == promocoes.end()
                                           ? 0
                                           : calcularDescontoPromocao(item.produto, item.quantidade, &promocao->second);
        const Cents digitado = item.desconto - std::clamp<Cents>(descontoPromocao, 0, item.desconto);
        if (acimaDoLimite(digitado, bruto - descontoPromocao))
            pedidos.push_back(pedidoDescontoAcimaDoLimite(digitado, bruto - descontoPromocao, limiteDescontoPct));
        subtotal = somaSaturada(subtotal, bruto);
        descontoItens = somaSaturada(descontoItens, std::clamp<Cents>(item.desconto, 0, bruto));
    }
    const Cents aposItens = subtotal - descontoItens;
    const Cents baseManual = aposItens - std::clamp<Cents>(venda.descontoFidelidade, 0, aposItens);
    const Cents manual = std::clamp<Cents>(venda.descontoManual, 0, baseManual);
    if (acimaDoLimite(manual, baseManual))
        pedidos.push_back(pedidoDescontoAcimaDoLimite(manual, baseManual, limiteDescontoPct));
    if (!venda.itens.empty() && baseManual - manual == 0)
        pedidos.push_back(pedidoTotalZero(subtotal));
    return pedidos;
}

std::vector<PedidoAto> VendaService::pedidosPendentes(const VendaPreparada &venda) const
{
    const RegrasPermissao regras = lerRegrasPermissao();
    std::vector<PedidoAto> pendentes;
    for (PedidoAto &pedido : pedidosControlados(venda, regras.limiteDescontoPct, promocoesAtivas())) {
        if (!venda.solicitante.podeSozinho(pedido.ato, regras))
            pendentes.push_back(std::move(pedido));
    }
    return pendentes;
}

PedidoAto VendaService::pedidoCancelamento(qint64 vendaId, Cents total)
{
    return {Ato::cancelarVenda, QStringLiteral("Cancelar a venda #%1 (%2)").arg(vendaId).arg(formatMoeda(total)),
            total};
}

PedidoAto VendaService::pedidoDescontoAcimaDoLimite(Cents desconto, Cents base, int limitePct)
{
    return {Ato::descontoAcimaDoLimite,
            QStringLiteral("Desconto de %1 sobre %2 (acima do limite de %3 %)")
                .arg(formatMoeda(desconto), formatMoeda(base))
                .arg(limitePct),
            desconto};
}

PedidoAto VendaService::pedidoTotalZero(Cents subtotal)
{
    return {Ato::vendaTotalZero,
            QStringLiteral("Concluir uma venda de total R$ 0,00 (subtotal %1)").arg(formatMoeda(subtotal)), subtotal};
}

void VendaService::cancelarVenda(qint64 vendaId, const QString &motivo, const Solicitante &quem) const
{
    if (motivo.trimmed().size() < 5)
        throw RuleError(
            QStringLiteral("É necessário informar um motivo válido para o cancelamento (mínimo 5 caracteres)."));
    // The checks and the writes share one transaction: a second cancellation, or a closing
    // of the shift, from this or another process waits and then sees this one's outcome.
    emTransacao(getDb(), [&] {
        const std::optional<Venda> venda = m_vendas.getVendaById(vendaId);
        if (!venda)
            throw RuleError(QStringLiteral("Venda não encontrada."));
        if (venda->status == StatusVenda::cancelada)
            throw RuleError(QStringLiteral("Esta venda já está cancelada."));
        // Cancelling would give the returned units back to stock and the refund back to the
        // customer a second time.
        if (m_devolucoes.vendaTemDevolucoes(venda->id))
            throw RuleError(QStringLiteral("Esta venda já tem devoluções e não pode ser cancelada. Devolva o que "
                                           "resta dela pela troca/devolução."));
        const std::optional<AberturaCaixa> abertura = m_caixas.getAberturaPorId(venda->abertura_id);
        if (!abertura || abertura->status != StatusAbertura::aberto)
            throw RuleError(QStringLiteral("Não é possível cancelar: o caixa deste turno já foi fechado. Reabra o "
                                           "turno ou faça a devolução manualmente."));
        exigirPermissao(quem, pedidoCancelamento(venda->id, venda->total_final));
        m_vendas.cancelarVenda(*venda, motivo);
        ValeTrocaService().estornarUsos(venda->id);
    });
}

} // namespace pdv
