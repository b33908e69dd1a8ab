/*
 * Works out a sale's amounts in stages, each taking the result of the one before. Cart lines are
 * first detailed with their promotion and typed discount, then summed into cart totals, from which
 * the loyalty reward and the seasonal discount are taken. The functions keep no state, so a
 * changed cart has to be run through the stages again.
 */
#include "core/domain/CalculoCarrinho.h"

#include "core/domain/ContaExata.h"
#include "core/domain/PrecoPromocao.h"

#include <algorithm>

namespace pdv {

ItemCarrinhoDetalhado detalharItem(const ItemCarrinho &item, const PromocoesAtivas &promocoes)
{
    ItemCarrinhoDetalhado d;
    d.item = item;
    if (const auto it = promocoes.find(item.produto.id); it != promocoes.end())
        d.promo = it->second;
    d.descontoPromo = calcularDescontoPromocao(item.produto, item.quantidade, d.promo);
    d.subtotalBruto = multiplicaSaturado(item.produto.preco_venda, item.quantidade);
    // Needs the two amounts above: with 1000 gross and 200 off by promotion, the typed discount is
    // worked out on 800.
    d.descontoManual = calcularDescontoManual(item.descontoModo, item.descontoInput, d.subtotalBruto - d.descontoPromo);
    d.descontoTotal = d.descontoPromo + d.descontoManual;
    // The floor applies to the net amount alone; descontoTotal keeps its full value.
    d.subtotalLiquido = std::max<Cents>(0, d.subtotalBruto - d.descontoTotal);
    return d;
}

std::vector<ItemCarrinhoDetalhado> detalharCarrinho(const std::vector<ItemCarrinho> &itens,
                                                    const PromocoesAtivas &promocoes)
{
    std::vector<ItemCarrinhoDetalhado> detalhados;
    detalhados.reserve(itens.size());
    for (const ItemCarrinho &item : itens)
        detalhados.push_back(detalharItem(item, promocoes));
    return detalhados;
}

TotaisCarrinho cartTotals(const std::vector<ItemCarrinhoDetalhado> &itens)
{
    TotaisCarrinho t;
    for (const ItemCarrinhoDetalhado &d : itens) {
        t.subtotal = somaSaturada(t.subtotal, d.subtotalBruto);
        t.desconto = somaSaturada(t.desconto, d.descontoTotal);
    }
    // Derived from the two sums, not from the lines' net amounts: 1500 gross with 280 off gives
    // 1220.
    t.total = t.subtotal - t.desconto;
    return t;
}

TotaisVenda calcularTotaisVenda(const TotaisCarrinho &carrinho, Cents descontoFidelidade, DescontoModo modoSazonal,
                                const QString &textoSazonal)
{
    TotaisVenda t;
    t.carrinho = carrinho;
    t.descontoFidelidade = descontoFidelidade;
    t.descontoSazonal = calcularDescontoManual(modoSazonal, textoSazonal, carrinho.total - descontoFidelidade);
    // A cart of 1220 with a reward of 220 and a seasonal discount of 100 leaves 900; a reward
    // above the cart's total leaves 0, not a negative amount.
    t.totalAPagar = std::max<Cents>(0, carrinho.total - descontoFidelidade - t.descontoSazonal);
    return t;
}

std::vector<ItemCarrinhoVenda> itensParaVenda(const std::vector<ItemCarrinhoDetalhado> &itens)
{
    std::vector<ItemCarrinhoVenda> venda;
    venda.reserve(itens.size());
    // Promotion and typed discount travel as one figure per line.
    for (const ItemCarrinhoDetalhado &d : itens)
        venda.push_back({d.item.produto, d.item.quantidade, d.descontoTotal});
    return venda;
}

} // namespace pdv
