/*
 * Checks the conversions between money as text and whole cents, where "12" is 1200. parseMoeda and
 * lerReais read text and answer nullopt for what they refuse; formatMoeda writes for display and
 * formatValorInput for editing.
 */
#include "core/text/MoneyText.h"

#include <gtest/gtest.h>

using namespace pdv;

TEST(ParseMoeda, ReadsTypedAmounts)
{
    struct Case {
        const char16_t *texto;
        std::optional<Cents> esperado;
    };
    // A lone dot is a decimal point, so "1.234" rounds to 123 cents. Rounding looks at the whole
    // fraction once: "0,005" gives 1, but "0,0049" gives 0. The largest amount is the 64-bit
    // maximum, and one cent more is refused.
    const Case cases[] = {
        {u"12", 1200},        {u"12,5", 1250},     {u"12.50", 1250},   {u",5", 50},
        {u"12,", 1200},       {u"1.234", 123},     {u" 1 2 , 3 4 ", 1234}, {u"0,005", 1},
        {u"0,004", 0},        {u"0,0049", 0},      {u"19,999", 2000},  {u"1.234,56", std::nullopt},
        {u"-5", std::nullopt}, {u"12a", std::nullopt}, {u"", std::nullopt}, {u".", std::nullopt},
        {u",", std::nullopt}, {u"   ", std::nullopt}, {u"1e3", std::nullopt}, {u"12,,5", std::nullopt},
        {u"92233720368547758,07", 9223372036854775807}, {u"92233720368547758,08", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseMoeda(QString::fromUtf16(c.texto)), c.esperado) << QString::fromUtf16(c.texto).toStdString();
}

// The import's cells and the product form's price fields: a currency sign, spaces and
// thousands dots (beside a decimal comma) as people type them.
TEST(LerReais, ReadsMoneyAsSpreadsheetsAndPeopleWriteIt)
{
    // Dots separate thousands only when a comma follows; "1.234" alone is still 123 cents. The
    // last text ends in a letter O, not a zero.
    const std::pair<const char16_t *, std::optional<Cents>> casos[] = {
        {u"R$ 1.299,00", 129900}, {u"1299,00", 129900},    {u"r$49,90", 4990},    {u"49.90", 4990},
        {u" 12 ", 1200},          {u"R$ 1 234,5", 123450}, {u"1.234", 123},       {u"1.234.567,8", 123456780},
        {u"", std::nullopt},      {u"R$", std::nullopt},   {u"-5", std::nullopt}, {u"12,9O", std::nullopt},
    };
    for (const auto &[texto, valor] : casos)
        EXPECT_EQ(lerReais(QString::fromUtf16(texto)), valor) << QString::fromUtf16(texto).toStdString();
}

TEST(FormatMoeda, GroupsThousandsAndPlacesTheSign)
{
    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(formatMoeda(123456), QStringLiteral("R$") + nbsp + QStringLiteral("1.234,56"));
    EXPECT_EQ(formatMoeda(-1234), QStringLiteral("-R$") + nbsp + QStringLiteral("12,34"));
    EXPECT_EQ(formatMoeda(std::nullopt), QStringLiteral("R$") + nbsp + QStringLiteral("0,00"));
    EXPECT_EQ(formatMoeda(5), QStringLiteral("R$") + nbsp + QStringLiteral("0,05"));
    EXPECT_EQ(formatMoeda(100000000), QStringLiteral("R$") + nbsp + QStringLiteral("1.000.000,00"));
    // The smallest value has no positive counterpart in 64 bits, so its sign cannot simply be
    // flipped before the digits are written.
    EXPECT_EQ(formatMoeda(std::numeric_limits<Cents>::min()),
              QStringLiteral("-R$") + nbsp + QStringLiteral("92.233.720.368.547.758,08"));
}

TEST(FormatValorInput, WritesEditableText)
{
    // Thousands dots are left out because parseMoeda refuses "1.234,56".
    EXPECT_EQ(formatValorInput(123456), QStringLiteral("1234,56"));
    EXPECT_EQ(formatValorInput(-500), QStringLiteral("-5,00"));
    EXPECT_EQ(formatValorInput(0), QStringLiteral("0,00"));
}
