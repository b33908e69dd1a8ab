/*
 * Tests how a customer's loyalty progress is counted from sales, returns and redemptions, and how
 * the plan is stored. The fixture opens a register session and creates a customer before each
 * test; its helpers then write rows straight into the tables with chosen times, because the count
 * depends on the second at which a sale was made. Counts are mostly read through atual, which asks
 * for one customer and for the whole batch and requires both answers to agree. One test compares
 * the batch with an SQL statement written out here, and another goes through the sale service to
 * redeem and cancel.
 */
#include "ContadorSql.h"
#include "Solicitantes.h"
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/data/Connection.h"
#include "core/data/Database.h"
#include "core/domain/PremioFidelidade.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/VendaService.h"

#include <gtest/gtest.h>

using namespace pdv;

namespace {

// An aggregate, so a case can be written as {total, time} and the defaults make it a completed
// sale with nothing returned. Totals are in cents.
struct Compra {
    Cents total;
    const char *dataHora;
    const char *status = "concluida";
    Cents devolvido = 0; // worth of the units returned afterwards
};

// An active plan; the prize fields keep their defaults. With nothing else given, a stamp costs
// 3000 cents and there is no minimum purchase, so a purchases plan counts sales of any amount.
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
    // Sales refer to a register session, so one is opened first and its id is kept for the rows
    // comprar writes. The customer is registered on 2025-01-01, before the sales the tests want
    // counted, because registration starts the first cycle.
    void SetUp() override
    {
        abertura = CaixaService().abrirCaixa(1, 0);
        cliente = test::criarCliente(QStringLiteral("Ana"), QStringLiteral("2025-01-01 10:00:00"));
    }

    // Writes the sale directly, without items or payments, since the tests need to choose its time
    // and status. Subtotal and final total are the same. A positive devolvido adds a return of
    // that worth, refunded in full, and leaves the sale row as it was.
    qint64 comprar(qint64 quem, const Compra &c)
    {
        const qint64 venda =
            getDb()
                .execute(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final, "
                                        "data_hora, status) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                         {abertura, quem, c.total, c.total, QString::fromLatin1(c.dataHora),
                          QString::fromLatin1(c.status)})
                .lastInsertId;
        if (c.devolvido > 0)
            test::sql(QStringLiteral("INSERT INTO devolucoes (venda_id, motivo, valor_total, forma_reembolso, "
                                     "valor_reembolso) VALUES (?, 'Não serviu', ?, 'estorno', ?)"),
                      {venda, c.devolvido, c.devolvido});
        return venda;
    }

    // Writes a redemption tied to no sale. The plan type and prize are fixed because only the time
    // matters to these tests: it starts the new cycle whichever plan is being counted, stamps
    // included.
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
        // Zero stands for the fixture's customer, since a default argument can't name a non-static
        // member.
        quem = quem ? quem : cliente;
        const auto um = repo.getProgresso(quem, config);
        const auto lote = repo.getProgressoEmLote(config);
        EXPECT_TRUE(um);
        const auto it = lote.find(quem);
        // Being absent from the batch is right only if the single read counts zero. The -2 marks a
        // disagreement between the two, and no test expects it, so the caller's comparison fails.
        if (it == lote.end())
            return um && um->atual == 0 ? -1 : -2;
        // Eligibility and what remains are compared here as well, so a test that checks just the
        // returned count still covers them for both reads.
        EXPECT_EQ(it->second.atual, um->atual);
        EXPECT_EQ(it->second.elegivel, um->elegivel);
        EXPECT_EQ(it->second.restante, um->restante);
        return um->atual;
    }

    // Members are constructed in this order, so the temporary home exists before anything that
    // uses the database and is destroyed after it.
    test::TempHome home;
    test::ContadorSql contador;
    FidelidadeRepository repo;
    qint64 abertura = 0;
    qint64 cliente = 0;
};

} // namespace

// Each case has a customer of its own in one shared database, so the batch read must also keep the
// histories apart. Afterwards the sales of the first case are counted under two plans, which shows
// that progress is worked out from the sales at each read.
TEST_F(FidelidadeTest, CountsPurchasesOrStampsOfTheCurrentCycle)
{
    struct Caso {
        const char *nome;
        FidelidadeConfig config;
        std::vector<Compra> compras;
        qint64 atual; // -1: absent from the batch map
    };
    const char *d1 = "2025-02-01 10:00:00", *d2 = "2025-02-02 10:00:00", *d3 = "2025-02-03 10:00:00";
    // Stamps come from the sum, not from each purchase: 2000 + 2000 + 5500 = 9500, at 3000 a
    // stamp, gives 3, where purchase by purchase would give 1. A count of 0 is not the same as -1:
    // a sale too small for a stamp still puts the customer in the batch. With returns, 9000 - 3000
    // = 6000 makes 2 stamps, and 3000 - 1500 falls under the minimum of 2000 while 5000 - 1000
    // still passes it.
    const Caso casos[] = {
        {"selos 2000+2000+5500", plano(TipoPlano::selos, 10), {{2000, d1}, {2000, d2}, {5500, d3}}, 3},
        {"selos abaixo de um selo", plano(TipoPlano::selos, 10), {{2000, d1}}, 0},
        {"compras com mínimo", plano(TipoPlano::compras, 5, 3000, 2000), {{1999, d1}, {2000, d2}, {15000, d3}}, 2},
        {"compras: total 0 conta", plano(TipoPlano::compras, 5), {{0, d1}}, 1},
        {"selos: total 0 não soma", plano(TipoPlano::selos, 5), {{0, d1}}, 0},
        {"selos de valor 0", plano(TipoPlano::selos, 5, 0), {{90000, d1}}, 0},
        {"só canceladas", plano(TipoPlano::compras, 5), {{5000, d1, "cancelada"}}, -1},
        {"antes do cadastro não conta", plano(TipoPlano::compras, 5), {{5000, "2024-12-31 10:00:00"}}, -1},
        // Returns: what the customer kept counts.
        {"selos menos a devolução", plano(TipoPlano::selos, 10), {{9000, d1, "concluida", 3000}}, 2},
        {"compras: devolvida inteira não conta", plano(TipoPlano::compras, 5), {{5000, d1, "concluida", 5000}}, -1},
        {"compras: devolução abaixo do mínimo", plano(TipoPlano::compras, 5, 3000, 2000),
         {{3000, d1, "concluida", 1500}, {5000, d2, "concluida", 1000}}, 1},
    };
    for (const Caso &c : casos) {
        const qint64 quem = test::criarCliente(QString::fromUtf8(c.nome), QStringLiteral("2025-01-01 10:00:00"));
        for (const Compra &compra : c.compras)
            comprar(quem, compra);
        EXPECT_EQ(atual(c.config, quem), c.atual) << c.nome;
    }

    // The same sales under another plan: 9500 in three purchases makes a goal of 3 at once.
    const FidelidadeConfig compras3 = plano(TipoPlano::compras, 3);
    // These go to the fixture's own customer, whose three purchases meet the goal of 3 but make
    // only 3 stamps out of 10, leaving 7.
    for (const Compra &compra : casos[0].compras)
        comprar(cliente, compra);
    EXPECT_EQ(atual(plano(TipoPlano::selos, 10)), 3);
    const auto progresso = repo.getProgresso(cliente, compras3);
    EXPECT_EQ(progresso->atual, 3);
    EXPECT_TRUE(progresso->elegivel);
    EXPECT_EQ(progresso->restante, 0);
    EXPECT_EQ(repo.getProgresso(cliente, plano(TipoPlano::selos, 10))->restante, 7);

    // The counter is cleared so that it holds this read alone. Of the 11 case customers, the three
    // that expect -1 (only cancelled, before registration, wholly returned) have no purchase to
    // count; with the fixture's customer added, 9 remain.
    contador.zerar();
    // One statement for everyone; the customers with no counted purchase are left out.
    EXPECT_EQ(repo.getProgressoEmLote(compras3).size(), std::size(casos) - 3 + 1);
    EXPECT_EQ(contador.total(), 1);

    // With the plan switched off there is no progress at all, which differs from a progress of
    // zero, even though the sales are still there.
    FidelidadeConfig desligado = compras3;
    desligado.ativo = false;
    EXPECT_FALSE(repo.getProgresso(cliente, desligado));
    EXPECT_TRUE(repo.getProgressoEmLote(desligado).empty());
}

// The cycle start is exclusive and times have whole seconds. The 11:00:00 sale lies before the
// redemption and the 12:00:00 one falls on it, so nothing is counted until the sale at 12:00:01.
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

    // Two more than the goal: the count is not capped at 10, and the customer stays eligible until
    // a redemption.
    for (int i = 0; i < 12; ++i)
        comprar(cliente, {1000, "2025-02-01 10:00:00"});
    EXPECT_EQ(atual(config), 12);
    // Without a plan argument the stored plan is used, so this depends on the saveConfig above.
    EXPECT_TRUE(repo.getProgresso(cliente)->elegivel);

    const Produto p = test::criarProduto(QStringLiteral("Anel"), 1000, 10);
    VendaService vendas;
    // One item at 1000 less the loyalty discount of 100 leaves 900, the amount paid. The
    // redemption request repeats the plan type and prize as they were read from the configuration.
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

    // Once the sale is cancelled its redemption no longer counts, so the cycle starts again at the
    // registration: the 12 sales of February and the one of 2999 make 13.
    vendas.cancelarVenda(resgatadora, QStringLiteral("cliente desistiu"), test::administrador());
    EXPECT_FALSE(repo.houveResgateNaVenda(resgatadora));
    EXPECT_EQ(atual(config), 13); // the earlier cycle is back, without the cancelled sale
}

// A new database already holds a plan row, switched off, and the defaults are read from there.
// Saving changes that row and does not create one.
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

    // The goal, stamp value and prize differ from the defaults checked above, so a field lost on
    // saving or reading would show up as its default.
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

    // Reading without the row gives an inactive plan and not an error.
    test::sql(QStringLiteral("DELETE FROM fidelidade_config"));
    EXPECT_FALSE(repo.getConfig().ativo);
    repo.saveConfig(novo); // without the row nothing changes
    EXPECT_FALSE(repo.getConfig().ativo);
}

// The batch read must count exactly what the plain per-sale statement below counts (each
// sale compared with its customer's cycle start), over every shape of history.
TEST_F(FidelidadeTest, TheBatchCountsWhatThePerSaleStatementCounts)
{
    // cadastro is the registration time, which starts the first cycle; resgates holds the times of
    // the redemptions, in the order they are inserted.
    struct Historia {
        const char *nome;
        const char *cadastro;
        std::vector<Compra> compras;
        std::vector<const char *> resgates;
    };
    // The checks at the end refer to the first five histories by position, so new ones belong
    // after them. In the third the later redemption is listed first, so the cycle start must come
    // from the greatest time and not from the last row inserted.
    const Historia historias[] = {
        {"sem resgate", "2025-01-01 10:00:00", {{2500, "2025-01-02 10:00:00"}, {4000, "2025-01-03 10:00:00"}}, {}},
        {"resgate no meio, compra no mesmo segundo",
         "2025-01-01 10:00:00",
         {{5000, "2025-01-02 10:00:00"},
          {1500, "2025-01-05 09:00:00"},
          {3100, "2025-01-05 09:00:01"},
          {900, "2025-01-06 10:00:00"}},
         {"2025-01-05 09:00:00"}},
        {"dois resgates, vale o último",
         "2025-01-01 10:00:00",
         {{3000, "2025-01-02 10:00:00"}, {3000, "2025-01-04 10:00:00"}, {7000, "2025-01-08 10:00:00"}},
         {"2025-01-07 10:00:00", "2025-01-03 10:00:00"}},
        {"só canceladas depois do resgate",
         "2025-01-01 10:00:00",
         {{3000, "2025-01-02 10:00:00"}, {3000, "2025-01-09 10:00:00", "cancelada"}},
         {"2025-01-05 10:00:00"}},
        {"compras antes do cadastro",
         "2025-02-01 10:00:00",
         {{8000, "2025-01-15 10:00:00"}, {1200, "2025-02-01 10:00:00"}, {1999, "2025-02-03 10:00:00"}},
         {}},
        {"resgate sem compras depois", "2025-01-01 10:00:00", {{9000, "2025-01-02 10:00:00"}}, {"2025-01-03 10:00:00"}},
        {"totais zero e abaixo do mínimo",
         "2025-01-01 10:00:00",
         {{0, "2025-01-02 10:00:00"}, {1999, "2025-01-03 10:00:00"}, {2000, "2025-01-04 10:00:00"}},
         {}},
        {"sem compras", "2025-01-01 10:00:00", {}, {}},
    };
    // Filled in the order of historias: clientes[i] is the customer of historias[i].
    std::vector<qint64> clientes;
    for (const Historia &h : historias) {
        const qint64 quem = test::criarCliente(QString::fromUtf8(h.nome), QString::fromLatin1(h.cadastro));
        clientes.push_back(quem);
        for (const Compra &c : h.compras)
            comprar(quem, c);
        for (const char *quando : h.resgates)
            resgatar(quem, quando);
    }
    // A sale without a customer, which must not be counted for anyone.
    getDb().execute(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, subtotal, total_final, data_hora) "
                                   "VALUES (1, ?, 7000, 7000, '2025-01-02 10:00:00')"),
                    {abertura});
    // Customers whose row is gone (a file written without the foreign keys): one keeps a
    // redemption, so its later sales still count; the other has nothing to start from.
    {
        // SQLite keeps the foreign_keys setting per connection, so it is turned off on a separate
        // one, and the block closes that connection before the reads below.
        Connection semChaves(home.databasePath());
        semChaves.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        semChaves.execute(QStringLiteral("DELETE FROM clientes WHERE id IN (?, ?)"), {clientes[1], clientes[0]});
    }

    // A sale counts if it is later than the customer's last redemption or, without one, than the
    // registration. With neither, COALESCE gives NULL, the comparison is not true and the sale is
    // left out. Totals are taken as sold, which fits these histories because none has a return.
    // The %1 is where the minimum purchase goes in.
    const QString porVenda = QStringLiteral(
        "SELECT v.cliente_id AS cliente_id, COUNT(*) AS n, COALESCE(SUM(v.total_final), 0) AS soma FROM vendas v "
        "WHERE v.status = 'concluida' AND v.cliente_id IS NOT NULL%1 AND v.data_hora > COALESCE( (SELECT "
        "MAX(data_hora) FROM fidelidade_resgates r WHERE r.cliente_id = v.cliente_id), (SELECT created_at FROM "
        "clientes c WHERE c.id = v.cliente_id) ) GROUP BY v.cliente_id");
    // Both plan types, each with two goals; the second of each also changes the stamp value or
    // sets a minimum, so the 1999 and 2000 sales fall on different sides of it.
    const FidelidadeConfig planos[] = {plano(TipoPlano::selos, 10), plano(TipoPlano::selos, 2, 1000),
                                       plano(TipoPlano::compras, 3), plano(TipoPlano::compras, 2, 3000, 2000)};
    for (const FidelidadeConfig &config : planos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 mínimo %3")
                         .arg(config.tipo)
                         .arg(config.meta)
                         .arg(config.valor_minimo_compra)
                         .toStdString());
        // The minimum applies to purchases plans only. The condition and its parameter are added
        // together, so the placeholders and the bound values stay equal in number.
        const bool compras = config.tipo == TipoPlano::compras;
        std::map<qint64, ProgressoFidelidade> esperado;
        // Count and sum are turned into progress by calcularProgresso, so what is compared is
        // which sales were chosen. Customers with no counted sale give no row, just as they are
        // absent from the batch.
        for (const SqlRow &l :
             getDb().select(porVenda.arg(compras ? QStringLiteral(" AND v.total_final >= ?") : QString()),
                            compras ? SqlParams{config.valor_minimo_compra} : SqlParams{}))
            esperado[l.integer(u"cliente_id")] = calcularProgresso(config, l.integer(u"n"), l.integer(u"soma"));
        const auto lote = repo.getProgressoEmLote(config);
        // Equal sizes, and each expected id found, mean that both hold the same customers.
        ASSERT_EQ(lote.size(), esperado.size());
        for (const auto &[id, p] : esperado) {
            ASSERT_TRUE(lote.contains(id)) << id;
            EXPECT_EQ(lote.at(id).atual, p.atual) << id;
            EXPECT_EQ(lote.at(id).elegivel, p.elegivel) << id;
            EXPECT_EQ(lote.at(id).restante, p.restante) << id;
        }
    }
    // The comparison is not vacuous: the customer without a row but with a redemption counts
    // its two later sales, the redeeming second excluded.
    const auto compras = repo.getProgressoEmLote(plano(TipoPlano::compras, 3));
    EXPECT_EQ(compras.at(clientes[1]).atual, 2);
    EXPECT_FALSE(compras.contains(clientes[0]));
    // The third customer counts only the sale after the redemption of January 7. The fourth has
    // only a cancelled one since redeeming. The fifth registered on February 1 at 10:00:00, so the
    // January sale and the one in that same second stay out, and the sale of 1999 is the one left.
    EXPECT_EQ(compras.at(clientes[2]).atual, 1);
    EXPECT_FALSE(compras.contains(clientes[3]));
    EXPECT_EQ(compras.at(clientes[4]).atual, 1);
}

// A return of a sale made before the customer's last redemption finds that reward kept;
// one made after it does not.
TEST_F(FidelidadeTest, ARedemptionSinceTheSaleIsKeptByItsReturn)
{
    // Here the limit is inclusive, unlike the start of a cycle: a sale in the same second as the
    // redemption is taken as the one that redeemed, and finds it.
    resgatar(cliente, "2025-03-10 12:00:00");
    EXPECT_TRUE(repo.houveResgateDesde(cliente, QStringLiteral("2025-03-01 09:00:00")));
    EXPECT_TRUE(repo.houveResgateDesde(cliente, QStringLiteral("2025-03-10 12:00:00"))); // the redeeming sale
    EXPECT_FALSE(repo.houveResgateDesde(cliente, QStringLiteral("2025-03-11 09:00:00")));
    // Another customer's redemption must not answer for this one.
    const qint64 outro = test::criarCliente(QStringLiteral("Bia"), QStringLiteral("2025-01-01 10:00:00"));
    EXPECT_FALSE(repo.houveResgateDesde(outro, QStringLiteral("2025-03-01 09:00:00")));
}
