#pragma once

#include "core/domain/Devolucao.h"
#include "core/domain/Faturamento.h"
#include "core/domain/FormasPagamento.h"
#include "core/domain/Venda.h"
#include "core/text/DateText.h"

#include <map>
#include <vector>

namespace pdv {

// The reports of a period, as the reports screen shows them and pdvctl exports them.
struct RelatorioPeriodo {
    std::vector<Venda> vendas; // every sale of the period, cancelled ones included
    // What completed sales took by each method, and the cash refunds and card reversals
    // of the period's returns: the revenue (ComposicaoFaturamento).
    ComposicaoFaturamento faturamento;
    qint64 concluidas = 0;
    std::vector<Devolucao> devolucoes; // the returns made in the period, newest first
    Cents devolvido = 0;               // what those returns were worth, whatever the refund
    // What each of those returns brought back, by return id.
    std::map<qint64, std::vector<UnidadesDevolvidas>> unidadesDevolvidas;
    Cents faturamentoLiquido() const { return faturamento.liquido(); }
    qint64 estoqueBaixo = 0; // products at or below the low-stock limit, now
};

// The sales of a period, newest first. Blocking.
std::vector<Venda> vendasDoPeriodo(const IntervaloUtc &periodo);

// The returns made in a period, newest first. Blocking.
std::vector<Devolucao> devolucoesDoPeriodo(const IntervaloUtc &periodo);

// The whole report of a period. Five statements. Blocking.
RelatorioPeriodo lerRelatorioPeriodo(const IntervaloUtc &periodo);

} // namespace pdv
