// What the cash screens read from typed text: drawer counts, amounts, reasons.
#include "Recusa.h"

#include "core/Failure.h"
#include "core/domain/ContagemGaveta.h"
#include "core/domain/EntradasCaixa.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pdv;
using test::recusa;

namespace {

// Looks a denomination up by id, so the tests don't depend on the table's order. An unknown id
// fails the test without stopping it, and 0 keeps the index in range.
size_t indice(const char16_t *id)
{
    for (size_t i = 0; i < DENOMINACOES.size(); ++i) {
        if (QStringView(DENOMINACOES[i].id) == QStringView(id))
            return i;
    }
    ADD_FAILURE() << "sem a denominação";
    return 0;
}

} // namespace

TEST(ContagemGaveta, TypedCountsReadAsWholePiecesAndHugeOnesAreRefused)
{
    struct Caso {
        const char16_t *texto;
        std::optional<qint64> quantidade;
    };
    // Fractions are cut, not rounded, with comma and point alike. Negative or unreadable text
    // counts as 0, while a number above 999999 gives nullopt, so a caller can tell "nothing
    // counted" from "refused".
    const Caso casos[] = {
        {u"3", 3},
        {u" 12 ", 12},
        {u"2.9", 2},
        {u"2,9", 2},
        {u"7.", 7},
        {u"", 0},
        {u"-1", 0},
        {u"-25", 0},
        {u"abc", 0},
        {u"3a", 0},
        {u".5", 0},
        {u"2.9.1", 0},
        {u"999999", 999999},
        {u"1000000", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        EXPECT_EQ(lerQuantidade(QString::fromUtf16(c.texto)), c.quantidade);
    }
}

TEST(ContagemGaveta, CountedAmountPiecesAndDifference)
{
    ContagemGaveta contagem;
    EXPECT_EQ(contagem.valorContado(), 0);
    EXPECT_EQ(contagem.diferenca(6000), -6000);

    contagem.definir(indice(u"n20"), 3);
    contagem.definir(indice(u"c25"), 2);
    // In cents: 3 × 2000 + 2 × 25 = 6050. The difference is counted less expected, so a positive
    // one is a surplus.
    EXPECT_EQ(contagem.valorContado(), 6050);
    EXPECT_EQ(contagem.pecas(), 5);
    EXPECT_EQ(contagem.diferenca(6000), 50);
    EXPECT_EQ(contagem.diferenca(6050), 0);
    EXPECT_EQ(contagem.diferenca(-100), 6150); // withdrawals beyond the cash taken

    // Out-of-range counts are held, never wrapped.
    contagem.definir(indice(u"c1"), -4);
    EXPECT_EQ(contagem.quantidade(indice(u"c1")), 0);
    for (size_t i = 0; i < DENOMINACOES.size(); ++i)
        contagem.definir(i, std::numeric_limits<qint64>::max());
    EXPECT_EQ(contagem.quantidade(indice(u"n200")), MAX_PECAS_POR_DENOMINACAO);
    // 38891 is the sum in cents of one piece of each denomination, here with each count held at
    // its maximum.
    EXPECT_EQ(contagem.valorContado(), MAX_PECAS_POR_DENOMINACAO * 38891);
    // Subtracting the smallest value would overflow, so the result stops at the largest one.
    EXPECT_EQ(contagem.diferenca(std::numeric_limits<Cents>::min()), std::numeric_limits<Cents>::max());

    contagem.zerar();
    EXPECT_EQ(contagem.pecas(), 0);
}

TEST(EntradasCaixa, AmountsObservationsAndReasons)
{
    // Zero is a valid opening amount, but not a valid movement further down.
    EXPECT_EQ(lerValorAbertura(QStringLiteral("0")), 0);
    EXPECT_EQ(lerValorAbertura(QStringLiteral("100,00")), 10000);
    for (const char *texto : {"abc", "-5", ""})
        EXPECT_EQ(recusa([&] { lerValorAbertura(QString::fromUtf8(texto)); }),
                  QStringLiteral("Informe um valor inicial válido (≥ 0)."));

    // A single decimal digit means tens of cents.
    EXPECT_EQ(lerValorMovimento(QStringLiteral("50,5")), 5050);
    for (const char *texto : {"0,00", "0", "x", "-3", ""})
        EXPECT_EQ(lerValorMovimento(QString::fromUtf8(texto)), std::nullopt) << texto;

    EXPECT_EQ(observacaoMovimento(QStringLiteral("  troco  "), QStringLiteral("Reforço")), QStringLiteral("troco"));
    // A blank observation falls back to the second argument.
    EXPECT_EQ(observacaoMovimento(QStringLiteral(" \t "), QStringLiteral("Sangria")), QStringLiteral("Sangria"));

    // The length counts after trimming: "caiu" has 4 characters and is refused, "caiu!" has 5 and
    // just passes.
    EXPECT_EQ(recusa([] { lerMotivoCancelamento(QStringLiteral("  caiu \n ")); }),
              QStringLiteral("Informe um motivo com pelo menos 5 caracteres."));
    EXPECT_EQ(lerMotivoCancelamento(QStringLiteral(" caiu! ")), QStringLiteral("caiu!"));
}
