#pragma once

#include "core/domain/CalculoCarrinho.h"
#include "core/domain/Fidelidade.h"

#include <optional>
#include <vector>

namespace pdv {

// Progress from a count of purchases or an amount spent, as the plan counts it.
ProgressoFidelidade calcularProgresso(const FidelidadeConfig &config, qint64 compras, Cents gasto);

// The cart lines that can be the free product of a "produto" reward: unit price at or
// below the plan's ceiling.
std::vector<ItemCarrinhoDetalhado> opcoesBrinde(const std::vector<ItemCarrinhoDetalhado> &itens,
                                                const FidelidadeConfig &config);

// The reward's value on the cart total (after promotions and line discounts): a
// percentage of it, a fixed amount, or one unit of the chosen gift; never above the
// total. Refusals are AvisoCheckout ("Fidelidade"): empty cart, no gift chosen among the
// cart lines within the ceiling, or a reward worth nothing.
Cents calcularPremio(const FidelidadeConfig &config, Cents totalCarrinho,
                     const std::vector<ItemCarrinhoDetalhado> &itens, std::optional<qint64> brindeProdutoId);

// The sale screen's redemption: on while the cart total stays what it was when the
// reward was redeemed.
class ResgateCarrinho {
public:
    bool ativo() const { return m_ativo; }
    Cents valor() const { return m_ativo ? m_valor : 0; }
    std::optional<qint64> brinde() const { return m_brinde; }

    // Computes the reward (see calcularPremio) and turns the redemption on.
    void resgatar(const FidelidadeConfig &config, const std::vector<ItemCarrinhoDetalhado> &itens,
                  std::optional<qint64> brindeProdutoId);
    // Cancels the redemption when the cart total moved away from the redeemed one;
    // answers whether it did.
    bool conferir(Cents totalCarrinho);
    void cancelar();

    // The record the sale carries while the redemption is on.
    std::optional<ResgateSolicitado> solicitacao(const FidelidadeConfig &config) const;

private:
    bool m_ativo = false;
    Cents m_valor = 0;
    Cents m_totalResgatado = 0;
    std::optional<qint64> m_brinde;
};

} // namespace pdv
