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
};

// The arguments of realizarVenda, in its order.
struct VendaPreparada {
    qint64 caixaId = 0;
    std::vector<ItemCarrinhoVenda> itens;
    std::vector<PagamentoInput> pagamentos;
    std::optional<qint64> clienteId;
    std::optional<QString> operador;
    Cents descontoFidelidade = 0;
    Cents descontoManual = 0;
    std::optional<ResgateSolicitado> resgate;
    std::optional<Cents> valorRecebido;
};

// Runs the payment step's checks (AvisoCheckout on refusal) and builds the call.
VendaPreparada prepararVenda(const DadosCheckout &dados);

// Sends a prepared sale to realizarVenda and answers the new sale's id.
qint64 enviarVenda(const VendaService &servico, const VendaPreparada &venda);

} // namespace pdv
