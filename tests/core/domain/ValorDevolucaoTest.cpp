/*
 * Checks how a sale's final total is split over its lines and how one line's share is then handed
 * back as units return. Fixed tables pin exact cents where rounding matters, and seeded random
 * rounds check the rules that hold for other inputs: shares add up, and returns never exceed the
 * line. The two functions are tested apart, though the 1824 for three units in the second table is
 * the first line's share in the worked example.
 */
#include "core/domain/ValorDevolucao.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>

#include <numeric>

using namespace pdv;

TEST(ValorPagoPorLinha, SharesTheSaleWideReductionsByLargestRemainder)
{
    struct Caso {
        const char *nome;
        std::vector<LinhaVendida> linhas;
        Cents totalFinal;
        std::vector<Cents> esperado;
    };
    // What is shared out is the reduction, not the total, and on equal remainders the leftover
    // cent is taken from the earlier line: nets 1, 1, 1 with total 2 give 0, 1, 1.
    const Caso casos[] = {
        // The cart rules' example: A 3 × 1000 net 2133, B net 2000, reward 413 and seasonal
        // 186 taken off the whole sale (599 shared: 309,14 and 289,86, the cent to B).
        {"worked example", {{3, 2133}, {1, 2000}}, 3534, {1824, 1710}},
        {"no sale-wide reduction", {{2, 1000}, {1, 500}}, 1500, {1000, 500}},
        {"100 % seasonal discount", {{3, 2133}, {1, 2000}}, 0, {0, 0}},
        {"one cent over three equal lines", {{1, 1}, {1, 1}, {1, 1}}, 2, {0, 1, 1}},
        {"one cent between two equal lines", {{1, 1}, {1, 1}}, 1, {0, 1}},
        {"the cent goes to the larger remainder", {{1, 999}, {1, 1}}, 999, {998, 1}},
        {"a free line takes no share", {{1, 0}, {2, 1000}}, 900, {0, 900}},
        {"every line free", {{1, 0}, {1, 0}}, 0, {0, 0}},
        {"a total above the lines gives each its net", {{1, 500}}, 700, {500}},
        {"no lines", {}, 0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(valorPagoPorLinha(c.linhas, c.totalFinal), c.esperado);
    }
}

TEST(ValorPagoPorLinha, AddsUpToTheTotalAndKeepsEachLineWithinItsNet)
{
    // A fixed seed repeats the same rounds on each run, so a failing round number can be
    // reproduced. Odd rounds draw nets of 0 to 4 cents, which brings many ties and free lines.
    QRandomGenerator gerador(23);
    for (int rodada = 0; rodada < 2000; ++rodada) {
        std::vector<LinhaVendida> linhas(gerador.bounded(1, 8));
        Cents soma = 0;
        for (LinhaVendida &l : linhas) {
            l.quantidade = gerador.bounded(1, 5);
            l.liquido = gerador.bounded(0, rodada % 2 ? 5 : 100000);
            soma += l.liquido;
        }
        // The upper bound is exclusive, so soma + 1 lets the total equal the sum, the case with no
        // reduction.
        const Cents total = soma == 0 ? 0 : gerador.bounded(qint64(0), soma + 1);
        const std::vector<Cents> valores = valorPagoPorLinha(linhas, total);
        EXPECT_EQ(std::accumulate(valores.begin(), valores.end(), Cents(0)), total) << rodada;
        for (size_t i = 0; i < linhas.size(); ++i) {
            EXPECT_GE(valores[i], 0) << rodada;
            EXPECT_LE(valores[i], linhas[i].liquido) << rodada;
        }
    }
}

TEST(ValorPagoPorLinha, AmountsAtTheSaleLimitsDoNotOverflow)
{
    // Multiplying two such amounts gives 8.1e25, far above the 64-bit limit of about 9.2e18, so
    // the proportion cannot be computed with a plain qint64 product.
    const Cents grande = 9'000'000'000'000;
    const std::vector<Cents> valores = valorPagoPorLinha({{1, grande}, {1, grande}}, grande);
    EXPECT_EQ(valores, (std::vector<Cents>{grande / 2, grande / 2}));
}

TEST(ValorDasUnidades, PartialReturnsNeverAddUpToMoreThanTheLine)
{
    struct Caso {
        Cents valorLinha;
        qint64 vendidas, jaDevolvidas, quantidade;
        Cents esperado;
    };
    // The expected values are differences between running totals rounded down: 100 over 3 units
    // reaches 33, 66, 100, so the units give 33, 33 and 34. A quantity of zero or less gives 0.
    const Caso casos[] = {
        {1824, 3, 0, 1, 608}, {1824, 3, 1, 2, 1216}, {100, 3, 0, 1, 33}, {100, 3, 1, 1, 33},
        {100, 3, 2, 1, 34},   {100, 3, 0, 3, 100},   {100, 3, 2, 5, 34}, // asked beyond what is left
        {100, 3, 3, 1, 0},    {1, 2, 0, 1, 0},       {1, 2, 1, 1, 1},    {0, 2, 0, 2, 0},
        {500, 1, 0, 0, 0},    {500, 1, 0, -1, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.valorLinha << " " << c.vendidas << " " << c.jaDevolvidas << " "
                                        << c.quantidade);
        EXPECT_EQ(valorDasUnidades(c.valorLinha, c.vendidas, c.jaDevolvidas, c.quantidade), c.esperado);
    }

    // Whatever the steps, the returns of a whole line give back exactly its value.
    QRandomGenerator gerador(7);
    for (int rodada = 0; rodada < 500; ++rodada) {
        const qint64 vendidas = gerador.bounded(1, 12);
        const Cents valor = gerador.bounded(0, 10000);
        Cents devolvido = 0;
        for (qint64 ja = 0; ja < vendidas;) {
            // Draws from 1 to all the units left, so each step advances and the last one lands
            // exactly on vendidas.
            const qint64 agora = gerador.bounded(qint64(1), vendidas - ja + 1);
            devolvido += valorDasUnidades(valor, vendidas, ja, agora);
            ja += agora;
            EXPECT_LE(devolvido, valor);
        }
        EXPECT_EQ(devolvido, valor) << rodada;
    }
}
