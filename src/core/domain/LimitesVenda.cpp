/*
 * Walks a sale's header amounts, then each item, the payments and the optional redemption, and
 * throws at the first number out of range. The order of the checks therefore decides which field
 * the message names when several are wrong.
 */
#include "core/domain/LimitesVenda.h"

#include "core/Failure.h"

namespace pdv {

namespace {

void conferirValor(Cents valor, const char *campo)
{
    // Both bounds are inclusive and symmetric: a negative amount passes down to minus the maximum,
    // so the sign is not judged here.
    if (valor < -VALOR_MAXIMO_VENDA || valor > VALOR_MAXIMO_VENDA)
        throw BareError(QStringLiteral("Valor fora do limite na venda (%1): %2").arg(QLatin1String(campo)).arg(valor));
}

} // namespace

void conferirLimitesVenda(const VendaInput &venda)
{
    conferirValor(venda.subtotal, "subtotal");
    conferirValor(venda.desconto_total, "desconto_total");
    conferirValor(venda.total_final, "total_final");
    // An absent received amount or redemption is skipped, not read as 0.
    if (venda.valor_recebido)
        conferirValor(*venda.valor_recebido, "valor_recebido");
    for (const ItemVendaInput &item : venda.itens) {
        if (item.quantidade < -QUANTIDADE_MAXIMA_VENDA || item.quantidade > QUANTIDADE_MAXIMA_VENDA)
            throw BareError(QStringLiteral("Quantidade fora do limite na venda: %1").arg(item.quantidade));
        conferirValor(item.preco_unitario, "preco_unitario");
        conferirValor(item.desconto_item, "desconto_item");
        conferirValor(item.subtotal, "subtotal do item");
    }
    for (const PagamentoInput &pagamento : venda.pagamentos)
        conferirValor(pagamento.valor, "pagamento");
    if (venda.resgate)
        conferirValor(venda.resgate->desconto_aplicado, "desconto_aplicado");
}

} // namespace pdv
