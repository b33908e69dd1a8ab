/*
 * Computes the discount a promotion gives a cart line and writes the promotion's short label.
 * calcularDescontoPromocao filters out the cases that give nothing, lets descontoBruto apply the
 * rule of the promotion's kind, and then clamps the result to the line's gross price. Amounts are
 * in cents.
 */
#include "core/domain/PrecoPromocao.h"

#include "core/domain/ContaExata.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv {

namespace {

Cents descontoBruto(Cents p, qint64 q, const Promocao &promo)
{
    if (promo.tipo == TipoPromocao::precoFixo) {
        // A missing price falls back to the normal one, and a price above the normal one is held
        // at 0, so neither raises the line's price.
        const Cents v = promo.valor_cents.value_or(p);
        return multiplicaSaturado(std::max<Cents>(0, subtraiSaturado(p, v)), q);
    }
    if (promo.tipo == TipoPromocao::levePague) {
        const qint64 n = promo.leve_qtd.value_or(0);
        const qint64 m = promo.pague_qtd.value_or(0);
        if (n <= 0 || m < 0 || m >= n)
            return 0;
        // Seven units at 1000 with leve 3 and pague 2 make 2 full groups with 1 free unit each, a
        // discount of 2000; the seventh unit pays in full.
        return multiplicaSaturado(multiplicaSaturado(q / n, n - m), p);
    }
    if (promo.tipo == TipoPromocao::precoQtd) {
        const qint64 n = promo.leve_qtd.value_or(0);
        const Cents pacote = promo.valor_cents.value_or(0);
        if (n <= 0)
            return 0;
        const qint64 k = q / n;
        // Only full packs count: 7 units at 1000 with 3 for 2500 compare 6000 with 5000 and give
        // 1000.
        const Cents cheio = multiplicaSaturado(multiplicaSaturado(k, n), p);
        return std::max<Cents>(0, subtraiSaturado(cheio, multiplicaSaturado(k, pacote)));
    }
    if (promo.tipo == TipoPromocao::segundaUnidade) {
        const qint64 pares = q / 2;
        // A price of 0 or less must stop here, since std::clamp below needs its lower bound not to
        // exceed p.
        if (pares == 0 || p <= 0)
            return 0;
        Cents porPar = 0;
        // A percentage takes precedence over the fixed value even when it is 0 or negative, which
        // gives no discount. The sign is tested before the unsigned conversion.
        if (promo.desconto_pct)
            porPar = *promo.desconto_pct > 0 ? proporcaoArredondada(p, quint64(*promo.desconto_pct), 100) : 0;
        else
            porPar = promo.valor_cents.value_or(0);
        // Five units at 1000 with 50% make 2 pairs at 500 each, so 1000; the odd unit gets
        // nothing.
        return multiplicaSaturado(pares, std::clamp<Cents>(porPar, 0, p));
    }
    return 0;
}

} // namespace

Cents calcularDescontoPromocao(const Produto &produto, qint64 quantidade, const Promocao *promocao)
{
    if (!promocao || !promocao->ativo || quantidade <= 0)
        return 0;
    const Cents bruto = multiplicaSaturado(produto.preco_venda, quantidade);
    if (bruto <= 0)
        return 0;
    return std::clamp<Cents>(descontoBruto(produto.preco_venda, quantidade, *promocao), 0, bruto);
}

Cents calcularDescontoPromocao(const Produto &produto, qint64 quantidade,
                               const std::optional<Promocao> &promocao)
{
    return calcularDescontoPromocao(produto, quantidade, promocao ? &*promocao : nullptr);
}

std::optional<QString> descreverPromocao(const Promocao &promocao, std::optional<Cents> precoNormal)
{
    const QString valor = formatMoeda(promocao.valor_cents);
    // A missing quantity is written as empty text, so the label is still returned.
    const auto numero = [](std::optional<qint64> n) { return n ? QString::number(*n) : QString(); };
    if (promocao.tipo == TipoPromocao::precoFixo) {
        if (precoNormal)
            return QStringLiteral("De %1 por %2").arg(formatMoeda(*precoNormal), valor);
        return QStringLiteral("Por %1").arg(valor);
    }
    if (promocao.tipo == TipoPromocao::levePague)
        return QStringLiteral("Leve %1 pague %2").arg(numero(promocao.leve_qtd), numero(promocao.pague_qtd));
    if (promocao.tipo == TipoPromocao::precoQtd)
        return QStringLiteral("Leve %1 por %2").arg(numero(promocao.leve_qtd), valor);
    if (promocao.tipo == TipoPromocao::segundaUnidade) {
        if (promocao.desconto_pct)
            return QStringLiteral("2ª unid. -%1%").arg(*promocao.desconto_pct);
        return QStringLiteral("2ª unid. -%1").arg(valor);
    }
    return std::nullopt;
}

} // namespace pdv
