/*
 * Turns the texts typed at the payment step into a live status and, on confirmation, into the
 * payments to record. The status functions never throw, while the confirming ones read the same
 * texts again and refuse with AvisoCheckout, so they do not depend on a status having been asked
 * for first. Store credits take their share separately in usarVales, which returns what is left
 * for the other methods. Nothing is kept between calls.
 */
#include "core/domain/PagamentoCheckout.h"

#include "core/domain/AvisoCheckout.h"
#include "core/domain/ContaExata.h"
#include "core/domain/FormasPagamento.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv {

namespace {

Cents lerValor(const QString &texto)
{
    // Text that does not read counts as 0, so an empty field and a typed zero behave alike.
    return parseMoeda(texto).value_or(0);
}

bool ehDinheiro(const std::optional<QString> &forma)
{
    return forma && formaDeCodigo(*forma) == FormaPagamento::Dinheiro;
}

} // namespace

StatusPagamentoUnico statusPagamentoUnico(const QString &recebidoTexto, Cents total)
{
    StatusPagamentoUnico s;
    s.recebido = lerValor(recebidoTexto);
    // An exact amount is enough and gives 0 change: 5000 received for 4250 gives troco 750, and
    // 4000 gives falta 250.
    s.suficiente = s.recebido >= total;
    if (s.suficiente)
        s.troco = s.recebido - total;
    else
        s.falta = total - s.recebido;
    return s;
}

bool podeConfirmarPagamentoUnico(const std::optional<QString> &forma, const QString &recebidoTexto, Cents total)
{
    if (!forma)
        return false;
    // The received text matters only for cash; another method confirms whatever that field holds.
    return !ehDinheiro(forma) || statusPagamentoUnico(recebidoTexto, total).suficiente;
}

StatusPagamentoDividido statusPagamentoDividido(const std::vector<EntradaPagamento> &entradas, Cents total)
{
    StatusPagamentoDividido s;
    for (const EntradaPagamento &e : entradas)
        s.pago = somaSaturada(s.pago, lerValor(e.valorTexto));
    s.restante = subtraiSaturado(total, s.pago);
    if (s.restante > 0)
        s.rotulo = QStringLiteral("Falta pagar");
    else if (s.restante < 0)
        s.rotulo = QStringLiteral("Passou do total");
    else
        s.rotulo = QStringLiteral("Valor completo");
    s.valor = s.restante < 0 ? -s.restante : s.restante;
    // The test on pago matters when the total is 0: with nothing typed restante is already 0, yet
    // there is no payment to confirm.
    s.podeConfirmar = s.pago > 0 && s.restante == 0;
    return s;
}

PagamentoConfirmado confirmarPagamentoDividido(const std::vector<EntradaPagamento> &entradas, Cents total)
{
    const QString titulo = QStringLiteral("Pagamento dividido");
    PagamentoConfirmado confirmado;
    // The outer loop over the table sets the order of the payments. An entry whose code is not in
    // the table matches no pass and is left out, so the sum below does not include it.
    for (const DadosFormaPagamento &forma : FORMAS_PAGAMENTO) {
        for (const EntradaPagamento &e : entradas) {
            if (e.forma_pagamento != forma.codigo)
                continue;
            const Cents valor = lerValor(e.valorTexto);
            if (valor > 0)
                confirmado.pagamentos.push_back({forma.codigo, valor});
        }
    }
    if (confirmado.pagamentos.empty())
        throw AvisoCheckout(titulo, QStringLiteral("Informe o valor de pelo menos uma forma de pagamento."));
    Cents soma = 0;
    for (const PagamentoInput &p : confirmado.pagamentos)
        soma = somaSaturada(soma, p.valor);
    if (soma != total)
        throw AvisoCheckout(titulo, QStringLiteral("A soma das formas (%1) não confere com o total (%2).")
                                        .arg(formatMoeda(soma), formatMoeda(total)));
    return confirmado;
}

PagamentoConfirmado confirmarPagamentoUnico(const std::optional<QString> &forma, const QString &recebidoTexto,
                                            Cents total)
{
    if (!forma)
        throw AvisoCheckout(QStringLiteral("Pagamento"), QStringLiteral("Selecione a forma de pagamento."));
    PagamentoConfirmado confirmado;
    if (ehDinheiro(forma)) {
        const Cents recebido = lerValor(recebidoTexto);
        if (recebido < total)
            throw AvisoCheckout(QStringLiteral("Pagamento em dinheiro"),
                                QStringLiteral("O valor recebido (%1) é menor que o total (%2).")
                                    .arg(formatMoeda(recebido), formatMoeda(total)));
        confirmado.valorRecebido = recebido;
    }
    // The amount is the total even when more cash came in; the difference shows only through
    // valorRecebido.
    confirmado.pagamentos.push_back({*forma, total});
    return confirmado;
}

UsoVales usarVales(const std::vector<ValeAplicado> &vales, Cents total)
{
    UsoVales uso;
    // A negative total counts as 0, so no credit is spent on it.
    uso.restante = std::max<Cents>(0, total);
    for (const ValeAplicado &vale : vales) {
        // With a total of 5000 and balances of 3000 and 4000, the first pays 3000, the second
        // 2000, and a third would get 0 and be skipped. A negative balance also counts as 0.
        const Cents parte = std::min(std::max<Cents>(0, vale.saldo), uso.restante);
        if (parte == 0)
            continue;
        uso.pagamentos.push_back({codigoForma(FormaPagamento::ValeTroca), parte, 1, vale.codigo});
        uso.restante -= parte;
    }
    return uso;
}

} // namespace pdv
