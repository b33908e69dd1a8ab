#include "BenchShop.h"

#include "core/data/Database.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/VendaService.h"

#include <benchmark/benchmark.h>

namespace pdv::bench {
namespace {

// A whole catalogue imported into an empty store, in statements of 81 products.
void BM_createMany(benchmark::State &state)
{
    usarLojaVazia();
    const std::vector<ProdutoInput> produtos = gerarProdutos(kProdutos);
    const ProdutoRepository repo;
    for (auto _ : state) {
        const ResultadoCreateMany r = repo.createMany(produtos);
        state.PauseTiming();
        if (r.inseridos != kProdutos)
            state.SkipWithError("createMany did not insert every product");
        getDb().execute(QStringLiteral("DELETE FROM produtos"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kProdutos);
}
BENCHMARK(BM_createMany)->Unit(benchmark::kMillisecond);

// Both run before every import and every new product without a SKU.
void BM_getExistingSkus(benchmark::State &state)
{
    usarCatalogo();
    const ProdutoRepository repo;
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getExistingSkus());
    state.SetItemsProcessed(state.iterations() * kProdutos);
}
BENCHMARK(BM_getExistingSkus)->Unit(benchmark::kMillisecond);

void BM_getProximoSkuNumerico(benchmark::State &state)
{
    usarCatalogo();
    const ProdutoRepository repo;
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getProximoSkuNumerico());
    state.SetItemsProcessed(state.iterations() * kProdutos);
}
BENCHMARK(BM_getProximoSkuNumerico)->Unit(benchmark::kMillisecond);

// The shift history screen: every shift of the register, then only the last 30 (a
// month's period filter). The grouped reads cover the ids of the listed shifts.
void BM_getHistorico(benchmark::State &state)
{
    usarLojaMovimentada();
    const CaixaService caixa;
    std::optional<QString> inicio;
    std::optional<QString> fim;
    if (state.range(0) < kTurnos) {
        const SqlRow limites = getDb()
                                   .select(QStringLiteral("SELECT MIN(data_abertura) AS inicio, MAX(data_abertura) "
                                                          "AS fim FROM (SELECT data_abertura FROM aberturas_caixa "
                                                          "ORDER BY data_abertura DESC LIMIT ?)"),
                                           {qint64(state.range(0))})
                                   .front();
        inicio = limites.text(u"inicio");
        fim = limites.text(u"fim");
    }
    size_t turnos = 0;
    for (auto _ : state)
        turnos = caixa.getHistorico(kCaixa, inicio, fim).size();
    state.counters["turnos"] = double(turnos);
    state.SetItemsProcessed(state.iterations() * qint64(turnos));
}
BENCHMARK(BM_getHistorico)->Arg(kTurnos)->Arg(30)->Unit(benchmark::kMillisecond);

// The register screen's summary of the open shift, refreshed after every operation.
void BM_getResumoCaixa(benchmark::State &state)
{
    usarLojaMovimentada();
    const CaixaService caixa;
    size_t movimentos = 0;
    for (auto _ : state)
        movimentos = caixa.getResumoCaixa(kCaixa)->movimentos.size();
    state.counters["movimentos"] = double(movimentos);
}
BENCHMARK(BM_getResumoCaixa)->Unit(benchmark::kMillisecond);

// The customers list: everybody's loyalty progress in one statement, for each plan kind.
void BM_getProgressoEmLote(benchmark::State &state)
{
    usarLojaMovimentada();
    const FidelidadeRepository fidelidade;
    FidelidadeConfig config = fidelidade.getConfig();
    config.tipo = state.range(0) == 0 ? TipoPlano::selos : TipoPlano::compras;
    size_t clientes = 0;
    for (auto _ : state)
        clientes = fidelidade.getProgressoEmLote(config).size();
    state.SetLabel(config.tipo.toStdString());
    state.counters["clientes"] = double(clientes);
}
BENCHMARK(BM_getProgressoEmLote)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Checking out a three-line cart, paid partly in cash and partly by pix, into the open
// shift of a database that already holds kTurnos * kVendasPorTurno sales. The sales it
// adds are removed and the stock put back afterwards, so the shop stays as the other
// benchmarks expect it.
void BM_realizarVenda(benchmark::State &state)
{
    usarLojaMovimentada();
    const ProdutoRepository produtos;
    std::vector<ItemCarrinhoVenda> itens;
    for (const qint64 id : {11, 1234, 4321})
        itens.push_back({*produtos.getById(id), qint64(itens.size() + 1), 0});
    itens.back().desconto = 100;
    Cents total = 0;
    for (const ItemCarrinhoVenda &i : itens)
        total += i.produto.preco_venda * i.quantidade - i.desconto;
    const std::vector<PagamentoInput> pagamentos = {{QStringLiteral("dinheiro"), 5000},
                                                    {QStringLiteral("pix"), total - 5000}};
    const qint64 ultimaVenda = maiorId(QStringLiteral("vendas"));
    const qint64 ultimoMovimento = maiorId(QStringLiteral("movimentos_caixa"));

    const VendaService vendas;
    for (auto _ : state)
        benchmark::DoNotOptimize(vendas.realizarVenda({.caixaId = kCaixa,
                                                       .itens = itens,
                                                       .pagamentos = pagamentos,
                                                       .clienteId = 42,
                                                       .operador = QStringLiteral("Ana")}));
    state.SetItemsProcessed(state.iterations());

    const DbHandle db = getDb();
    db.execute(QStringLiteral("DELETE FROM itens_venda WHERE venda_id > ?"), {ultimaVenda});
    db.execute(QStringLiteral("DELETE FROM pagamentos_venda WHERE venda_id > ?"), {ultimaVenda});
    db.execute(QStringLiteral("DELETE FROM vendas WHERE id > ?"), {ultimaVenda});
    db.execute(QStringLiteral("DELETE FROM movimentos_caixa WHERE id > ?"), {ultimoMovimento});
    for (const ItemCarrinhoVenda &i : itens)
        db.execute(QStringLiteral("UPDATE produtos SET estoque_atual = ? WHERE id = ?"),
                   {i.produto.estoque_atual, i.produto.id});
}
BENCHMARK(BM_realizarVenda)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pdv::bench
