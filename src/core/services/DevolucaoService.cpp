/*
 * Works out what can still come back from a sale and records a return with its refund. Both the
 * list shown beforehand and the return itself rest on linhas, which joins the sold lines with the
 * units already returned and the value paid. The return runs in one transaction: it reads the sale
 * afresh, merges the request, values the units, and checks the refund and the permissions. Then it
 * stores the return, and after it the cash movement or store credit that carries its id.
 */
#include "core/services/DevolucaoService.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/domain/ContaExata.h"
#include "core/domain/FormasPagamento.h"
#include "core/domain/ValorDevolucao.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/services/CaixaService.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

#include <QtCore/QDate>

#include <map>

namespace pdv {

namespace {

// Shared gate of linhasDevolviveis and devolver: past it the caller holds a plain Venda and need
// not test for a missing or cancelled one.
Venda vendaDevolvivel(const std::optional<Venda> &venda)
{
    if (!venda)
        throw RuleError(QStringLiteral("Venda não encontrada."));
    if (venda->status == StatusVenda::cancelada)
        throw RuleError(QStringLiteral("Esta venda foi cancelada: não há o que devolver."));
    return *venda;
}

// Needs the return's id, so it can be composed only once registrar has given one.
QString observacaoMovimento(qint64 devolucaoId, qint64 vendaId)
{
    return QStringLiteral("Devolução #%1 da venda #%2").arg(devolucaoId).arg(vendaId);
}

} // namespace

std::vector<LinhaDevolvivel> DevolucaoService::linhas(const Venda &venda) const
{
    const std::vector<DevolucaoRepository::LinhaVenda> daVenda = m_devolucoes.linhasDaVenda(venda.id);
    std::vector<LinhaVendida> vendidas;
    vendidas.reserve(daVenda.size());
    // vendidas keeps the order of daVenda, because the values come back by position: valores[i] is
    // read for daVenda[i] below.
    for (const DevolucaoRepository::LinhaVenda &l : daVenda)
        vendidas.push_back({l.quantidade, l.subtotal});
    // The final total goes in beside the subtotals, so a line is valued by what was paid for the
    // sale and not by its own subtotal alone.
    const std::vector<Cents> valores = valorPagoPorLinha(vendidas, venda.total_final);
    const std::map<qint64, qint64> devolvidas = m_devolucoes.devolvidasPorItem(venda.id);

    std::vector<LinhaDevolvivel> linhas;
    linhas.reserve(daVenda.size());
    for (size_t i = 0; i < daVenda.size(); ++i) {
        const DevolucaoRepository::LinhaVenda &l = daVenda[i];
        const auto it = devolvidas.find(l.item_venda_id);
        // A line without earlier returns has no entry in devolvidas and counts as 0 units
        // returned.
        linhas.push_back(
            {l.item_venda_id, l.produto_id, l.nome, l.quantidade, it == devolvidas.end() ? 0 : it->second, valores[i]});
    }
    return linhas;
}

std::vector<Venda> DevolucaoService::buscarVendas(const QString &termo, const std::optional<QDate> &dia) const
{
    // simplified() also collapses inner whitespace, so a text of spaces alone is empty and,
    // without a date, is refused below.
    const QString texto = termo.simplified();
    std::optional<IntervaloUtc> periodo;
    // An invalid date counts as no date. A valid one is both ends of the range, which gives that
    // single day.
    if (dia && dia->isValid())
        periodo = dateRangeToUtc(dateKey(*dia), dateKey(*dia));
    if (texto.isEmpty() && !periodo)
        throw RuleError(QStringLiteral("Digite o nome da cliente ou de um produto, ou escolha a data da venda."));
    return m_vendas.buscarVendas(texto, periodo ? std::optional(periodo->inicio) : std::nullopt,
                                 periodo ? std::optional(periodo->fim) : std::nullopt, LIMITE_BUSCA_VENDAS);
}

// Opens no transaction, so the answer may be out of date when the return is confirmed; devolver
// reads the lines again under its lock.
std::vector<LinhaDevolvivel> DevolucaoService::linhasDevolviveis(qint64 vendaId) const
{
    return linhas(vendaDevolvivel(m_vendas.getVendaById(vendaId)));
}

DevolucaoRegistrada DevolucaoService::devolver(const PedidoDevolucao &pedido) const
{
    const QString motivo = pedido.motivo.trimmed();
    // Counts the trimmed text, so "  ok  " has 2 characters and is refused, before a transaction
    // is opened.
    if (motivo.size() < 5)
        throw RuleError(
            QStringLiteral("É necessário informar um motivo válido para a devolução (mínimo 5 caracteres)."));

    // What is left of each line is read once the write lock is held: two returns of the
    // same line, from this or another process, cannot both see the units still there.
    return emTransacao(getDb(), [&] {
        // Checked again here because the sale may have been cancelled since the counter listed its
        // lines.
        const Venda venda = vendaDevolvivel(m_vendas.getVendaById(pedido.vendaId));
        const std::vector<LinhaDevolvivel> daVenda = linhas(venda);

        // Each sale line once, however the request spells it.
        std::map<qint64, ItemDevolucaoPedido> pedidos;
        for (const ItemDevolucaoPedido &item : pedido.itens) {
            // Refused before merging: otherwise 3 and -1 for the same line would pass as 2.
            if (item.quantidade < 0)
                throw RuleError(QStringLiteral("Quantidade inválida para devolução."));
            // Zeros are dropped, so a request made of zeros alone ends up empty and is refused
            // below.
            if (item.quantidade == 0)
                continue;
            // Entries for the same line share one slot: 1 and 2 units are checked as 3 against
            // what is left. The last of them decides volta_estoque for the whole sum.
            ItemDevolucaoPedido &junto = pedidos[item.item_venda_id];
            junto.item_venda_id = item.item_venda_id;
            // Saturates so that huge repeated quantities cannot wrap round to a small or negative
            // number that passes the check against restantes().
            junto.quantidade = somaSaturada(junto.quantidade, item.quantidade);
            junto.volta_estoque = item.volta_estoque;
        }
        if (pedidos.empty())
            throw RuleError(QStringLiteral("Informe ao menos uma unidade a devolver."));

        std::vector<ItemDevolucao> itens;
        Cents total = 0;
        for (const LinhaDevolvivel &linha : daVenda) {
            const auto it = pedidos.find(linha.item_venda_id);
            if (it == pedidos.end())
                continue;
            const ItemDevolucaoPedido &item = it->second;
            if (item.quantidade > linha.restantes()) {
                const QString nome =
                    linha.nome.isEmpty() ? QStringLiteral("item #%1").arg(linha.item_venda_id) : linha.nome;
                // The name goes in last: chained arg calls scan the text again, so a "%2" inside a
                // product name would otherwise be taken for a marker.
                throw RuleError(linha.restantes() == 0
                                    ? QStringLiteral("Todas as unidades de %1 já foram devolvidas.").arg(nome)
                                    : QStringLiteral("Só restam %1 unidade(s) de %2 para devolver.")
                                          .arg(linha.restantes())
                                          .arg(nome));
            }
            // 1000 cents paid for 3 units have no equal share in whole cents, so the units already
            // returned go in along with the quantity asked for.
            const Cents valor = valorDasUnidades(linha.valorLinha, linha.vendidas, linha.devolvidas, item.quantidade);
            itens.push_back({0, 0, linha.item_venda_id, linha.produto_id, item.quantidade, valor, item.volta_estoque});
            total += valor;
            pedidos.erase(it);
        }
        // Matched entries were erased in the loop, so whatever remains names a line of another
        // sale or none at all.
        if (!pedidos.empty())
            throw RuleError(QStringLiteral("O item #%1 não é desta venda.").arg(pedidos.begin()->first));

        // An explicit 0 is kept, not replaced by the total: the return is recorded and neither
        // cash nor store credit follows.
        const Cents reembolso = pedido.valorReembolso.value_or(total);
        if (reembolso < 0)
            throw RuleError(QStringLiteral("Valor de reembolso inválido."));
        if (reembolso > total)
            throw RuleError(
                QStringLiteral("O reembolso (%1) não pode passar do valor pago pelas peças devolvidas (%2).")
                    .arg(formatMoeda(reembolso), formatMoeda(total)));

        // Asked for the amount actually refunded, which may be below the total, and only after
        // that amount has passed its limits.
        exigirPermissao(pedido.solicitante, pedidoDevolucao(venda.id, reembolso));

        // Looked up for all forms of refund, since an open shift is noted on the return too; its
        // absence stops just a cash refund above zero.
        const std::optional<AberturaCaixa> turno = m_caixas.getAberturaAtiva(pedido.caixaId);
        if (pedido.forma == FormaReembolso::Dinheiro && reembolso > 0) {
            if (!turno)
                throw RuleError(QStringLiteral("Não há turno de caixa aberto para devolver em dinheiro. Abra o caixa "
                                               "ou devolva em vale-troca."));
            // Cash goes back up to the cash the sale took in (less the cash already given
            // back for it); beyond that, as for a sale paid by card or PIX, only with an
            // administrator.
            Cents dinheiroDaVenda = 0;
            for (const PagamentoVenda &p : m_vendas.getPagamentosVenda(venda.id)) {
                if (formaDeCodigo(p.forma_pagamento) == FormaPagamento::Dinheiro)
                    dinheiroDaVenda += p.valor;
            }
            // This return is not stored yet, so the list holds earlier ones alone. Example: 3000
            // cents received in cash less 1000 given back leaves 2000; a refund of 2000 needs no
            // further permission here, 2001 does.
            for (const Devolucao &anterior : m_devolucoes.getDevolucoesDaVenda(venda.id)) {
                if (reembolsoDeCodigo(anterior.forma_reembolso) == FormaReembolso::Dinheiro)
                    dinheiroDaVenda -= anterior.valor_reembolso;
            }
            if (reembolso > dinheiroDaVenda)
                exigirPermissao(pedido.solicitante, pedidoDinheiroSemDinheiro(venda.id, reembolso));
            const std::optional<ResumoCaixa> resumo = CaixaService().getResumoCaixa(pedido.caixaId);
            if (resumo && reembolso > resumo->saldo_atual) {
                // Two steps: the first attempt is refused with the figures, and the repeated one,
                // with acimaDoSaldo set, goes on to the permission.
                if (!pedido.acimaDoSaldo)
                    throw RuleError(mensagemAcimaDoSaldo(reembolso, resumo->saldo_atual));
                exigirPermissao(pedido.solicitante, pedidoAcimaDoSaldo(reembolso, resumo->saldo_atual));
            }
        }

        Devolucao devolucao;
        devolucao.venda_id = venda.id;
        if (turno) {
            devolucao.caixa_id = turno->caixa_id;
            devolucao.abertura_id = turno->id;
        }
        devolucao.motivo = motivo;
        devolucao.valor_total = total;
        devolucao.forma_reembolso = codigoReembolso(pedido.forma);
        devolucao.valor_reembolso = reembolso;
        devolucao.operador = pedido.solicitante.usuario.nome;
        // Comes before the payment because the cash movement and the store credit both refer to
        // this id.
        const qint64 id = m_devolucoes.registrar(devolucao, itens);

        DevolucaoRegistrada registrada{id, total, reembolso, std::nullopt};
        registrada.forma = pedido.forma;
        // The test of cliente_id guards the dereference; a sale without a customer gives false.
        registrada.premioJaResgatado =
            venda.cliente_id && FidelidadeRepository().houveResgateDesde(*venda.cliente_id, venda.data_hora);
        // turno can be dereferenced here: the same two conditions above have already refused a
        // missing shift.
        if (reembolso > 0 && pedido.forma == FormaReembolso::Dinheiro) {
            NovoMovimento movimento;
            movimento.caixa_id = turno->caixa_id;
            movimento.abertura_id = turno->id;
            movimento.tipo = TipoMovimento::devolucao;
            // Negative because the money leaves the drawer: a refund of 5000 cents is entered as
            // -5000.
            movimento.valor = -reembolso;
            movimento.usuario = pedido.solicitante.usuario.nome;
            movimento.observacao = observacaoMovimento(id, venda.id);
            m_caixas.registrarMovimento(movimento);
        } else if (reembolso > 0 && pedido.forma == FormaReembolso::ValeTroca) {
            ValeTroca vale;
            // Draws again while the code belongs to a stored credit. Check and insert share the
            // transaction, so no other writer can take the code in between.
            do {
                vale.codigo = novoCodigoVale();
            } while (m_vales.getByCodigo(vale.codigo));
            vale.valor = reembolso;
            vale.saldo = reembolso;
            vale.cliente_id = venda.cliente_id;
            vale.devolucao_id = id;
            // Lasts at least one day: 0 or a negative number of days gives tomorrow's date.
            vale.validade = QDate::currentDate().addDays(std::max(1, pedido.validadeValeDias)).toString(Qt::ISODate);
            vale.id = m_vales.create(vale);
            registrada.vale = m_vales.getByCodigo(vale.codigo);
        }
        return registrada;
    });
}

QString mensagemPremioJaResgatado()
{
    return QStringLiteral("O prêmio de fidelidade já resgatado por este cliente continua valendo: a devolução não o "
                          "desfaz.");
}

PedidoAto DevolucaoService::pedidoDevolucao(qint64 vendaId, Cents valor)
{
    return {Ato::devolverVenda, QStringLiteral("Devolução da venda #%1 (%2)").arg(vendaId).arg(formatMoeda(valor)),
            valor};
}

PedidoAto DevolucaoService::pedidoDinheiroSemDinheiro(qint64 vendaId, Cents valor)
{
    return {Ato::devolucaoEmDinheiroSemDinheiro,
            QStringLiteral("Devolver %1 em dinheiro da venda #%2, acima do que ela recebeu em dinheiro")
                .arg(formatMoeda(valor))
                .arg(vendaId),
            valor};
}

PedidoAto DevolucaoService::pedidoAcimaDoSaldo(Cents valor, Cents saldo)
{
    // Shares the act of a withdrawal above the balance. The value is the whole refund, not the
    // part that exceeds the cash.
    return {Ato::sangriaAcimaDoSaldo,
            QStringLiteral("Devolução em dinheiro de %1 com %2 em caixa").arg(formatMoeda(valor), formatMoeda(saldo)),
            valor};
}

QString DevolucaoService::mensagemAcimaDoSaldo(Cents valor, Cents saldo)
{
    return QStringLiteral("A devolução em dinheiro (%1) é maior que o saldo em caixa (%2).")
        .arg(formatMoeda(valor), formatMoeda(saldo));
}

} // namespace pdv
