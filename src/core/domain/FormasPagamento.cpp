#include "core/domain/FormasPagamento.h"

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
    if (!forma)
        return codigo;
    const QString label = dadosForma(*forma).labelCupom;
    if (*forma == FormaPagamento::CartaoCredito && parcelas > 1)
        return label + QStringLiteral(" %1x").arg(parcelas);
    return label;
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
    if (!forma)
        return;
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
