#include "core/text/TextoVisivel.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

TEST(TextoVisivel, ControlAndFormatCharactersAreWrittenAsTheirCodes)
{
    // Some literals are split after a hex escape because \x takes in every hex digit that follows:
    // "\x07AB" unsplit would not be a bell and two letters.
    const struct {
        const char16_t *texto;
        // When true, line feed and tab stay, but a carriage return is still escaped.
        bool manterQuebras;
        const char16_t *visivel;
    } casos[] = {
        {u"Vale-troca ABCD2345 não encontrado.", false, u"Vale-troca ABCD2345 não encontrado."},
        {u"\x1B[2J\x07"
         u"AB",
         false, u"\\x1B[2J\\x07AB"}, // clears the screen, rings
        {u"A\x7F\x9B"
         u"31m",
         false, u"A\\x7F\\x9B31m"}, // DEL and the one-byte CSI
        {u"ANEL\u202E"
         u"SOL",
         false, u"ANEL\\u202ESOL"},                  // right-to-left override
        {u"R$\u00A010,00", false, u"R$\u00A010,00"}, // a visible space stays
        {u"a\nb\tc\r", false, u"a\\x0Ab\\x09c\\x0D"},
        {u"a\nb\tc\r", true, u"a\nb\tc\\x0D"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(textoVisivel(QString::fromUtf16(caso.texto), caso.manterQuebras), QString::fromUtf16(caso.visivel));
}

} // namespace
} // namespace pdv
