/*
 * Checks the register before payment, turns the payment step's state into the sale to record, and
 * words the outcome for the operator. prepararVenda settles the amounts in a fixed order: cart
 * total, discounts, store credits, then the chosen methods for what is left. It records nothing
 * itself; the result travels in VendaPreparada.
 */
#include "core/services/ConfirmacaoVenda.h"

#include "core/domain/AvisoCheckout.h"
#include "core/domain/FormasPagamento.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv {

AberturaCaixa conferirCaixaParaPagamento(std::optional<qint64> caixaId, const CaixaRepository &caixas)
{
    if (!caixaId)
        throw AvisoCheckout(QStringLiteral("Caixa"), QStringLiteral("Nenhum caixa cadastrado no sistema."));
    const std::optional<AberturaCaixa> aberta = caixas.getAberturaAtiva(*caixaId);
    if (!aberta)
        throw AvisoCheckout(QStringLiteral("Caixa fechado"),
                            QStringLiteral("O caixa está fechado. Abra o caixa em \"Gestão de Caixa\" antes de vender."));
    return *aberta;
}

QString mensagemVendaRegistrada(qint64 vendaId, const std::optional<QString> &falhaImpressao)
{
    QString mensagem = QStringLiteral("Venda #%1 registrada com sucesso.").arg(vendaId);
    if (falhaImpressao) {
        const QString motivo = falhaImpressao->isEmpty() ? QStringLiteral("erro desconhecido") : *falhaImpressao;
        mensagem += QStringLiteral("\n\nA impressão do comprovante falhou: ") + motivo;
    }
    return mensagem;
}

QString mensagemFalhaVenda(const QString &mensagemDoErro)
{
    return mensagemDoErro.isEmpty() ? QStringLiteral("Não foi possível concluir a venda.") : mensagemDoErro;
}

VendaPreparada prepararVenda(const DadosCheckout &dados)
{
    const TotaisCarrinho totais = cartTotals(dados.itens);
    // Discounts larger than the cart stop at zero: 5000 less 3000 and 2500 gives 0, not -500.
    const Cents total = std::max<Cents>(0, totais.total - dados.descontoFidelidade - dados.descontoSazonal);
    const UsoVales vales = usarVales(dados.vales, total);
    // The list must not be empty: a total of 0 without credits also leaves 0, and that sale still
    // has to pass the payment checks.
    const bool valesPagamTudo = !vales.pagamentos.empty() && vales.restante == 0;
    // Text that does not parse counts as 0 here, so it alone does not call for the split check.
    const bool entradasDigitadas = std::ranges::any_of(
        dados.entradas, [](const EntradaPagamento &e) { return parseMoeda(e.valorTexto).value_or(0) != 0; });
    PagamentoConfirmado pagamento;
    // The methods are checked against the remainder, not the total: of 8000 with 5000 in credits,
    // they answer for 3000.
    if (!valesPagamTudo || (dados.dividido && entradasDigitadas))
        pagamento = dados.dividido ? confirmarPagamentoDividido(dados.entradas, vales.restante)
                                   : confirmarPagamentoUnico(dados.formaSelecionada, dados.recebidoTexto, vales.restante);
    for (PagamentoInput &p : pagamento.pagamentos) {
        if (formaDeCodigo(p.forma_pagamento) == FormaPagamento::CartaoCredito)
            p.parcelas = dados.parcelasCredito;
    }
    // Credits go in front, in the order usarVales gave them, as they pay first.
    pagamento.pagamentos.insert(pagamento.pagamentos.begin(), vales.pagamentos.begin(), vales.pagamentos.end());
    VendaPreparada venda;
    venda.caixaId = dados.caixaId;
    venda.itens = itensParaVenda(dados.itens);
    venda.pagamentos = pagamento.pagamentos;
    venda.clienteId = dados.clienteId;
    venda.operador = dados.operador;
    venda.descontoFidelidade = dados.descontoFidelidade;
    venda.descontoManual = dados.descontoSazonal;
    if (dados.planoResgatado)
        venda.resgate = ResgateSolicitado{dados.planoResgatado->tipo, dados.planoResgatado->premio_tipo,
                                          dados.planoResgatado->premio_valor};
    venda.valorRecebido = pagamento.valorRecebido;
    return venda;
}

} // namespace pdv
