#include "BenchShop.h"

#include "core/repositories/ProdutoRepository.h"

#include <benchmark/benchmark.h>

namespace pdv::bench {
namespace {

// The sale screen's type-ahead after two characters: the widest list it loads.
void BM_buscaDigitada(benchmark::State &state)
{
    usarCatalogo();
    const ProdutoRepository repo;
    size_t linhas = 0;
    for (auto _ : state)
        linhas = repo.getAll(QStringLiteral("an")).size();
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_buscaDigitada)->Unit(benchmark::kMillisecond);

// A scanner's Enter: the exact barcode, before any text search.
void BM_codigoDeBarras(benchmark::State &state)
{
    usarCatalogo();
    const ProdutoRepository repo;
    const QString codigo = QStringLiteral("789%1").arg(4321, 10, 10, QLatin1Char('0'));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getByCodigoBarras(codigo));
}
BENCHMARK(BM_codigoDeBarras)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pdv::bench
