// How a credit card amount is split into instalments, as the card machines charge it.
#include "core/domain/FormasPagamento.h"
#include "core/text/MoneyText.h"

#include <gtest/gtest.h>

using namespace pdv;

TEST(ParcelasCredito, EqualPartsInCentsWithTheCentsOverOnTheFirst)
{
    struct Caso {
        Cents valor;
        int parcelas;
        std::vector<GrupoParcelas> grupos;
        const char *texto;
    };
    // 30980 / 3 is 10326 with 2 cents over, so the first part is 10328 and two of 10326 follow. An
    // exact division gives a single group, as 30981 does. One cent in two parts leaves a second
    // part of 0, which is still listed.
    const Caso casos[] = {
        {30981, 3, {{3, 10327}}, "3x de R$ 103,27"},
        {30980, 3, {{1, 10328}, {2, 10326}}, "1x de R$ 103,28 + 2x de R$ 103,26"},
        {100000, 12, {{1, 8337}, {11, 8333}}, "1x de R$ 83,37 + 11x de R$ 83,33"},
        {30980, 1, {{1, 30980}}, "1x de R$ 309,80"},
        {1, 2, {{1, 1}, {1, 0}}, "1x de R$ 0,01 + 1x de R$ 0,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const std::vector<GrupoParcelas> grupos = parcelarCredito(c.valor, c.parcelas);
        EXPECT_EQ(grupos, c.grupos);
        Cents soma = 0;
        int quantas = 0;
        // Whatever the grouping, the parts must add up to the amount to the cent and their number
        // must match the one requested.
        for (const GrupoParcelas &g : grupos) {
            soma += g.valor * g.quantidade;
            quantas += g.quantidade;
        }
        EXPECT_EQ(soma, c.valor);
        EXPECT_EQ(quantas, c.parcelas);
        EXPECT_EQ(textoParcelas(grupos, &formatReais), QString::fromUtf8(c.texto));
    }
}
