/*
 * Checks the size text at its edges: kilobytes round up and never go below 1, so 1048575 bytes
 * still reads as 1.024 KB.
 */
#include "core/text/TamanhoArquivo.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

TEST(TamanhoArquivo, KilobytesBelowAMegabyteAndOneDecimalAbove)
{
    const struct {
        qint64 bytes;
        const char16_t *texto;
    } casos[] = {
        {0, u"1 KB"},
        {1, u"1 KB"},
        {1025, u"2 KB"},
        {1024 * 1024 - 1, u"1.024 KB"},
        {1024 * 1024, u"1,0 MB"},
        {5 * 1024 * 1024 + 300 * 1024, u"5,3 MB"},
    };
    // The byte count is printed on failure to tell which row broke.
    for (const auto &caso : casos)
        EXPECT_EQ(formatTamanhoArquivo(caso.bytes), QString::fromUtf16(caso.texto)) << caso.bytes;
}

} // namespace
} // namespace pdv
