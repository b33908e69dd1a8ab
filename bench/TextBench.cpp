#include "core/text/MoneyText.h"

#include <benchmark/benchmark.h>

// Money text is parsed on every keystroke of the payment and discount fields.
static void BM_parseMoeda(benchmark::State &state)
{
    const QString texto = QStringLiteral("1234,56");
    for (auto _ : state)
        benchmark::DoNotOptimize(pdv::parseMoeda(texto));
}
BENCHMARK(BM_parseMoeda);
