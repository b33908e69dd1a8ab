/*
 * Holds the payment method table and what depends on it: lookups by enum or code, receipt labels,
 * the split of a credit amount into installments and the totals per method. Stored codes pass
 * through formaDeCodigo, which labelCupomPagamento and TotaisPorForma::somar share, so a method
 * must be found there to get its label or be summed.
 */
#include "core/domain/FormasPagamento.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace pdv {

const std::array<DadosFormaPagamento, 4> FORMAS_PAGAMENTO = {{
    {FormaPagamento::Dinheiro, QStringLiteral("dinheiro"), QStringLiteral("Dinheiro"), QStringLiteral("Dinheiro"),
     QStringLiteral("F1")},
    {FormaPagamento::CartaoDebito, QStringLiteral("cartao_debito"), QStringLiteral("Débito"),
     QStringLiteral("Cartão Débito"), QStringLiteral("F2")},
    {FormaPagamento::CartaoCredito, QStringLiteral("cartao_credito"), QStringLiteral("Crédito"),
     QStringLiteral("Cartão Crédito"), QStringLiteral("F3")},
    {FormaPagamento::Pix, QStringLiteral("pix"), QStringLiteral("PIX"), QStringLiteral("PIX"), QStringLiteral("F4")},
}};

// Kept out of FORMAS_PAGAMENTO, so code that loops over the array does not meet it; dadosForma and
// formaDeCodigo test for it separately.
const DadosFormaPagamento FORMA_VALE_TROCA = {FormaPagamento::ValeTroca, QStringLiteral("vale_troca"),
                                              QStringLiteral("Vale-troca"), QStringLiteral("Vale-troca"),
                                              QStringLiteral("F5")};

const DadosFormaPagamento &dadosForma(FormaPagamento forma)
{
    for (const DadosFormaPagamento &dados : FORMAS_PAGAMENTO) {
        if (dados.forma == forma)
            return dados;
    }
    if (forma == FormaPagamento::ValeTroca)
        return FORMA_VALE_TROCA;
    Q_UNREACHABLE();
}

QString labelCupomPagamento(const QString &codigo, int parcelas)
{
    const std::optional<FormaPagamento> forma = formaDeCodigo(codigo);
    // An unknown code is printed as it stands rather than failing the receipt.
    if (!forma)
        return codigo;
    const QString label = dadosForma(*forma).labelCupom;
    if (*forma == FormaPagamento::CartaoCredito && parcelas > 1)
        return label + QStringLiteral(" %1x").arg(parcelas);
    return label;
}

std::vector<GrupoParcelas> parcelarCredito(Cents valor, int parcelas)
{
    parcelas = std::max(1, parcelas);
    // Integer division leaves a remainder smaller than parcelas, which goes whole into the first
    // installment. For 10000 in 3, parte is 3333 and sobra is 1, giving one of 3334 and two of
    // 3333, which add up to 10000 again.
    const Cents parte = valor / parcelas;
    const Cents sobra = valor - parte * parcelas;
    // An even split needs a single group: 9000 in 3 returns three of 3000.
    if (sobra == 0 || parcelas == 1)
        return {{parcelas, parte + sobra}};
    return {{1, parte + sobra}, {parcelas - 1, parte}};
}

QString textoParcelas(const std::vector<GrupoParcelas> &grupos, QString (*formatar)(Cents))
{
    QStringList partes;
    // Groups are joined with " + ", so an uneven split reads as one larger installment plus the
    // equal ones.
    for (const GrupoParcelas &g : grupos)
        partes << QStringLiteral("%1x de %2").arg(g.quantidade).arg(formatar(g.valor));
    return partes.join(QStringLiteral(" + "));
}

QString codigoForma(FormaPagamento forma)
{
    return dadosForma(forma).codigo;
}

std::optional<FormaPagamento> formaDeCodigo(const QString &codigo)
{
    for (const DadosFormaPagamento &dados : FORMAS_PAGAMENTO) {
        if (dados.codigo == codigo)
            return dados.forma;
    }
    if (FORMA_VALE_TROCA.codigo == codigo)
        return FormaPagamento::ValeTroca;
    return std::nullopt;
}

void TotaisPorForma::somar(const QString &codigo, Cents valor)
{
    const std::optional<FormaPagamento> forma = formaDeCodigo(codigo);
    // A code that names no method is skipped silently, and its valor enters none of the totals.
    if (!forma)
        return;
    // There is no default case, so a new FormaPagamento value needs its own case and field here or
    // its amounts are not counted.
    switch (*forma) {
    case FormaPagamento::Dinheiro:
        dinheiro += valor;
        break;
    case FormaPagamento::CartaoDebito:
        cartao_debito += valor;
        break;
    case FormaPagamento::CartaoCredito:
        cartao_credito += valor;
        break;
    case FormaPagamento::Pix:
        pix += valor;
        break;
    case FormaPagamento::ValeTroca:
        vale_troca += valor;
        break;
    }
}

} // namespace pdv
