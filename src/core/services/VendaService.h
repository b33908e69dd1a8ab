#pragma once

#include "core/domain/Fidelidade.h"
#include "core/domain/Venda.h"
#include "core/domain/VendaInput.h"
#include "core/repositories/CaixaRepository.h"
#include "core/repositories/VendaRepository.h"

#include <optional>
#include <vector>

namespace pdv {

// Records and cancels sales, checking every rule first. Refusals are RuleErrors with the
// sentence shown to the operator; database failures pass through as BareErrors.
class VendaService {
public:
    // Checks the open shift, the lines against their own stock snapshots, the discounts
    // (lines, then loyalty, then manual, each capped by what is left) and that the payments
    // add up to the total; then records everything in one transaction. Answers the sale id.
    qint64 realizarVenda(qint64 caixaId, const std::vector<ItemCarrinhoVenda> &itens,
                         const std::vector<PagamentoInput> &pagamentos, std::optional<qint64> clienteId,
                         const std::optional<QString> &operador, Cents descontoFidelidade = 0,
                         Cents descontoManual = 0, const std::optional<ResgateSolicitado> &resgate = std::nullopt,
                         std::optional<Cents> valorRecebido = std::nullopt) const;

    // Cancels a sale of a still open shift, with a reason of at least 5 characters.
    void cancelarVenda(qint64 vendaId, const QString &motivo) const;

private:
    VendaRepository m_vendas;
    CaixaRepository m_caixas;
};

} // namespace pdv
