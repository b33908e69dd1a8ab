/*
 * Builds the three printable records (a sale's receipt, a return's receipt and a store credit's
 * slip) from stored rows. Each loader reads its main row first and throws RuleError when it is
 * absent, so the related reads run only for a record that exists. The store identity is not read
 * here: the caller passes it in and it is copied as given.
 */
#include "core/services/LoadCupomData.h"

#include "core/Failure.h"
#include "core/printing/CupomLayout.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/DevolucaoRepository.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/VendaRepository.h"
#include "core/text/ContaCents.h"

namespace pdv {

namespace {

// Nothing is returned, and the receipt has no loyalty block, when the sale has no customer, the
// club is inactive, or the customer or their progress is not found. The customer test comes first,
// so an anonymous sale costs no loyalty query.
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
    // The progress is the customer's current one, but the redemption flag is asked for this sale's
    // id.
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
    // Change is worked out only when a received amount was stored. devidoAlemDosVales takes the
    // whole record, so this must stay after the payments and totals are filled in. With 5000
    // received and 3200 due by that function, the change is 1800 cents.
    if (venda->valor_recebido)
        d.venda.troco = diferencaCents(*venda->valor_recebido, devidoAlemDosVales(d));
    return d;
}

CupomDevolucao loadCupomDevolucao(qint64 devolucaoId, const CabecalhoLoja &loja)
{
    const DevolucaoRepository devolucoes;
    const std::optional<Devolucao> devolucao = devolucoes.getById(devolucaoId);
    if (!devolucao)
        throw RuleError(QStringLiteral("Devolução #%1 não encontrada.").arg(devolucaoId));
    // The return's items carry only the id of the sale item, so product names are taken from the
    // lines of the original sale, keyed by that id.
    std::map<qint64, QString> nomes;
    for (const DevolucaoRepository::LinhaVenda &l : devolucoes.linhasDaVenda(devolucao->venda_id))
        nomes[l.item_venda_id] = l.nome;

    CupomDevolucao d;
    d.loja = loja;
    d.id = devolucao->id;
    d.venda_id = devolucao->venda_id;
    d.data_hora = devolucao->data_hora;
    // A sale item missing from the map gets an empty name through operator[], so its line keeps
    // its quantity and value.
    for (const ItemDevolucao &item : devolucoes.getItens(devolucaoId))
        d.itens.push_back({nomes[item.item_venda_id], item.quantidade, item.valor});
    d.valor_total = devolucao->valor_total;
    d.forma_reembolso = devolucao->forma_reembolso;
    d.valor_reembolso = devolucao->valor_reembolso;
    d.motivo = devolucao->motivo;
    d.operador = devolucao->operador.value_or(QString());
    if (const std::optional<ValeTroca> vale = ValeTrocaRepository().getByDevolucao(devolucaoId))
        d.codigoVale = vale->codigo;
    return d;
}

CupomValeTroca loadCupomValeTroca(const QString &codigo, const CabecalhoLoja &loja)
{
    // The code is normalised before the lookup, and the error message shows that same normalised
    // form rather than what was typed.
    const std::optional<ValeTroca> vale = ValeTrocaRepository().getByCodigo(normalizarCodigoVale(codigo));
    if (!vale)
        throw RuleError(QStringLiteral("Vale-troca %1 não encontrado.").arg(normalizarCodigoVale(codigo)));
    CupomValeTroca v;
    v.loja = loja;
    v.codigo = vale->codigo;
    v.valor = vale->valor;
    v.saldo = vale->saldo;
    v.validade = vale->validade;
    v.data_emissao = vale->data_emissao;
    if (vale->cliente_id) {
        if (const std::optional<Cliente> cliente = ClienteRepository().getById(*vale->cliente_id))
            v.clienteNome = cliente->nome;
    }
    // The return's id is kept even when its row is not found; only the sale's id then stays unset.
    if (vale->devolucao_id) {
        v.devolucao_id = vale->devolucao_id;
        if (const std::optional<Devolucao> devolucao = DevolucaoRepository().getById(*vale->devolucao_id))
            v.venda_id = devolucao->venda_id;
    }
    return v;
}

} // namespace pdv
