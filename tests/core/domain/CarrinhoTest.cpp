/*
 * The tests follow a sale from the cart to its payment, with amounts in integer cents. Cart lines
 * are priced by detalharCarrinho, which takes off the promotion and then the line's own discount;
 * the totals then lose the loyalty reward, then the seasonal discount, and what remains is what
 * the payment functions must cover. The total 3534 links the sections: it comes out of the
 * seasonal discount test and goes into the payment tests. A step the cashier must correct throws
 * AvisoCheckout, which the aviso helper turns into text.
 */
#include "QtPrinters.h"

#include "core/domain/AvisoCheckout.h"
#include "core/domain/CalculoCarrinho.h"
#include "core/domain/Carrinho.h"
#include "core/domain/PagamentoCheckout.h"
#include "core/domain/PremioFidelidade.h"

#include <gtest/gtest.h>

using namespace pdv;

namespace {

QString t(const char *texto)
{
    return QString::fromUtf8(texto);
}

Produto produto(qint64 id, Cents preco, qint64 estoque = 10)
{
    Produto p;
    p.id = id;
    p.nome = QStringLiteral("P%1").arg(id);
    p.preco_venda = preco;
    p.estoque_atual = estoque;
    return p;
}

// The message of the AvisoCheckout the call throws, as "title: message".
template <typename F>
QString aviso(F &&chamada)
{
    // Only AvisoCheckout is caught; an exception of another type escapes and fails the test.
    try {
        chamada();
    } catch (const AvisoCheckout &a) {
        return a.titulo() + QStringLiteral(": ") + a.message();
    }
    return QStringLiteral("(sem aviso)");
}

// Formatted amounts have a no-break space after R$, which looks like a plain space in source, so
// the expected texts write it as '~'.
QString moeda(const char *texto)
{
    return t(texto).replace(u'~', QChar(0x00A0));
}

} // namespace

TEST(Carrinho, KeepsOneLinePerProductWithItsFirstSnapshot)
{
    Carrinho carrinho;
    carrinho.addItem(produto(1, 1000, 5));
    carrinho.addItem(produto(2, 500));
    carrinho.addItem(produto(1, 9999, 99), 2); // newer price and stock are dropped
    ASSERT_EQ(carrinho.itens().size(), 2u);
    EXPECT_EQ(carrinho.itens()[0].quantidade, 3);
    EXPECT_EQ(carrinho.itens()[0].produto.preco_venda, 1000);
    EXPECT_EQ(carrinho.itens()[0].produto.estoque_atual, 5);

    // The line keeps the discount as typed text and not as an amount, so it is still valid after
    // the quantity changes.
    carrinho.setDescontoItem(1, DescontoModo::percentual, QStringLiteral("10"));
    carrinho.updateQuantity(1, 7);
    // The 0 is ignored and not raised to 1: the quantity stays at 7.
    carrinho.updateQuantity(1, 0); // a line never drops below one unit
    // Adding zero units creates no line, so the cart still has two.
    carrinho.addItem(produto(3, 100), 0);
    EXPECT_EQ(carrinho.itens()[0].quantidade, 7);
    EXPECT_EQ(carrinho.itens()[0].descontoModo, DescontoModo::percentual);
    EXPECT_EQ(carrinho.itens()[0].descontoInput, QStringLiteral("10"));
    EXPECT_EQ(carrinho.itens().size(), 2u);

    carrinho.removeItem(1);
    ASSERT_EQ(carrinho.itens().size(), 1u);
    EXPECT_EQ(carrinho.itens()[0].produto.id, 2);
    carrinho.clear();
    EXPECT_TRUE(carrinho.vazio());
}

TEST(CalcularDescontoManual, ReadsAmountsAndPercentagesExactly)
{
    struct Caso {
        DescontoModo modo;
        const char *texto;
        Cents base;
        Cents desconto;
    };
    const DescontoModo pct = DescontoModo::percentual, val = DescontoModo::valor;
    // Results stay between 0 and the base, so 150 % of 1000 gives 1000 and a negative or
    // unreadable text gives 0. Percentages accept a comma or a point and round half up: 0,5 % of
    // 101 is 0.505, so 1; 0,49 % is 0.4949, so 0; 12,345 % of 10000 is 1234.5, so 1235. Exponents
    // are not read, so "1e1" is not 10. Amounts are in reais: "12,5" is 1250 cents, and "1.234,56"
    // with its thousands point counts as unreadable.
    const Caso casos[] = {
        {pct, "150", 1000, 1000},   {pct, "0", 1000, 0},       {pct, "-5", 1000, 0},
        {pct, "abc", 1000, 0},      {pct, "", 1000, 0},        {pct, " 10 ", 2370, 237},
        {pct, "12,5", 1000, 125},   {pct, "12.5", 1000, 125},  {pct, "5", 3720, 186},
        {pct, "0,5", 101, 1},       {pct, "0,49", 101, 0},     {pct, "12,345", 10000, 1235},
        {pct, "33,3333333333333", 300, 100},                   {pct, "1e1", 1000, 0},
        {pct, "10", 0, 0},          {pct, "10", -50, 0},       {pct, "99999999999999999999", 700, 700},
        {val, "1.234,56", 999999, 0}, {val, "12,5", 999999, 1250}, {val, "5,00", 2500, 500},
        {val, "99", 1000, 1000},    {val, "-5", 1000, 0},      {val, "", 1000, 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(calcularDescontoManual(c.modo, t(c.texto), c.base), c.desconto) << c.texto << " sobre " << c.base;
}

TEST(CalculoCarrinho, AppliesPromotionThenLineDiscount)
{
    Promocao levePague;
    levePague.produto_id = 1;
    levePague.tipo = TipoPromocao::levePague;
    levePague.leve_qtd = 3;
    levePague.pague_qtd = 2;
    const PromocoesAtivas promocoes{{1, levePague}};

    Carrinho carrinho;
    carrinho.addItem(produto(1, 500), 3);
    carrinho.setDescontoItem(1, DescontoModo::percentual, QStringLiteral("10"));
    carrinho.addItem(produto(2, 800));
    carrinho.setDescontoItem(2, DescontoModo::valor, QStringLiteral("50")); // more than the line

    const auto itens = detalharCarrinho(carrinho.itens(), promocoes);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_TRUE(itens[0].promo);
    // Three units at 500 make 1500, and the customer pays for two, so 500 comes off. The 10 % then
    // applies to the remaining 1000, which leaves 900.
    EXPECT_EQ(itens[0].descontoPromo, 500);
    EXPECT_EQ(itens[0].descontoManual, 100); // 10 % of what the promotion left
    EXPECT_EQ(itens[0].descontoTotal, 600);
    EXPECT_EQ(itens[0].subtotalLiquido, 900);
    EXPECT_FALSE(itens[1].promo);
    // The typed 50 means 5000 cents, but it is cut to the line's 800, so a line never goes below
    // zero or takes from another line.
    EXPECT_EQ(itens[1].descontoTotal, 800);
    EXPECT_EQ(itens[1].subtotalLiquido, 0);

    const TotaisCarrinho totais = cartTotals(itens);
    // The subtotal is before any discount: 1500 + 800. The discounts add up to 600 + 800.
    EXPECT_EQ(totais.subtotal, 2300);
    EXPECT_EQ(totais.desconto, 1400);
    EXPECT_EQ(totais.total, 900);

    const auto venda = itensParaVenda(itens);
    ASSERT_EQ(venda.size(), 2u);
    EXPECT_EQ(venda[0].produto.id, 1);
    EXPECT_EQ(venda[0].quantidade, 3);
    // The sale gets one discount per line, with promotion and manual discount already added
    // together.
    EXPECT_EQ(venda[0].desconto, 600);
}

TEST(CalculoCarrinho, SeasonalDiscountFollowsTheLoyaltyReward)
{
    // The reward leaves 4133 - 413 = 3720, and 5 % of that is 186. Taken from 4133 it would be
    // 206.65, rounded to 207.
    const TotaisVenda t = calcularTotaisVenda({5500, 1367, 4133}, 413, DescontoModo::percentual, QStringLiteral("5"));
    EXPECT_EQ(t.descontoSazonal, 186); // not 207: 5 % of what the reward left
    EXPECT_EQ(t.totalAPagar, 3534);
}

TEST(PremioFidelidade, ValuesEachKindOfReward)
{
    FidelidadeConfig config;
    // Product 1 is one unit at 2500 and product 2 is two units at 1500, which gives the 5500 used
    // below.
    const std::vector<ItemCarrinhoDetalhado> itens = detalharCarrinho(
        {{produto(1, 2500), 1, DescontoModo::valor, {}}, {produto(2, 1500), 2, DescontoModo::valor, {}}}, {});

    config.premio_tipo = TipoPremio::percentual;
    config.premio_valor = 10;
    EXPECT_EQ(calcularPremio(config, 4133, itens, {}), 413);
    config.premio_tipo = TipoPremio::valor;
    config.premio_valor = 5000;
    // A reward of 5000 is cut to the sale's total, so it cannot turn the total negative.
    EXPECT_EQ(calcularPremio(config, 4133, itens, {}), 4133);
    config.premio_tipo = TipoPremio::produto;
    config.premio_valor = 2000;
    // The ceiling of 2000 applies to the unit price: product 2 at 1500 fits and product 1 at 2500
    // does not.
    ASSERT_EQ(opcoesBrinde(itens, config).size(), 1u);
    EXPECT_EQ(calcularPremio(config, 5500, itens, 2), 1500); // one unit whatever the quantity
    EXPECT_EQ(calcularPremio(config, 1000, itens, 2), 1000);

    // Product 1 is in the cart but above the ceiling, so choosing it is answered like making no
    // valid choice.
    EXPECT_EQ(aviso([&] { calcularPremio(config, 5500, itens, 1); }),
              t("Fidelidade: Escolha qual produto (até o teto) será o brinde."));
    EXPECT_EQ(aviso([&] { calcularPremio(config, 0, {}, {}); }),
              t("Fidelidade: Adicione produtos antes de resgatar o prêmio."));
    config.premio_tipo = TipoPremio::percentual;
    config.premio_valor = 1;
    // 1 % of 49 cents rounds to 0, and a reward worth nothing is refused instead of being spent.
    EXPECT_EQ(aviso([&] { calcularPremio(config, 49, itens, {}); }),
              t("Fidelidade: O prêmio não gerou desconto para esta venda."));
}

TEST(PremioFidelidade, RedemptionLastsWhileTheCartTotalStays)
{
    FidelidadeConfig config;
    config.tipo = TipoPlano::compras;
    const auto itens = detalharCarrinho({{produto(1, 1000), 2, DescontoModo::valor, {}}}, {});
    ResgateCarrinho resgate;
    resgate.resgatar(config, itens, {});
    // The default reward is 10 %, taken here from two units at 1000.
    EXPECT_EQ(resgate.valor(), 200);
    // conferir compares the cart's current total with the one at redemption and returns true only
    // when it has just dropped the redemption.
    EXPECT_FALSE(resgate.conferir(2000));
    ASSERT_TRUE(resgate.solicitacao(config));
    // The request carries the plan's kind and reward value along with it, here the 10 % and not
    // the 200 cents.
    EXPECT_EQ(resgate.solicitacao(config)->tipo_plano, TipoPlano::compras);
    EXPECT_EQ(resgate.solicitacao(config)->premio_valor, 10);

    EXPECT_TRUE(resgate.conferir(3000)); // a quantity changed
    EXPECT_FALSE(resgate.ativo());
    EXPECT_EQ(resgate.valor(), 0);
    EXPECT_FALSE(resgate.solicitacao(config));
}

TEST(PagamentoCheckout, SinglePaymentStatusAndChecks)
{
    // The typed 30 is read as reais: 3534 - 3000 leaves 534 to pay.
    const StatusPagamentoUnico falta = statusPagamentoUnico(QStringLiteral("30"), 3534);
    EXPECT_FALSE(falta.suficiente);
    EXPECT_EQ(falta.falta, 534);
    const StatusPagamentoUnico troco = statusPagamentoUnico(QStringLiteral("40"), 3534);
    EXPECT_EQ(troco.troco, 466);
    EXPECT_EQ(statusPagamentoUnico(QStringLiteral("abc"), 100).recebido, 0);

    // A method is needed even when there is nothing to pay.
    EXPECT_FALSE(podeConfirmarPagamentoUnico(std::nullopt, {}, 0));
    EXPECT_FALSE(podeConfirmarPagamentoUnico(QStringLiteral("dinheiro"), QStringLiteral("30"), 3534));
    EXPECT_TRUE(podeConfirmarPagamentoUnico(QStringLiteral("dinheiro"), QStringLiteral("35,34"), 3534));
    // Only cash needs a received amount; for PIX the field may stay empty.
    EXPECT_TRUE(podeConfirmarPagamentoUnico(QStringLiteral("pix"), {}, 3534));
    EXPECT_TRUE(podeConfirmarPagamentoUnico(QStringLiteral("dinheiro"), {}, 0)); // a sale of total 0

    const PagamentoConfirmado exato = confirmarPagamentoUnico(QStringLiteral("dinheiro"), QStringLiteral("35,34"), 3534);
    ASSERT_EQ(exato.pagamentos.size(), 1u);
    EXPECT_EQ(exato.pagamentos[0].valor, 3534);
    EXPECT_EQ(exato.valorRecebido, 3534);
    // The typed 99 is ignored for a card: the payment is not checked against it and no received
    // amount is kept.
    const PagamentoConfirmado cartao = confirmarPagamentoUnico(QStringLiteral("cartao_credito"), QStringLiteral("99"), 3534);
    EXPECT_EQ(cartao.pagamentos[0].forma_pagamento, QStringLiteral("cartao_credito"));
    EXPECT_FALSE(cartao.valorRecebido);

    EXPECT_EQ(aviso([] { confirmarPagamentoUnico(std::nullopt, {}, 3534); }),
              t("Pagamento: Selecione a forma de pagamento."));
    EXPECT_EQ(aviso([] { confirmarPagamentoUnico(QStringLiteral("dinheiro"), QStringLiteral("30"), 3534); }),
              moeda("Pagamento em dinheiro: O valor recebido (R$~30,00) é menor que o total (R$~35,34)."));
}

TEST(PagamentoCheckout, SplitPaymentStatusAndChecks)
{
    // PIX is put before cash so that the order of the result can differ from the typing order, and
    // the empty debit entry checks that unused methods are skipped.
    const auto entradas = [](const char *dinheiro, const char *pix) {
        return std::vector<EntradaPagamento>{{QStringLiteral("pix"), t(pix)},
                                             {QStringLiteral("dinheiro"), t(dinheiro)},
                                             {QStringLiteral("cartao_debito"), QString()}};
    };
    struct Caso {
        const char *dinheiro;
        const char *pix;
        const char *rotulo;
        Cents valor;
        bool podeConfirmar;
    };
    // 2000 + 1534 matches 3534 exactly. Paying 466 too much blocks the sale just as a shortfall
    // does, since a split gives no change. Empty or unreadable amounts count as 0.
    const Caso casos[] = {
        {"20", "15,34", "Valor completo", 0, true},
        {"20", "10", "Falta pagar", 534, false},
        {"20", "20", "Passou do total", 466, false},
        {"", "x", "Falta pagar", 3534, false},
    };
    for (const Caso &c : casos) {
        const StatusPagamentoDividido s = statusPagamentoDividido(entradas(c.dinheiro, c.pix), 3534);
        EXPECT_EQ(s.rotulo, t(c.rotulo)) << c.dinheiro << " + " << c.pix;
        EXPECT_EQ(s.valor, c.valor) << c.dinheiro << " + " << c.pix;
        EXPECT_EQ(s.podeConfirmar, c.podeConfirmar) << c.dinheiro << " + " << c.pix;
    }
    EXPECT_FALSE(statusPagamentoDividido({}, 0).podeConfirmar); // a split needs some amount

    // Methods in the table's order whatever the typing order; entries of one method kept apart.
    std::vector<EntradaPagamento> duasEmDinheiro = entradas("20", "5,34");
    // 2000 + 534 + 1000 reaches 3534. The four entries become three payments because the empty
    // debit entry is left out.
    duasEmDinheiro.push_back({QStringLiteral("dinheiro"), QStringLiteral("10")});
    const PagamentoConfirmado ok = confirmarPagamentoDividido(duasEmDinheiro, 3534);
    ASSERT_EQ(ok.pagamentos.size(), 3u);
    EXPECT_EQ(ok.pagamentos[0].forma_pagamento, QStringLiteral("dinheiro"));
    EXPECT_EQ(ok.pagamentos[0].valor, 2000);
    EXPECT_EQ(ok.pagamentos[1].valor, 1000);
    EXPECT_EQ(ok.pagamentos[2].forma_pagamento, QStringLiteral("pix"));
    EXPECT_FALSE(ok.valorRecebido);

    // This is checked before the sum, so the cashier is asked for an amount instead of being told
    // that 0 does not match.
    EXPECT_EQ(aviso([&] { confirmarPagamentoDividido(entradas("", "0"), 3534); }),
              t("Pagamento dividido: Informe o valor de pelo menos uma forma de pagamento."));
    EXPECT_EQ(aviso([&] { confirmarPagamentoDividido(entradas("20", "10"), 3534); }),
              moeda("Pagamento dividido: A soma das formas (R$~30,00) não confere com o total (R$~35,34)."));
}
