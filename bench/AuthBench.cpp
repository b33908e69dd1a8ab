#include "core/domain/Pin.h"

#include <benchmark/benchmark.h>

namespace pdv {
namespace {

// Every sign-in, user creation and PIN reset derives the key once, with the full
// iteration count: slow on purpose, and the wait the operator sees.
void BM_hashPin(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hashPin(QStringLiteral("482915")));
    state.counters["iteracoes"] = kPinIteracoes;
}
BENCHMARK(BM_hashPin)->Unit(benchmark::kMillisecond);

void BM_conferirPin(benchmark::State &state)
{
    const PinHash armazenado = hashPin(QStringLiteral("482915"));
    bool confere = false;
    for (auto _ : state)
        confere = conferirPin(QStringLiteral("482915"), armazenado.hash, armazenado.salt);
    if (!confere)
        state.SkipWithError("the PIN did not match its own hash");
    state.counters["iteracoes"] = kPinIteracoes;
}
BENCHMARK(BM_conferirPin)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pdv
