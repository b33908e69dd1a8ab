#include "core/services/RelatorioPeriodo.h"

#include "core/repositories/DevolucaoRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/VendaRepository.h"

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
        r.formas.somar(t.forma_pagamento, t.total);
    for (const Venda &v : r.vendas) {
        if (v.status == StatusVenda::concluida) {
            r.faturamento += v.total_final;
            ++r.concluidas;
        }
    }
    const DevolucaoRepository devolucoes;
    r.devolucoes = devolucoes.getDevolucoesPorPeriodo(periodo.inicio, periodo.fim);
    for (const Devolucao &d : r.devolucoes)
        r.devolvido += d.valor_total;
    for (UnidadesDevolvidas &u : devolucoes.getUnidadesPorPeriodo(periodo.inicio, periodo.fim))
        r.unidadesDevolvidas[u.devolucao_id].push_back(std::move(u));
    r.estoqueBaixo = ProdutoRepository().countEstoqueBaixo();
    return r;
}

} // namespace pdv
