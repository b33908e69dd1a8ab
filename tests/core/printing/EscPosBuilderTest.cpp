/*
 * Checks how receipt text becomes printer bytes and preview lines. Characters go through
 * encodeCp850 to single bytes, while EscPosBuilder chains commands and gathers two results side by
 * side: the byte stream from build() and the lines from getPreview(). Its width is fixed at
 * construction, and resolveCharsPerLine derives it from the printer settings. The money and date
 * texts that fill such lines are tested on their own at the end.
 */
#include "core/printing/EscPosBuilder.h"
#include "core/printing/Cp850.h"
#include "core/settings/PrinterConfig.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

// Controls become spaces. A letter outside the table falls back to its base letter, so å gives a;
// one with no Unicode decomposition, such as ø, gives a question mark, as does an accent standing
// alone.
TEST(Cp850, TableDecompositionAndFallback)
{
    const struct {
        char32_t c;
        unsigned char byte;
    } casos[] = {
        {U'A', 'A'},  {0x00, ' '},  {0x1B, ' '},  {0x1F, ' '},  {0x7F, ' '},  {U'é', 0x82},  {U'ã', 0xC6}, {U'ç', 0x87},
        {U'Ã', 0xC7}, {U'õ', 0xE4}, {U'º', 0xA7}, {U'Ç', 0x80}, {U'Ù', 0xEB}, {U'ª', 0xA6},  {U'å', 'a'},  {U'Ö', 'O'},
        {U'ā', 'a'},  {U'€', '?'},  {U'•', '?'},  {U'–', '?'},  {U'😀', '?'},  {0x0301, '?'}, {U'ø', '?'},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(static_cast<unsigned char>(encodeCp850(caso.c)), caso.byte) << "U+" << std::hex << unsigned(caso.c);
    // The emoji takes two UTF-16 units but must give a single question mark, so the text is walked
    // by code point.
    EXPECT_EQ(encodeCp850(QStringLiteral("Pão 😀!")), QByteArray("P\xC6o ?!"));
}

TEST(EscPosBuilder, CommandBytes)
{
    EscPosBuilder b(32, true);
    b.init().align(Alinhamento::Direita).bold(true).text(QStringLiteral("ã")).feed(2).bold(false).font(false).cut();
    // The constructor's true appears as ESC M 1 inside init(), and font(false) later sends ESC M
    // 0. The length 30 is needed because of the zero bytes.
    EXPECT_EQ(b.build(), QByteArray("\x1b@\x1bt\x02\x1d!\x00\x1bM\x01"
                                    "\x1b\x61\x02\x1b\x45\x01\xC6\n\n\x1b\x45\x00\x1bM\x00\x1dVB\x00",
                                    30));
    // Only line and feed make preview lines, each with the alignment and bold of its time.
    const QList<PreviewLine> esperado{{QString(), Alinhamento::Direita, true, false},
                                      {QString(), Alinhamento::Direita, true, false}};
    EXPECT_EQ(b.getPreview(), esperado);
}

TEST(EscPosBuilder, DecomposedAccentsPrintAsOneComposedLetter)
{
    EscPosBuilder b(10);
    // Composed, the word takes 4 columns: 4 + 5 spaces + 1 = 10. Left apart, the accent would take
    // a column and print as a question mark.
    b.cols(QStringLiteral("Cafe\u0301"), QStringLiteral("1"));
    EXPECT_EQ(b.build(), QByteArray("Caf\x82     1\n"));
}

// The right text is never cut. The left one gets the width less the right text and one space: 32 -
// 8 - 1 = 23 letters. When the right text alone is too wide, 9 characters in 8 columns, the left
// disappears and the line overruns to 10.
TEST(EscPosBuilder, ColsFillsOrCutsTheLeftText)
{
    const struct {
        int width;
        QString left, right, line;
    } casos[] = {
        {32, QStringLiteral("Venda #123"), QStringLiteral("14/12/2025, 10:30"),
         QStringLiteral("Venda #123     14/12/2025, 10:30")},
        {32, QString(40, u'a'), QStringLiteral("R$ 10,00"), QString(23, u'a') + QStringLiteral(" R$ 10,00")},
        {10, QStringLiteral("Sessao"), QString(), QStringLiteral("Sessao    ")},
        {10, QStringLiteral("abcdefghij"), QString(), QStringLiteral("abcdefghi ")},
        {8, QStringLiteral("ab"), QStringLiteral("R$ 100,00"), QStringLiteral(" R$ 100,00")},
        // One column per character, also outside the code page ("?" on paper).
        {6, QStringLiteral("😀"), QStringLiteral("1"), QStringLiteral("😀    1")},
    };
    for (const auto &caso : casos) {
        EscPosBuilder b(caso.width);
        b.cols(caso.left, caso.right);
        ASSERT_EQ(b.getPreview().size(), 1);
        EXPECT_EQ(b.getPreview().first().text, caso.line);
    }
}

// An explicit count wins over the paper's default of 32 or 48.
TEST(EscPosBuilder, DividerFollowsCharactersPerLine)
{
    const struct {
        LarguraPapel paper;
        std::optional<int> chars;
        int width;
    } casos[] = {
        {LarguraPapel::mm58, std::nullopt, 32},
        {LarguraPapel::mm80, std::nullopt, 48},
        {LarguraPapel::mm58, 40, 40},
        {LarguraPapel::mm80, 40, 40},
    };
    for (const auto &caso : casos) {
        PrinterConfig c;
        c.paperWidth = caso.paper;
        c.charsPerLine = caso.chars;
        EscPosBuilder b(resolveCharsPerLine(c));
        b.divider();
        EXPECT_EQ(b.build(), QByteArray(caso.width, '-') + '\n');
    }
}

// The last case is the lowest 64-bit value, whose positive counterpart does not fit the type, so
// simply negating the amount would overflow.
TEST(ReceiptText, FormatReais)
{
    const std::pair<Cents, const char *> casos[] = {
        {0, "R$ 0,00"},
        {5, "R$ 0,05"},
        {100000000, "R$ 1.000.000,00"},
        {-500, "R$ -5,00"},
        {-123456, "R$ -1.234,56"},
        {99999, "R$ 999,99"},
        {std::numeric_limits<Cents>::min(), "R$ -92.233.720.368.547.758,08"},
    };
    for (const auto &[valor, texto] : casos)
        EXPECT_EQ(formatReais(valor), QString::fromUtf8(texto));
}

TEST(ReceiptText, DatesAreLocalAndUnreadableOnesEmpty)
{
    // Stored timestamps are UTC; the shop is three hours behind.
    EXPECT_EQ(formatDataHora(QStringLiteral("2025-12-14 13:30:00")), QStringLiteral("14/12/2025, 10:30"));
    // The shift crosses midnight, so the date goes back a day as well. These results need the
    // process to run in a zone three hours behind UTC.
    EXPECT_EQ(formatDataHora(QStringLiteral("2025-12-15 01:05:00")), QStringLiteral("14/12/2025, 22:05"));
    EXPECT_EQ(formatHora(QStringLiteral("2025-12-15 01:05:00")), QStringLiteral("22:05"));
    EXPECT_EQ(formatDataHora(QStringLiteral("ontem")), QString());
    EXPECT_EQ(formatHora(QString()), QString());
}

} // namespace
} // namespace pdv
