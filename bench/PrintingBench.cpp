#include "BenchShop.h"

#include "core/data/Database.h"
#include "core/printing/CupomLayout.h"
#include "core/services/LoadCupomData.h"

#include <benchmark/benchmark.h>

namespace pdv::bench {
namespace {

constexpr int kColunas = 48;
constexpr int kLinhasCupom = 30;

CabecalhoLoja lojaExemplo()
{
    CabecalhoLoja loja;
    loja.nome = QStringLiteral("Bijuteria Exemplo");
    loja.cnpj = QStringLiteral("12.345.678/0001-90");
    loja.endereco = QStringLiteral("Rua das Flores, 123 - Centro - São Paulo/SP");
    loja.telefone = QStringLiteral("(11) 3333-4444");
    return loja;
}

// A long sale: 30 lines with long names, a discount, cash with change plus a card, and
// the loyalty block of the customer.
CupomData cupomLongo()
{
    CupomData d = sampleCupomData(lojaExemplo(), QDateTime(QDate(2024, 7, 19), QTime(18, 42), Qt::UTC));
    d.venda.id = 20417;
    d.itens.clear();
    Cents subtotal = 0;
    for (int i = 1; i <= kLinhasCupom; ++i) {
        const Cents preco = 990 + i * 350;
        const qint64 quantidade = 1 + i % 3;
        d.itens.push_back({QStringLiteral("Colar Coração Banhado a Ouro 18k Modelo %1").arg(i), quantidade, preco,
                           preco * quantidade});
        subtotal += preco * quantidade;
    }
    d.venda.subtotal = subtotal;
    d.venda.desconto_total = subtotal / 20;
    d.venda.total_final = subtotal - d.venda.desconto_total;
    d.pagamentos = {{QStringLiteral("dinheiro"), 10000},
                    {QStringLiteral("cartao_credito"), d.venda.total_final - 10000}};
    d.venda.valor_recebido = std::nullopt;
    d.fidelidade =
        CupomFidelidade{QStringLiteral("Maria Aparecida dos Santos"), QStringLiteral("selos"), 7, 10, false, false};
    return d;
}

void BM_buildCupomBytes(benchmark::State &state)
{
    const CupomData d = cupomLongo();
    qsizetype tamanho = 0;
    for (auto _ : state)
        tamanho = buildCupomBytes(d, kColunas, ViaCupom::Cliente).size();
    state.counters["bytes"] = double(tamanho);
}
BENCHMARK(BM_buildCupomBytes)->Unit(benchmark::kMicrosecond);

// The settings screen draws the same receipt as text lines.
void BM_buildCupomPreview(benchmark::State &state)
{
    const CupomData d = cupomLongo();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildCupomPreview(d, kColunas, ViaCupom::Cliente));
}
BENCHMARK(BM_buildCupomPreview)->Unit(benchmark::kMicrosecond);

// A reprint: the stored sale of a loyalty customer read back with its lines, payments
// and the customer's progress, in a database of kTurnos * kVendasPorTurno sales.
void BM_loadCupomData(benchmark::State &state)
{
    usarLojaMovimentada();
    const qint64 venda = getDb()
                             .select(QStringLiteral("SELECT MAX(id) AS id FROM vendas WHERE cliente_id IS NOT NULL "
                                                    "AND status = 'concluida'"))
                             .front()
                             .integer(u"id");
    const CabecalhoLoja loja = lojaExemplo();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadCupomData(venda, loja));
}
BENCHMARK(BM_loadCupomData)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pdv::bench
