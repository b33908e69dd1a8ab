#include "core/services/LoadCupomData.h"

#include "core/Failure.h"
#include "core/text/ContaCents.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/VendaRepository.h"

namespace pdv {

namespace {

std::optional<CupomFidelidade> blocoFidelidade(const Venda &venda)
{
    if (!venda.cliente_id)
        return std::nullopt;
    const FidelidadeRepository fidelidade;
    const FidelidadeConfig config = fidelidade.getConfig();
    if (!config.ativo)
        return std::nullopt;
    const auto cliente = ClienteRepository().getById(*venda.cliente_id);
    const auto progresso = fidelidade.getProgresso(*venda.cliente_id, config);
    if (!cliente || !progresso)
        return std::nullopt;
    return CupomFidelidade{cliente->nome,   config.tipo,         progresso->atual,
                           progresso->meta, progresso->elegivel, fidelidade.houveResgateNaVenda(venda.id)};
}

} // namespace

CupomData loadCupomData(qint64 vendaId, const CabecalhoLoja &loja)
{
    const VendaRepository vendas;
    const auto venda = vendas.getVendaById(vendaId);
    if (!venda)
        throw RuleError(QStringLiteral("Venda #%1 não encontrada.").arg(vendaId));

    CupomData d;
    for (const ItemVendaComNome &item : vendas.getItensVendaComNome(vendaId))
        d.itens.push_back({item.nome, item.quantidade, item.preco_unitario, item.subtotal});
    for (const PagamentoVenda &p : vendas.getPagamentosVenda(vendaId))
        d.pagamentos.push_back({p.forma_pagamento, p.valor, p.parcelas});
    d.loja = loja;
    d.fidelidade = blocoFidelidade(*venda);

    d.venda.id = venda->id != 0 ? venda->id : vendaId;
    d.venda.data_hora = venda->data_hora;
    d.venda.subtotal = venda->subtotal;
    d.venda.desconto_total = venda->desconto_total;
    d.venda.total_final = venda->total_final;
    d.venda.valor_recebido = venda->valor_recebido;
    if (venda->valor_recebido)
        d.venda.troco = diferencaCents(*venda->valor_recebido, venda->total_final);
    return d;
}

} // namespace pdv
