#pragma once

#include "core/domain/CalculoCarrinho.h"
#include "core/domain/Fidelidade.h"
#include "core/domain/PagamentoCheckout.h"
#include "core/services/VendaService.h"

#include <optional>
#include <vector>

namespace pdv {

// What the sale screen holds when the operator confirms the payment step.
struct DadosCheckout {
    qint64 caixaId = 0;
    std::vector<ItemCarrinhoDetalhado> itens;
    std::optional<qint64> clienteId;
    std::optional<QString> operador;
    Cents descontoFidelidade = 0;
    Cents descontoSazonal = 0;
    // The plan as read, present while a reward is redeemed.
    std::optional<FidelidadeConfig> planoResgatado;
    bool dividido = false;
    std::vector<EntradaPagamento> entradas;   // split mode
    std::optional<QString> formaSelecionada; // single mode
    QString recebidoTexto;                   // single mode, cash
    // The store credits scanned, in order: they pay first, the methods above pay the rest.
    std::vector<ValeAplicado> vales;
    // The instalments of the credit-card part (1 to 12).
    int parcelasCredito = 1;
};

// Opening the payment step: the register must exist and have an open shift (the state is
// read again here). Refusals are AvisoCheckout: "Caixa" without a register, "Caixa
// fechado" without an open shift. Answers the open shift.
AberturaCaixa conferirCaixaParaPagamento(std::optional<qint64> caixaId, const CaixaRepository &caixas = {});

// The closing alert of a recorded sale. A print failure adds its message after two line
// breaks ("erro desconhecido" when the failure carried none).
QString mensagemVendaRegistrada(qint64 vendaId, const std::optional<QString> &falhaImpressao = std::nullopt);

// The alert of a refused or failed sale: the error's own text, or the fallback sentence.
QString mensagemFalhaVenda(const QString &mensagemDoErro);

// Runs the payment step's checks (AvisoCheckout on refusal) and builds the call. Store
// credits covering the whole total need no other method; amounts typed in the split
// entries then still have to add up (to nothing).
VendaPreparada prepararVenda(const DadosCheckout &dados);

} // namespace pdv
