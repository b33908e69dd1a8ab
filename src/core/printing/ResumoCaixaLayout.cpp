/*
 * Lays out the summary of one cash shift as printer bytes, in two steps. A flat record is first
 * filled from the shift's computed figures, then printed top to bottom through one EscPosBuilder,
 * whose alignment and bold stay in force until changed. Apart from the revenue composition, the
 * amounts are printed as received, so the layout neither sums nor checks them.
 */
#include "core/printing/ResumoCaixaLayout.h"

#include "core/domain/Caixa.h"
#include "core/domain/Faturamento.h"
#include "core/domain/Venda.h"
#include "core/printing/EscPosBuilder.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv {

// Leaves vendas and credito_por_parcelas unfilled; a caller that wants the sales or the
// instalments printed sets them before building the bytes.
ResumoCaixaData resumoCaixaData(const ResumoSessao &s, const CabecalhoLoja &loja)
{
    ResumoCaixaData dados;
    dados.loja = loja;
    dados.sessaoId = s.abertura.id;
    dados.abertura = s.abertura.data_abertura;
    dados.fechamento = s.abertura.data_fechamento;
    dados.status = s.abertura.status;
    dados.valor_abertura = s.abertura.valor_abertura;
    dados.qtd_vendas = s.qtd_vendas;
    dados.total_vendas_dinheiro = s.total_vendas_dinheiro;
    dados.total_reforcos = s.total_reforcos;
    dados.total_sangrias = s.total_sangrias;
    dados.total_devolucoes_dinheiro = s.total_devolucoes_dinheiro;
    dados.vales_emitidos = s.vales_emitidos;
    dados.estornos = s.estornos;
    dados.saldo_esperado = s.saldo_esperado;
    dados.diferenca = s.diferenca;
    dados.faturamento_por_forma = s.pagamentos_por_forma;
    dados.valor_fechamento = s.abertura.valor_fechamento;
    dados.motivo_diferenca = s.abertura.motivo_diferenca;
    return dados;
}

QByteArray buildResumoCaixaBytes(const ResumoCaixaData &r, int width, bool detalhado, bool compact)
{
    EscPosBuilder b(width, compact);
    // The reset has to come first, as it would undo an alignment or bold sent before it.
    b.init().align(Alinhamento::Centro);
    // An empty name or CNPJ is skipped because line() would still send a line end and leave a gap
    // in the heading.
    if (!r.loja.nome.isEmpty())
        b.line(r.loja.nome);
    if (!r.loja.cnpj.isEmpty())
        b.line(QStringLiteral("CNPJ: ") + r.loja.cnpj);
    b.feed();
    b.bold(true).line(detalhado ? QStringLiteral("RELATORIO DE CAIXA") : QStringLiteral("RESUMO DE CAIXA")).bold(false);
    b.line(QStringLiteral("(documento nao fiscal)"));

    b.align(Alinhamento::Esquerda).divider();
    // With an empty right side, cols() pads the text to the full width and cuts it if it is too
    // long, where line() would send it whole.
    b.cols(QStringLiteral("Sessao #%1").arg(r.sessaoId), QString());
    b.cols(QStringLiteral("Abertura"), formatDataHora(r.abertura));
    // The closing time needs both the closed status and a date; with either one absent the shift
    // prints as "EM ABERTO".
    if (r.status == StatusAbertura::fechado && r.fechamento)
        b.cols(QStringLiteral("Fechamento"), formatDataHora(*r.fechamento));
    else
        b.cols(QStringLiteral("Status"), QStringLiteral("EM ABERTO"));
    b.divider();

    if (detalhado) {
        b.bold(true).line(QStringLiteral("VENDAS DO TURNO")).bold(false);
        // A list that was not supplied and a list with no sales print the same notice.
        if (!r.vendas || r.vendas->empty()) {
            b.line(QStringLiteral("Nenhuma venda no turno."));
        } else {
            for (const ResumoCaixaVenda &v : *r.vendas) {
                QString esquerda = formatHora(v.data_hora) + QStringLiteral(" #") + QString::number(v.id);
                // A cancelled sale stays listed with its amount, told apart by the mark alone. At
                // 32 columns "10:30 #45 (CANC)" takes 16 and "R$ 1.234,56" takes 11, leaving 5
                // spaces; on a narrower line cols() cuts the left text from its end, so the mark
                // goes first.
                if (v.status == StatusVenda::cancelada)
                    esquerda += QStringLiteral(" (CANC)");
                b.cols(esquerda, formatReais(v.total_final));
            }
        }
        b.divider();
    }

    b.cols(QStringLiteral("Qtd. vendas"), QString::number(r.qtd_vendas));
    b.divider();

    // The methods, then the way from their total to the revenue (ComposicaoFaturamento).
    const ComposicaoFaturamento faturamento{r.faturamento_por_forma, r.total_devolucoes_dinheiro, r.estornos};
    const TotaisPorForma &f = r.faturamento_por_forma;
    b.bold(true).line(QStringLiteral("VENDAS POR FORMA")).bold(false);
    b.cols(dadosForma(FormaPagamento::Dinheiro).labelCupom, formatReais(f.dinheiro));
    b.cols(dadosForma(FormaPagamento::Pix).labelCupom, formatReais(f.pix));
    b.cols(dadosForma(FormaPagamento::CartaoDebito).labelCupom, formatReais(f.cartao_debito));
    b.cols(dadosForma(FormaPagamento::CartaoCredito).labelCupom, formatReais(f.cartao_credito));
    // One entry above 1x is enough to print the whole breakdown, 1x included: 1x and 3x give two
    // lines, while a list with only 1x gives none.
    const bool parcelado = std::any_of(r.credito_por_parcelas.begin(), r.credito_por_parcelas.end(),
                                       [](const CreditoPorParcelas &c) { return c.parcelas > 1; });
    if (parcelado) {
        for (const CreditoPorParcelas &c : r.credito_por_parcelas)
            b.cols(QStringLiteral("  %1x").arg(c.parcelas), formatReais(c.total));
    }
    b.cols(dadosForma(FormaPagamento::ValeTroca).labelCupom, formatReais(f.vale_troca));
    b.cols(QStringLiteral("Total das formas"), formatReais(faturamento.totalFormas()));
    // Expects a positive amount and puts the sign before the currency: 1000 cents give "-R$
    // 10,00", while formatReais(-1000) gives "R$ -10,00". A negative argument would show both
    // signs.
    const auto menos = [](Cents valor) { return QLatin1Char('-') + formatReais(valor); };
    b.cols(QStringLiteral("- Vales recebidos"), menos(faturamento.valesRecebidos()));
    b.cols(QStringLiteral("- Devol. em dinheiro"), menos(faturamento.devolucoesDinheiro));
    // Unlike the two deductions above, which print even at zero, this one appears only when there
    // is something to show.
    if (faturamento.estornos != 0)
        b.cols(QStringLiteral("- Estornos no cartao"), menos(faturamento.estornos));
    b.bold(true).cols(QStringLiteral("Faturamento liquido"), formatReais(faturamento.liquido())).bold(false);
    // Issued vouchers are shown for information: they are not handed to ComposicaoFaturamento, so
    // the net revenue above does not include them.
    if (r.vales_emitidos > 0)
        b.cols(QStringLiteral("Vales emitidos"), formatReais(r.vales_emitidos));
    b.divider();

    b.bold(true).line(QStringLiteral("GAVETA (dinheiro)")).bold(false);
    b.cols(QStringLiteral("Abertura"), formatReais(r.valor_abertura));
    b.cols(QStringLiteral("Vendas dinheiro"), formatReais(r.total_vendas_dinheiro));
    // Movements of zero are left out here and below; the expected balance comes ready in the data,
    // so hiding a line does not change it.
    if (r.total_reforcos > 0)
        b.cols(QStringLiteral("Reforcos"), QLatin1Char('+') + formatReais(r.total_reforcos));
    if (r.total_sangrias > 0)
        b.cols(QStringLiteral("Sangrias"), QLatin1Char('-') + formatReais(r.total_sangrias));
    if (r.total_devolucoes_dinheiro > 0)
        b.cols(QStringLiteral("Devolucoes"), QLatin1Char('-') + formatReais(r.total_devolucoes_dinheiro));
    b.bold(true).cols(QStringLiteral("Esperado"), formatReais(r.saldo_esperado)).bold(false);

    if (r.status == StatusAbertura::fechado && r.valor_fechamento) {
        // A closed shift with no recorded difference prints as "R$ 0,00".
        const Cents diferenca = r.diferenca.value_or(0);
        b.cols(QStringLiteral("Contado"), formatReais(*r.valor_fechamento));
        // Only a surplus needs its sign added, since formatReais writes the minus itself: 500
        // cents give "+R$ 5,00" and -500 give "R$ -5,00".
        b.bold(true)
            .cols(QStringLiteral("Diferenca"),
                  diferenca > 0 ? QLatin1Char('+') + formatReais(diferenca) : formatReais(diferenca))
            .bold(false);
        if (r.motivo_diferenca && !r.motivo_diferenca->isEmpty())
            b.line(QStringLiteral("Motivo: ") + *r.motivo_diferenca);
    }

    b.divider();
    b.feed(3);
    // The cut closes the slip; text added after it would come out on the next one.
    b.cut();
    return b.build();
}

} // namespace pdv
