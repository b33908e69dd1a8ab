/*
 * Turns a loyalty plan and a cart into progress figures, a reward in cents and the state of one
 * redemption. Redeeming takes the total from the cart lines, prices the reward against it and
 * remembers both; conferir later compares the current total with the remembered one and cancels on
 * a difference. Refusals leave as AvisoCheckout exceptions.
 */
#include "core/domain/PremioFidelidade.h"

#include "core/domain/AvisoCheckout.h"
#include "core/domain/ContaExata.h"

#include <algorithm>

namespace pdv {

ProgressoFidelidade calcularProgresso(const FidelidadeConfig &config, qint64 compras, Cents gasto)
{
    ProgressoFidelidade p;
    if (config.tipo == TipoPlano::compras)
        p.atual = compras;
    else
        p.atual = config.valor_por_selo > 0 ? std::max<Cents>(0, gasto) / config.valor_por_selo : 0;
    p.meta = config.meta;
    p.elegivel = p.atual >= p.meta;
    p.restante = std::max<qint64>(0, p.meta - p.atual);
    return p;
}

namespace {

const QString kTitulo = QStringLiteral("Fidelidade");

} // namespace

std::vector<ItemCarrinhoDetalhado> opcoesBrinde(const std::vector<ItemCarrinhoDetalhado> &itens,
                                                const FidelidadeConfig &config)
{
    std::vector<ItemCarrinhoDetalhado> opcoes;
    for (const ItemCarrinhoDetalhado &d : itens) {
        if (d.item.produto.preco_venda <= config.premio_valor)
            opcoes.push_back(d);
    }
    return opcoes;
}

Cents calcularPremio(const FidelidadeConfig &config, Cents totalCarrinho,
                     const std::vector<ItemCarrinhoDetalhado> &itens, std::optional<qint64> brindeProdutoId)
{
    if (totalCarrinho <= 0)
        throw AvisoCheckout(kTitulo, QStringLiteral("Adicione produtos antes de resgatar o prêmio."));
    Cents valor = 0;
    if (config.premio_tipo == TipoPremio::percentual) {
        valor = config.premio_valor > 0 ? proporcaoArredondada(totalCarrinho, quint64(config.premio_valor), 100) : 0;
    } else if (config.premio_tipo == TipoPremio::valor) {
        valor = std::min<Cents>(config.premio_valor, totalCarrinho);
    } else if (config.premio_tipo == TipoPremio::produto) {
        const std::vector<ItemCarrinhoDetalhado> opcoes = opcoesBrinde(itens, config);
        // With no product chosen nothing matches, so a missing choice and a product above the
        // ceiling end in the same refusal.
        const auto escolhido = std::find_if(opcoes.begin(), opcoes.end(), [&](const ItemCarrinhoDetalhado &d) {
            return brindeProdutoId && d.item.produto.id == *brindeProdutoId;
        });
        if (escolhido == opcoes.end())
            throw AvisoCheckout(kTitulo, QStringLiteral("Escolha qual produto (até o teto) será o brinde."));
        valor = std::min(escolhido->item.produto.preco_venda, totalCarrinho);
    }
    // Caps a percentage above 100; the other two kinds are already capped.
    valor = std::min(valor, totalCarrinho);
    // Also catches a fixed amount of zero or less, and a gift priced at zero.
    if (valor <= 0)
        throw AvisoCheckout(kTitulo, QStringLiteral("O prêmio não gerou desconto para esta venda."));
    return valor;
}

void ResgateCarrinho::resgatar(const FidelidadeConfig &config, const std::vector<ItemCarrinhoDetalhado> &itens,
                               std::optional<qint64> brindeProdutoId)
{
    const Cents total = cartTotals(itens).total;
    // May throw, so it runs before any member changes: a refused attempt leaves an earlier
    // redemption as it was.
    const Cents valor = calcularPremio(config, total, itens, brindeProdutoId);
    m_ativo = true;
    m_valor = valor;
    m_totalResgatado = total;
    m_brinde = config.premio_tipo == TipoPremio::produto ? brindeProdutoId : std::nullopt;
}

bool ResgateCarrinho::conferir(Cents totalCarrinho)
{
    if (!m_ativo || totalCarrinho == m_totalResgatado)
        return false;
    // Clears the remembered total too, so a second call with the same cart returns false.
    cancelar();
    return true;
}

void ResgateCarrinho::cancelar()
{
    m_ativo = false;
    m_valor = 0;
    m_totalResgatado = 0;
    m_brinde.reset();
}

std::optional<ResgateSolicitado> ResgateCarrinho::solicitacao(const FidelidadeConfig &config) const
{
    if (!m_ativo)
        return std::nullopt;
    // Built from the plan passed in now, since resgatar keeps no copy of it.
    return ResgateSolicitado{config.tipo, config.premio_tipo, config.premio_valor};
}

} // namespace pdv
