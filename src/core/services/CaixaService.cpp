/*
 * Records the cash movements of a register's shift and works out from them the cash its drawer
 * should hold. Writes look up the open shift and check amount, permission and balance inside
 * emTransacao before the repository is called, and a broken rule leaves as a RuleError.
 * Withdrawals, top-ups and reversals all end in registrarMovimento, which sets the sign of the
 * stored value. The balance itself is not kept in a field: getResumoCaixa adds it up from the open
 * shift's movements, and resumirSessoes does the same from grouped totals for many shifts, so both
 * formulas must change together.
 */
#include "core/services/CaixaService.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/domain/ContagemGaveta.h"
#include "core/domain/Devolucao.h"
#include "core/text/MoneyText.h"

#include <QtCore/QHash>

#include <algorithm>

namespace pdv {

namespace {

// One shift's sums by movement type, with the sign they come with from the repository;
// resumirSessoes drops the sign of withdrawals and refunds when it builds the summary. A type
// without movements stays at 0.
struct TotaisMovimento {
    Cents venda = 0;
    Cents cancelamento = 0;
    Cents reforco = 0;
    Cents sangria = 0;
    Cents devolucao = 0;
};

// notaDeEstorno writes this text and motivoSemEstorno recognises a reversal by it. Changing the
// wording would leave the reversals already stored unrecognised, so they and the movements they
// undid could be reversed again.
QString prefixoEstorno()
{
    return QStringLiteral("Estorno do movimento #");
}

Cents valorAbsoluto(Cents v)
{
    return v < 0 ? -v : v;
}

} // namespace

qint64 CaixaService::abrirCaixa(qint64 caixaId, Cents valorAbertura, const std::optional<QString> &observacao,
                                const std::optional<QString> &abertoPor) const
{
    // Each check runs in the transaction of the write it guards: two openings, from this
    // process or another, can never both see the register closed.
    return emTransacao(getDb(), [&] {
        if (m_caixas.getAberturaAtiva(caixaId))
            throw RuleError(QStringLiteral("Este caixa já está aberto."));
        // Zero is accepted, so a shift can start with an empty drawer.
        if (valorAbertura < 0)
            throw RuleError(QStringLiteral("O valor de abertura não pode ser negativo."));
        return m_caixas.abrirCaixa(caixaId, valorAbertura, observacao, abertoPor);
    });
}

void CaixaService::fecharCaixa(qint64 caixaId, Cents valorFechamento, const std::optional<QString> &fechadoPor,
                               const QString &motivoDiferenca) const
{
    emTransacao(getDb(), [&] {
        // The expected cash is added up again here instead of being taken from the caller, so the
        // count is compared with the movements the shift has at the moment it closes.
        const std::optional<ResumoCaixa> resumo = getResumoCaixa(caixaId);
        if (!resumo)
            throw RuleError(QStringLiteral("Este caixa não está aberto."));
        if (valorFechamento < 0)
            throw RuleError(QStringLiteral("O valor de fechamento não pode ser negativo."));
        // Negative is a shortage, positive a surplus: 64000 counted against 65200 expected gives
        // -1200, which mensagemSemMotivo words as "falta".
        const Cents diferenca = valorFechamento - resumo->saldo_atual;
        // simplified() trims and collapses white space, so a reason made of blanks counts as none.
        const QString motivo = motivoDiferenca.simplified();
        if (pedeMotivoDiferenca(diferenca) && motivo.isEmpty())
            throw RuleError(mensagemSemMotivo(diferenca));
        // A reason typed for a count that matches exactly is dropped, since there is no difference
        // for it to explain.
        m_caixas.fecharCaixa(resumo->abertura.id, valorFechamento, fechadoPor,
                             motivo.isEmpty() || diferenca == 0 ? std::nullopt : std::optional<QString>(motivo));
    });
}

// The sign only picks the word; the amount is shown without it.
QString CaixaService::mensagemSemMotivo(Cents diferenca)
{
    return QStringLiteral("Informe o motivo da %1 de %2 (acima de %3).")
        .arg(diferenca < 0 ? QStringLiteral("falta") : QStringLiteral("sobra"), formatMoeda(valorAbsoluto(diferenca)),
             formatMoeda(TOLERANCIA_DIFERENCA_CAIXA));
}

qint64 CaixaService::registrarSangria(qint64 caixaId, Cents valor, const std::optional<QString> &observacao,
                                      const Solicitante &quem, bool acimaDoSaldo) const
{
    return emTransacao(getDb(), [&] {
        // A zero or negative amount skips the permission and balance checks and is refused by
        // registrarMovimento, so the user is told about the amount and not about a missing right.
        if (valor > 0) {
            exigirPermissao(quem, pedidoSangria(valor));
            conferirSaida(caixaId, valor, quem, acimaDoSaldo);
        }
        return registrarMovimento(caixaId, TipoMovimento::sangria, valor, observacao, quem.usuario.nome);
    });
}

qint64 CaixaService::estornarMovimento(qint64 caixaId, qint64 movimentoId, const Solicitante &quem,
                                       bool acimaDoSaldo) const
{
    return emTransacao(getDb(), [&] {
        const std::optional<AberturaCaixa> aberta = m_caixas.getAberturaAtiva(caixaId);
        if (!aberta)
            throw RuleError(QStringLiteral("Caixa fechado."));
        // Only the open shift's movements are loaded, so an id from an earlier shift is not found.
        // The same list then shows whether the target was already reversed.
        const std::vector<MovimentoCaixa> movimentos = m_caixas.getMovimentos(aberta->id);
        const auto alvo = std::find_if(movimentos.begin(), movimentos.end(),
                                       [&](const MovimentoCaixa &m) { return m.id == movimentoId; });
        if (alvo == movimentos.end())
            throw RuleError(QStringLiteral("Só se estorna um movimento do turno aberto."));
        if (const QString motivo = motivoSemEstorno(*alvo, movimentos); !motivo.isEmpty())
            throw RuleError(motivo);
        const QString nota = notaDeEstorno(movimentoId);
        // A withdrawal is stored negative, while registrarMovimento refuses anything not above
        // zero and sets the sign itself, so the amount is passed without its sign.
        const Cents valor = valorAbsoluto(alvo->valor);
        exigirPermissao(quem, pedidoEstorno(movimentoId, valor));
        // Undoing a top-up takes cash out, so only that direction is checked against the balance.
        // A top-up of 5000 is undone by a withdrawal stored as -5000; a withdrawal stored as -3000
        // is undone by a top-up of 3000.
        const bool tiraDinheiro = alvo->tipo == TipoMovimento::reforco;
        if (tiraDinheiro)
            conferirSaida(caixaId, valor, quem, acimaDoSaldo);
        return registrarMovimento(caixaId, tiraDinheiro ? TipoMovimento::sangria : TipoMovimento::reforco, valor, nota,
                                  quem.usuario.nome);
    });
}

QString CaixaService::motivoSemEstorno(const MovimentoCaixa &movimento, const std::vector<MovimentoCaixa> &doTurno)
{
    if (movimento.tipo != TipoMovimento::sangria && movimento.tipo != TipoMovimento::reforco)
        return QStringLiteral("Só se estornam sangrias e reforços.");
    // A movement without a note reads as an empty text, which does not start with the prefix, so
    // it is not taken for a reversal.
    if (movimento.observacao.value_or(QString()).startsWith(prefixoEstorno()))
        return QStringLiteral("Um estorno não pode ser estornado.");
    const QString nota = notaDeEstorno(movimento.id);
    // The entire note must be equal, not just its beginning: otherwise the reversal of #12 would
    // also count as one of #1.
    if (std::any_of(doTurno.begin(), doTurno.end(), [&](const MovimentoCaixa &m) { return m.observacao == nota; }))
        return QStringLiteral("O movimento #%1 já foi estornado.").arg(movimento.id);
    return {};
}

bool CaixaService::estornavel(const MovimentoCaixa &movimento, const std::vector<MovimentoCaixa> &doTurno)
{
    return motivoSemEstorno(movimento, doTurno).isEmpty();
}

void CaixaService::conferirSaida(qint64 caixaId, Cents saida, const Solicitante &quem, bool acimaDoSaldo) const
{
    const std::optional<ResumoCaixa> resumo = getResumoCaixa(caixaId);
    // A closed register passes silently here because registrarMovimento, which callers run next,
    // refuses it. Taking out exactly the balance is allowed and leaves the drawer at zero.
    if (!resumo || saida <= resumo->saldo_atual)
        return;
    if (!acimaDoSaldo)
        throw RuleError(mensagemAcimaDoSaldo(saida, resumo->saldo_atual));
    // Confirming is not enough by itself: this asks for a second act, on top of the one the caller
    // has already asked for.
    exigirPermissao(quem, pedidoSangriaAcimaDoSaldo(saida, resumo->saldo_atual));
}

PedidoAto CaixaService::pedidoSangria(Cents valor)
{
    return {Ato::sangria, QStringLiteral("Sangria de %1").arg(formatMoeda(valor)), valor};
}

PedidoAto CaixaService::pedidoSangriaAcimaDoSaldo(Cents valor, Cents saldo)
{
    return {Ato::sangriaAcimaDoSaldo,
            QStringLiteral("Sangria de %1 com %2 em caixa").arg(formatMoeda(valor), formatMoeda(saldo)), valor};
}

PedidoAto CaixaService::pedidoReforco(Cents valor)
{
    // Top-ups and reversals have no act of their own: they ask for Ato::sangria, and only the
    // description tells them apart from a withdrawal.
    return {Ato::sangria, QStringLiteral("Reforço de %1").arg(formatMoeda(valor)), valor};
}

PedidoAto CaixaService::pedidoEstorno(qint64 movimentoId, Cents valor)
{
    return {Ato::sangria, QStringLiteral("Estornar o movimento #%1 (%2)").arg(movimentoId).arg(formatMoeda(valor)),
            valor};
}

QString CaixaService::mensagemAcimaDoSaldo(Cents valor, Cents saldo)
{
    return QStringLiteral("A sangria (%1) é maior que o saldo em caixa (%2).")
        .arg(formatMoeda(valor), formatMoeda(saldo));
}

QString CaixaService::notaDeEstorno(qint64 movimentoId)
{
    return prefixoEstorno() + QString::number(movimentoId);
}

qint64 CaixaService::registrarReforco(qint64 caixaId, Cents valor, const std::optional<QString> &observacao,
                                      const Solicitante &quem) const
{
    return emTransacao(getDb(), [&] {
        if (valor > 0)
            exigirPermissao(quem, pedidoReforco(valor));
        return registrarMovimento(caixaId, TipoMovimento::reforco, valor, observacao, quem.usuario.nome);
    });
}

// Callers pass positive amounts whatever the type. The shift is looked up here again, so the
// movement is tied to the one open in this transaction and a closed register is refused even when
// the caller did not check.
qint64 CaixaService::registrarMovimento(qint64 caixaId, const QString &tipo, Cents valor,
                                        const std::optional<QString> &observacao,
                                        const std::optional<QString> &usuario) const
{
    return emTransacao(getDb(), [&] {
        const std::optional<AberturaCaixa> aberta = m_caixas.getAberturaAtiva(caixaId);
        if (!aberta)
            throw RuleError(QStringLiteral("Caixa fechado."));
        if (valor <= 0)
            throw RuleError(QStringLiteral("Valor deve ser positivo."));
        NovoMovimento movimento;
        movimento.caixa_id = caixaId;
        movimento.abertura_id = aberta->id;
        movimento.tipo = tipo;
        // Only a withdrawal is turned negative: 3000 is stored as -3000 for a sangria and as 3000
        // for a reforco. The summaries rely on this when they take the absolute value of
        // withdrawals.
        movimento.valor = tipo == TipoMovimento::sangria ? -valor : valor;
        movimento.usuario = usuario;
        movimento.observacao = observacao;
        return m_caixas.registrarMovimento(movimento);
    });
}

std::optional<ResumoCaixa> CaixaService::getResumoCaixa(qint64 caixaId) const
{
    const std::optional<AberturaCaixa> aberta = m_caixas.getAberturaAtiva(caixaId);
    if (!aberta)
        return std::nullopt;
    ResumoCaixa resumo;
    resumo.abertura = *aberta;
    resumo.movimentos = m_caixas.getMovimentos(aberta->id);
    for (const MovimentoCaixa &m : resumo.movimentos) {
        // Cancellations are added with their stored sign, so a sale of 5000 and a cancellation of
        // -2000 leave 3000.
        if (m.tipo == TipoMovimento::venda || m.tipo == TipoMovimento::cancelamento)
            resumo.total_vendas += m.valor;
        else if (m.tipo == TipoMovimento::sangria)
            resumo.total_sangrias += valorAbsoluto(m.valor);
        else if (m.tipo == TipoMovimento::reforco)
            resumo.total_reforcos += m.valor;
        else if (m.tipo == TipoMovimento::devolucao)
            resumo.total_devolucoes += valorAbsoluto(m.valor);
    }
    // Withdrawals and refunds were made positive above, so they are subtracted here. Opening with
    // 10000, then sales of 5000, top-ups of 2000, withdrawals of 3000 and refunds of 1000 give
    // 13000.
    resumo.saldo_atual = aberta->valor_abertura + resumo.total_vendas + resumo.total_reforcos - resumo.total_sangrias -
                         resumo.total_devolucoes;
    return resumo;
}

std::optional<ResumoCaixa> CaixaService::getResumoCaixaComVales(qint64 caixaId) const
{
    std::optional<ResumoCaixa> resumo = getResumoCaixa(caixaId);
    if (!resumo)
        return resumo;
    // The repository's per-shift queries take a list of ids, so the open shift goes in as a list
    // of one.
    const std::vector<qint64> turno{resumo->abertura.id};
    for (const ValesEmitidosAbertura &v : m_caixas.getValesEmitidosPorAbertura(turno))
        resumo->vales_emitidos += v.total.value_or(0);
    TotaisPorForma formas;
    for (const PagamentoFormaAbertura &p : m_caixas.getPagamentosPorFormaPorAbertura(turno))
        formas.somar(p.forma_pagamento, p.total.value_or(0));
    // Of the totals by payment form, only the credits taken as payment are kept here; neither
    // credit figure changes saldo_atual.
    resumo->vales_resgatados = formas.vale_troca;
    return resumo;
}

std::vector<ResumoSessao> CaixaService::getHistorico(qint64 caixaId, const std::optional<QString> &inicio,
                                                     const std::optional<QString> &fim) const
{
    return resumirSessoes(m_caixas.getAberturas(caixaId, inicio, fim));
}

std::optional<ResumoSessao> CaixaService::getSessao(qint64 aberturaId) const
{
    const std::optional<AberturaCaixa> abertura = m_caixas.getAberturaPorId(aberturaId);
    if (!abertura)
        return std::nullopt;
    // resumirSessoes gives one summary for each opening it receives, so at(0) exists.
    return resumirSessoes({*abertura}).at(0);
}

// Runs each grouped query once for all the ids and joins the results in memory by shift id, which
// keeps the number of statements fixed. The summaries come out in the order of `aberturas`.
std::vector<ResumoSessao> CaixaService::resumirSessoes(const std::vector<AberturaCaixa> &aberturas) const
{
    // Returns before any query, so none is run with an empty list of ids.
    if (aberturas.empty())
        return {};
    std::vector<qint64> ids;
    ids.reserve(aberturas.size());
    for (const AberturaCaixa &a : aberturas)
        ids.push_back(a.id);

    QHash<qint64, TotaisMovimento> movimentos;
    // The totals are assigned, not added up, so this relies on one row per shift and type: a
    // second row would replace the first.
    for (const MovimentoAgregado &m : m_caixas.getMovimentosAgregados(ids)) {
        TotaisMovimento &t = movimentos[m.abertura_id];
        const Cents total = m.total.value_or(0);
        if (m.tipo == TipoMovimento::venda)
            t.venda = total;
        else if (m.tipo == TipoMovimento::cancelamento)
            t.cancelamento = total;
        else if (m.tipo == TipoMovimento::reforco)
            t.reforco = total;
        else if (m.tipo == TipoMovimento::sangria)
            t.sangria = total;
        else if (m.tipo == TipoMovimento::devolucao)
            t.devolucao = total;
    }
    QHash<qint64, FaturamentoAbertura> faturamentos;
    for (const FaturamentoAbertura &f : m_caixas.getFaturamentoPorAbertura(ids))
        faturamentos.insert(f.abertura_id, f);
    QHash<qint64, TotaisPorForma> pagamentos;
    for (const PagamentoFormaAbertura &p : m_caixas.getPagamentosPorFormaPorAbertura(ids)) {
        pagamentos[p.abertura_id].somar(p.forma_pagamento, p.total.value_or(0));
    }

    // A vale is issued for the whole refund, so the refunds in vales are the vales issued.
    QHash<qint64, Cents> vales;
    // Refunds whose form is Estorno, not the drawer reversals that estornarMovimento records.
    QHash<qint64, Cents> estornos;
    for (const ReembolsoAbertura &r : m_caixas.getReembolsosPorAbertura(ids)) {
        // Other forms and unknown codes are skipped. Cash refunds enter the summary through the
        // devolucao movements, so adding them here too would count them twice.
        const std::optional<FormaReembolso> forma = reembolsoDeCodigo(r.forma_reembolso);
        if (forma == FormaReembolso::ValeTroca)
            vales[r.abertura_id] += r.total.value_or(0);
        else if (forma == FormaReembolso::Estorno)
            estornos[r.abertura_id] += r.total.value_or(0);
    }

    std::vector<ResumoSessao> historico;
    historico.reserve(aberturas.size());
    for (const AberturaCaixa &a : aberturas) {
        // value() gives zeros for a shift that has no rows and, unlike operator[], adds no entry
        // to the hash.
        const TotaisMovimento t = movimentos.value(a.id);
        ResumoSessao s;
        s.abertura = a;
        s.total_vendas_dinheiro = t.venda + t.cancelamento;
        s.total_reforcos = t.reforco;
        s.total_sangrias = valorAbsoluto(t.sangria);
        s.total_devolucoes_dinheiro = valorAbsoluto(t.devolucao);
        // The same sum as saldo_atual in getResumoCaixa, so a shift shows the same expected cash
        // while open and after closing.
        s.saldo_esperado = a.valor_abertura + s.total_vendas_dinheiro + s.total_reforcos - s.total_sangrias -
                           s.total_devolucoes_dinheiro;
        // An open shift has no count to compare, so its difference keeps its default. A count of
        // 12800 against 13000 expected gives -200, a shortage, as in fecharCaixa.
        if (a.status == StatusAbertura::fechado && a.valor_fechamento)
            s.diferenca = *a.valor_fechamento - s.saldo_esperado;
        const FaturamentoAbertura f = faturamentos.value(a.id);
        s.vendas_brutas = f.faturamento.value_or(0);
        s.qtd_vendas = f.qtd_vendas.value_or(0);
        s.pagamentos_por_forma = pagamentos.value(a.id);
        s.vales_emitidos = vales.value(a.id);
        s.estornos = estornos.value(a.id);
        historico.push_back(std::move(s));
    }
    return historico;
}

} // namespace pdv
