#pragma once

#include "core/Money.h"
#include "core/domain/Caixa.h"
#include "core/domain/Faturamento.h"
#include "core/domain/FormasPagamento.h"

#include <optional>
#include <vector>

namespace pdv {

// The live summary of a register's open shift.
struct ResumoCaixa {
    AberturaCaixa abertura;
    std::vector<MovimentoCaixa> movimentos;
    Cents saldo_atual = 0;
    Cents total_vendas = 0;
    Cents total_sangrias = 0;
    Cents total_reforcos = 0;
    Cents total_devolucoes = 0; // cash paid back for returns, as a positive amount
    // Read only by CaixaService::getResumoCaixaComVales:
    Cents vales_emitidos = 0;   // store credits issued by the shift's returns
    Cents vales_resgatados = 0; // store credits taken as payment by the shift's sales
};

// The reconciliation of one shift.
struct ResumoSessao {
    AberturaCaixa abertura;
    Cents total_vendas_dinheiro = 0;
    Cents total_sangrias = 0;
    Cents total_reforcos = 0;
    Cents total_devolucoes_dinheiro = 0; // as a positive amount
    Cents saldo_esperado = 0;
    std::optional<Cents> diferenca;
    Cents vendas_brutas = 0; // the completed sales' totals (what the methods add up to)
    qint64 qtd_vendas = 0;
    TotaisPorForma pagamentos_por_forma; // vale_troca: the store credits redeemed
    Cents vales_emitidos = 0;            // store credits issued by the shift's returns
    Cents estornos = 0;                  // returns of the shift reversed on the card or PIX

    // The shift's revenue, by the one rule of the reports.
    ComposicaoFaturamento faturamento() const { return {pagamentos_por_forma, total_devolucoes_dinheiro, estornos}; }
};

} // namespace pdv
