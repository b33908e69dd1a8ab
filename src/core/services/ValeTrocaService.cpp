/*
 * Looks store credits up by their normalized code and applies them to a sale as payments.
 * conferirPagamentos adds up what each code has to pay before the sale is recorded; debitar runs
 * afterwards, since it needs the sale id, and takes the amounts off one payment at a time. Both
 * get their credit from utilizavel, which turns an unknown, expired or spent one into a RuleError.
 */
#include "core/services/ValeTrocaService.h"

#include "core/Failure.h"
#include "core/domain/ContaExata.h"
#include "core/domain/FormasPagamento.h"
#include "core/text/MoneyText.h"

#include <QtCore/QDate>

#include <map>

namespace pdv {

namespace {

bool pagaComVale(const PagamentoInput &p)
{
    return formaDeCodigo(p.forma_pagamento) == FormaPagamento::ValeTroca;
}

QString codigoDoPagamento(const PagamentoInput &p)
{
    const QString codigo = normalizarCodigoVale(p.codigoVale.value_or(QString()));
    if (codigo.isEmpty())
        throw RuleError(QStringLiteral("Informe o código do vale-troca."));
    return codigo;
}

} // namespace

std::optional<ValeTroca> ValeTrocaService::consultar(const QString &codigo) const
{
    const QString normal = normalizarCodigoVale(codigo);
    if (normal.isEmpty())
        return std::nullopt;
    return m_vales.getByCodigo(normal);
}

bool ValeTrocaService::vencido(const ValeTroca &vale, const QDate &hoje)
{
    const QDate ultimoDia = QDate::fromString(vale.validade, Qt::ISODate);
    // An unreadable date counts as expired, so a damaged record cannot pay. The last day itself
    // still pays: a credit valid until the 10th is refused from the 11th.
    return !ultimoDia.isValid() || hoje > ultimoDia;
}

ValeTroca ValeTrocaService::utilizavel(const QString &codigo) const
{
    const std::optional<ValeTroca> vale = consultar(codigo);
    if (!vale)
        throw RuleError(QStringLiteral("Vale-troca %1 não encontrado.").arg(normalizarCodigoVale(codigo)));
    if (vencido(*vale, QDate::currentDate()))
        throw RuleError(QStringLiteral("O vale-troca %1 venceu em %2.")
                            .arg(vale->codigo,
                                 QDate::fromString(vale->validade, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"))));
    if (vale->saldo <= 0)
        throw RuleError(QStringLiteral("O vale-troca %1 já foi usado por inteiro.").arg(vale->codigo));
    return *vale;
}

void ValeTrocaService::conferirPagamentos(const std::vector<PagamentoInput> &pagamentos) const
{
    // Keyed by the normalized code, so entries that normalize alike share one sum. Against a
    // balance of 5000, two parts of 3000 would each fit alone but are refused together as 6000.
    std::map<QString, Cents> porCodigo;
    for (const PagamentoInput &p : pagamentos) {
        // The amount is tested before the code is read, so a store-credit entry of zero needs no
        // code.
        if (pagaComVale(p) && p.valor > 0) {
            Cents &soma = porCodigo[codigoDoPagamento(p)];
            soma = somaSaturada(soma, p.valor);
        }
    }
    for (const auto &[codigo, valor] : porCodigo) {
        const ValeTroca vale = utilizavel(codigo);
        if (valor > vale.saldo)
            throw RuleError(QStringLiteral("O vale-troca %1 tem saldo de %2, menos que os %3 informados.")
                                .arg(vale.codigo, formatMoeda(vale.saldo), formatMoeda(valor)));
    }
}

void ValeTrocaService::debitar(const std::vector<PagamentoInput> &pagamentos, qint64 vendaId) const
{
    for (const PagamentoInput &p : pagamentos) {
        if (!pagaComVale(p) || p.valor <= 0)
            continue;
        // Read again for each payment, so a second part on the same code meets the balance the
        // first one left.
        const ValeTroca vale = utilizavel(codigoDoPagamento(p));
        // The sale is already recorded here, so a refused debit has to throw; carrying on would
        // return a sale whose credit never paid.
        if (!m_vales.debitar(vale.id, vendaId, p.valor))
            throw RuleError(QStringLiteral("O vale-troca %1 tem saldo de %2, menos que os %3 informados.")
                                .arg(vale.codigo, formatMoeda(vale.saldo), formatMoeda(p.valor)));
    }
}

} // namespace pdv
