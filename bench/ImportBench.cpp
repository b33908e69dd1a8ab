#include "BenchShop.h"

#include "core/data/Database.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/ImportacaoProdutos.h"

#include <benchmark/benchmark.h>

namespace pdv::bench {
namespace {

constexpr int kLinhasCsv = 10000;

const QByteArray &arquivoCsv()
{
    static const QByteArray bytes = gerarCsvProdutos(kLinhasCsv).toUtf8();
    return bytes;
}

// The chosen file's bytes decoded and read into products.
void BM_parseProdutosCsv(benchmark::State &state)
{
    const QByteArray &bytes = arquivoCsv();
    ResultadoCsvProdutos lidos;
    for (auto _ : state)
        lidos = parseProdutosCsv(lerTextoCsv(bytes).texto);
    state.SetItemsProcessed(state.iterations() * kLinhasCsv);
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["produtos"] = double(lidos.produtos.size());
    state.counters["erros"] = double(lidos.erros.size());
}
BENCHMARK(BM_parseProdutosCsv)->Unit(benchmark::kMillisecond);

// The preview of an import: the file read and split by the catalogue's SKUs.
void BM_prepararImportacao(benchmark::State &state)
{
    usarCatalogo();
    const TextoCsv texto = lerTextoCsv(arquivoCsv());
    const ProdutoRepository produtos;
    PreviaImportacao previa;
    for (auto _ : state)
        previa = prepararImportacao(texto, produtos);
    state.SetItemsProcessed(state.iterations() * kLinhasCsv);
    state.counters["novos"] = double(previa.novos.size());
    state.counters["atualizar"] = double(previa.aAtualizar.size());
}
BENCHMARK(BM_prepararImportacao)->Unit(benchmark::kMillisecond);

// The whole import of that file: new rows inserted in batches, the rows of registered
// SKUs updated one statement each, categories registered. Between runs the new rows
// are removed again (the updates write the same values every time).
void BM_importarProdutos(benchmark::State &state)
{
    usarCatalogo();
    const PreviaImportacao previa = prepararImportacao(lerTextoCsv(arquivoCsv()), ProdutoRepository());
    const ProdutoRepository produtos;
    const CategoriaRepository categorias;
    const qint64 ultimo = maiorId(QStringLiteral("produtos"));
    ResultadoImportacao r;
    for (auto _ : state) {
        r = importarProdutos(previa, produtos, categorias);
        state.PauseTiming();
        getDb().execute(QStringLiteral("DELETE FROM produtos WHERE id > ?"), {ultimo});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhasCsv);
    state.counters["inseridos"] = double(r.inseridos);
    state.counters["atualizados"] = double(r.atualizados);
}
BENCHMARK(BM_importarProdutos)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pdv::bench
