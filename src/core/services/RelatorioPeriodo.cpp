/*
 * Gathers a period's sales, returns and revenue into one report. Totals by payment method come
 * from a query of their own, not from the listed sales, while the returns' amounts are added up
 * here row by row.
 */
#include "core/services/RelatorioPeriodo.h"

#include "core/repositories/DevolucaoRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/VendaRepository.h"

#include <algorithm>

namespace pdv {

std::vector<Venda> vendasDoPeriodo(const IntervaloUtc &periodo)
{
    return VendaRepository().getVendasPorPeriodo(periodo.inicio, periodo.fim);
}

std::vector<Devolucao> devolucoesDoPeriodo(const IntervaloUtc &periodo)
{
    return DevolucaoRepository().getDevolucoesPorPeriodo(periodo.inicio, periodo.fim);
}

RelatorioPeriodo lerRelatorioPeriodo(const IntervaloUtc &periodo)
{
    const VendaRepository vendas;
    RelatorioPeriodo r;
    r.vendas = vendas.getVendasPorPeriodo(periodo.inicio, periodo.fim);
    for (const TotalPorFormaPagamento &t : vendas.getTotaisPorFormaPagamento(periodo.inicio, periodo.fim))
        r.faturamento.formas.somar(t.forma_pagamento, t.total);
    // The list holds cancelled sales too, so three sales with one cancelled count as 2.
    r.concluidas = std::count_if(r.vendas.begin(), r.vendas.end(),
                                 [](const Venda &v) { return v.status == StatusVenda::concluida; });
    const DevolucaoRepository devolucoes;
    r.devolucoes = devolucoes.getDevolucoesPorPeriodo(periodo.inicio, periodo.fim);
    for (const Devolucao &d : r.devolucoes) {
        // Worth and refund are summed apart: a return worth 5000 with 3000 refunded in cash adds
        // 5000 to devolvido and 3000 to devolucoesDinheiro. Other refund forms, or a code that
        // yields none, add only to devolvido.
        r.devolvido += d.valor_total;
        const std::optional<FormaReembolso> forma = reembolsoDeCodigo(d.forma_reembolso);
        if (forma == FormaReembolso::Dinheiro)
            r.faturamento.devolucoesDinheiro += d.valor_reembolso;
        else if (forma == FormaReembolso::Estorno)
            r.faturamento.estornos += d.valor_reembolso;
    }
    // operator[] creates a return's group at its first row, so a return without rows here has no
    // entry in the map.
    for (UnidadesDevolvidas &u : devolucoes.getUnidadesPorPeriodo(periodo.inicio, periodo.fim))
        r.unidadesDevolvidas[u.devolucao_id].push_back(std::move(u));
    r.estoqueBaixo = ProdutoRepository().countEstoqueBaixo();
    return r;
}

} // namespace pdv
