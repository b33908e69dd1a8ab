#include "ContadorSql.h"
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/data/Database.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/VendaService.h"

#include <gtest/gtest.h>

using namespace pdv;

namespace {

struct Compra {
    Cents total;
    const char *dataHora;
    const char *status = "concluida";
};

FidelidadeConfig plano(const QString &tipo, qint64 meta, Cents valorPorSelo = 3000, Cents minimo = 0)
{
    FidelidadeConfig c;
    c.ativo = true;
    c.tipo = tipo;
    c.meta = meta;
    c.valor_por_selo = valorPorSelo;
    c.valor_minimo_compra = minimo;
    return c;
}

class FidelidadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        abertura = CaixaService().abrirCaixa(1, 0);
        cliente = test::criarCliente(QStringLiteral("Ana"), QStringLiteral("2025-01-01 10:00:00"));
    }

    qint64 comprar(qint64 quem, const Compra &c)
    {
        return getDb()
            .execute(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final, "
                                    "data_hora, status) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                     {abertura, quem, c.total, c.total, QString::fromLatin1(c.dataHora), QString::fromLatin1(c.status)})
            .lastInsertId;
    }

    void resgatar(qint64 quem, const char *dataHora)
    {
        test::sql(QStringLiteral("INSERT INTO fidelidade_resgates (cliente_id, data_hora, tipo_plano, premio_tipo, "
                                 "premio_valor) VALUES (?, ?, 'compras', 'percentual', 10)"),
                  {quem, QString::fromLatin1(dataHora)});
    }

    // The customer's count, checked to agree between the single and the batch reads;
    // -1 when the customer is absent from the batch map.
    qint64 atual(const FidelidadeConfig &config, qint64 quem = 0)
    {
        quem = quem ? quem : cliente;
        const auto um = repo.getProgresso(quem, config);
        const auto lote = repo.getProgressoEmLote(config);
        EXPECT_TRUE(um);
        const auto it = lote.find(quem);
        if (it == lote.end())
            return um && um->atual == 0 ? -1 : -2;
        EXPECT_EQ(it->second.atual, um->atual);
        EXPECT_EQ(it->second.elegivel, um->elegivel);
        EXPECT_EQ(it->second.restante, um->restante);
        return um->atual;
    }

    test::TempHome home;
    test::ContadorSql contador;
    FidelidadeRepository repo;
    qint64 abertura = 0;
    qint64 cliente = 0;
};

} // namespace

TEST_F(FidelidadeTest, CountsPurchasesOrStampsOfTheCurrentCycle)
{
    struct Caso {
        const char *nome;
        FidelidadeConfig config;
        std::vector<Compra> compras;
        qint64 atual; // -1: absent from the batch map
    };
    const char *d1 = "2025-02-01 10:00:00", *d2 = "2025-02-02 10:00:00", *d3 = "2025-02-03 10:00:00";
    const Caso casos[] = {
        {"selos 2000+2000+5500", plano(TipoPlano::selos, 10), {{2000, d1}, {2000, d2}, {5500, d3}}, 3},
        {"selos abaixo de um selo", plano(TipoPlano::selos, 10), {{2000, d1}}, 0},
        {"compras com mínimo", plano(TipoPlano::compras, 5, 3000, 2000), {{1999, d1}, {2000, d2}, {15000, d3}}, 2},
        {"compras: total 0 conta", plano(TipoPlano::compras, 5), {{0, d1}}, 1},
        {"selos: total 0 não soma", plano(TipoPlano::selos, 5), {{0, d1}}, 0},
        {"selos de valor 0", plano(TipoPlano::selos, 5, 0), {{90000, d1}}, 0},
        {"só canceladas", plano(TipoPlano::compras, 5), {{5000, d1, "cancelada"}}, -1},
        {"antes do cadastro não conta", plano(TipoPlano::compras, 5), {{5000, "2024-12-31 10:00:00"}}, -1},
    };
    for (const Caso &c : casos) {
        const qint64 quem = test::criarCliente(QString::fromUtf8(c.nome), QStringLiteral("2025-01-01 10:00:00"));
        for (const Compra &compra : c.compras)
            comprar(quem, compra);
        EXPECT_EQ(atual(c.config, quem), c.atual) << c.nome;
    }

    // The same sales under another plan: 9500 in three purchases makes a goal of 3 at once.
    const FidelidadeConfig compras3 = plano(TipoPlano::compras, 3);
    for (const Compra &compra : casos[0].compras)
        comprar(cliente, compra);
    EXPECT_EQ(atual(plano(TipoPlano::selos, 10)), 3);
    const auto progresso = repo.getProgresso(cliente, compras3);
    EXPECT_EQ(progresso->atual, 3);
    EXPECT_TRUE(progresso->elegivel);
    EXPECT_EQ(progresso->restante, 0);
    EXPECT_EQ(repo.getProgresso(cliente, plano(TipoPlano::selos, 10))->restante, 7);

    contador.zerar();
    EXPECT_EQ(repo.getProgressoEmLote(compras3).size(), std::size(casos) - 2 + 1); // one statement for everyone
    EXPECT_EQ(contador.total(), 1);

    FidelidadeConfig desligado = compras3;
    desligado.ativo = false;
    EXPECT_FALSE(repo.getProgresso(cliente, desligado));
    EXPECT_TRUE(repo.getProgressoEmLote(desligado).empty());
}

TEST_F(FidelidadeTest, ARedemptionStartsANewCycleFromItsSecond)
{
    const FidelidadeConfig config = plano(TipoPlano::compras, 10);
    comprar(cliente, {1000, "2025-03-01 11:00:00"});
    resgatar(cliente, "2025-03-01 12:00:00");
    comprar(cliente, {1000, "2025-03-01 12:00:00"}); // same second: not strictly later
    EXPECT_EQ(atual(config), -1);
    comprar(cliente, {1000, "2025-03-01 12:00:01"});
    EXPECT_EQ(atual(config), 1);
}

TEST_F(FidelidadeTest, RedeemingAndCancellingTheRedeemingSale)
{
    // Plan stored and read as the sale screen does.
    repo.saveConfig(plano(TipoPlano::compras, 10));
    const FidelidadeConfig config = repo.getConfig();
    ASSERT_TRUE(config.ativo);
    ASSERT_EQ(config.tipo, TipoPlano::compras);

    for (int i = 0; i < 12; ++i)
        comprar(cliente, {1000, "2025-02-01 10:00:00"});
    EXPECT_EQ(atual(config), 12);
    EXPECT_TRUE(repo.getProgresso(cliente)->elegivel);

    const Produto p = test::criarProduto(QStringLiteral("Anel"), 1000, 10);
    VendaService vendas;
    const qint64 resgatadora =
        vendas.realizarVenda({.caixaId = 1,
                              .itens = {{p, 1, 0}},
                              .pagamentos = {{QStringLiteral("pix"), 900}},
                              .clienteId = cliente,
                              .descontoFidelidade = 100,
                              .descontoManual = 0,
                              .resgate = ResgateSolicitado{config.tipo, config.premio_tipo, config.premio_valor}});
    EXPECT_TRUE(repo.houveResgateNaVenda(resgatadora));
    EXPECT_EQ(atual(config), -1); // 0 of 10: the redeeming sale is not later than its redemption

    comprar(cliente, {1000, "2999-01-01 10:00:00"}); // later than anything recorded now
    EXPECT_EQ(atual(config), 1);

    vendas.cancelarVenda(resgatadora, QStringLiteral("cliente desistiu"));
    EXPECT_FALSE(repo.houveResgateNaVenda(resgatadora));
    EXPECT_EQ(atual(config), 13); // the earlier cycle is back, without the cancelled sale
}

TEST_F(FidelidadeTest, PlanReadsDefaultsAndSaves)
{
    const FidelidadeConfig padrao = repo.getConfig();
    EXPECT_FALSE(padrao.ativo);
    EXPECT_EQ(padrao.tipo, TipoPlano::selos);
    EXPECT_EQ(padrao.meta, 10);
    EXPECT_EQ(padrao.valor_por_selo, 3000);
    EXPECT_EQ(padrao.premio_tipo, TipoPremio::percentual);
    EXPECT_EQ(padrao.premio_valor, 10);
    EXPECT_FALSE(repo.getProgresso(cliente));

    FidelidadeConfig novo = plano(TipoPlano::compras, 4, 1000, 2500);
    novo.premio_tipo = TipoPremio::produto;
    novo.premio_valor = 2000;
    repo.saveConfig(novo);
    const FidelidadeConfig lido = repo.getConfig();
    EXPECT_TRUE(lido.ativo);
    EXPECT_EQ(lido.meta, 4);
    EXPECT_EQ(lido.valor_por_selo, 1000);
    EXPECT_EQ(lido.valor_minimo_compra, 2500);
    EXPECT_EQ(lido.premio_tipo, TipoPremio::produto);
    EXPECT_EQ(lido.premio_valor, 2000);

    test::sql(QStringLiteral("DELETE FROM fidelidade_config"));
    EXPECT_FALSE(repo.getConfig().ativo);
    repo.saveConfig(novo); // without the row nothing changes
    EXPECT_FALSE(repo.getConfig().ativo);
}
