/*
 * Builds SQLite files at earlier layout versions, damages some of them, and checks what getDb()
 * makes of each. Old rows go in through a plain Connection that is closed first; getDb() then
 * opens the file, brings it to the current version and returns the handle the checks read from.
 * That handle stays open between calls, so loops that change the data folder end a round with
 * resetDatabase(). raw() looks at the file without starting a migration, which matters before the
 * first getDb() and after one that threw.
 */
#include "LegacySchema.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/data/Connection.h"
#include "core/data/Database.h"
#include "core/data/Migrations.h"
#include "core/data/Schema.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

using namespace pdv;

namespace {

// Bounds the loop over older versions, so raising SCHEMA_VERSION adds the previous layout to that
// test without an edit here.
constexpr int atual = schema::SCHEMA_VERSION;

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Gives each test a new data folder with no database file in it: GoogleTest constructs the fixture
// again for every TEST_F. SetUp creates the folder because SQLite creates a missing file but not a
// missing directory.
class MigrationsTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(home.dataFolder()); }

    // A second connection straight to the file, outside the application's pool.
    Connection raw() const { return Connection(home.databasePath()); }

    // Goes through getDb(), so a first call opens and migrates the file. Use raw() to count rows
    // in a file that must stay as it is. The table name is joined into the SQL, as a name cannot
    // be a bound parameter.
    qint64 count(const QString &table) const
    {
        return getDb().select(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).front().integer(u"n");
    }

    // The layout as the CREATE texts SQLite keeps, sorted by name so that two dumps can be
    // compared as lists. It reads through raw(), so taking the first dump does not migrate the
    // file.
    QStringList schemaDump() const
    {
        QStringList dump;
        // The read indexes and the product search are not part of the layout: a current file
        // gains them at its next open.
        for (const SqlRow &row : raw().select(s(u"SELECT sql FROM sqlite_master WHERE name NOT LIKE 'idx_leitura_%' "
                                                u"AND name NOT LIKE 'produtos_busca%' ORDER BY name")))
            dump.append(row.text(u"sql"));
        return dump;
    }

    test::TempHome home;
};

} // namespace

TEST_F(MigrationsTest, NewFileGetsTheWholeLayoutAndItsSeeds)
{
    const DbHandle db = getDb();
    EXPECT_EQ(userVersion(db), atual);
    for (const QString &table : schema::allTables())
        EXPECT_TRUE(tableExists(db, table)) << table.toStdString();
    EXPECT_EQ(db.select(s(u"PRAGMA journal_mode")).front().text(u"journal_mode"), s(u"wal"));

    const SqlRows caixas = db.select(s(u"SELECT nome, ativo FROM caixas"));
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text(u"nome"), s(u"Caixa Principal"));

    // The loyalty plan is seeded switched off, with a goal of 10. The upgrade test relies on that
    // 10 to tell a seeded row from one the file already had.
    const SqlRow plano = db.select(s(u"SELECT * FROM fidelidade_config")).at(0);
    EXPECT_EQ(plano.integer(u"id"), 1);
    EXPECT_EQ(plano.integer(u"ativo"), 0);
    EXPECT_EQ(plano.text(u"tipo"), s(u"selos"));
    EXPECT_EQ(plano.integer(u"meta"), 10);
    EXPECT_EQ(plano.integer(u"valor_por_selo"), 3000);
    EXPECT_EQ(plano.integer(u"valor_minimo_compra"), 0);
    EXPECT_EQ(plano.text(u"premio_tipo"), s(u"percentual"));
    EXPECT_EQ(plano.integer(u"premio_valor"), 10);

    // The register and the loyalty plan are seeded; these tables must start without rows.
    for (const char16_t *table : {u"usuarios", u"categorias", u"produtos", u"promocoes"})
        EXPECT_EQ(count(s(table)), 0) << QString::fromUtf16(table).toStdString();
}

TEST_F(MigrationsTest, OlderVersionsReachTheCurrentLayoutKeepingTheirRows)
{
    for (int version = 1; version < atual; ++version) {
        SCOPED_TRACE(version);
        test::TempHome fresh;
        QDir().mkpath(fresh.dataFolder());
        test::buildDatabaseAtVersion(fresh.databasePath(), version);
        {
            // Lives in its own block so that it is closed before getDb() opens the same file.
            Connection old(fresh.databasePath());
            // Four spellings of a category: plain, with a leading space, blank and NULL. Where the
            // migration fills categorias from the products, they must give two names, since the
            // blank and the NULL give none.
            old.execute(s(u"INSERT INTO produtos (nome, sku, preco_venda, custo, categoria) VALUES "
                          u"('Anel', 'A1', 1000, 400, 'Bijuteria'), ('Brinco', 'B1', 2000, 800, ' Bijuteria'), "
                          u"('Colar', 'C1', 3000, 900, '   '), ('Pulseira', 'P1', 500, 100, NULL)"));
            old.execute(s(u"INSERT INTO clientes (nome) VALUES ('Ana')"));
            old.execute(s(u"INSERT INTO aberturas_caixa (caixa_id, valor_abertura) VALUES (1, 10000)"));
            old.execute(s(u"INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final) "
                          u"VALUES (1, 1, 1, 1000, 1000)"));
            // Each insert waits for the version whose layout has its table: usuarios from 2,
            // categorias from 3, fidelidade_config from 5, promocoes from 6. The expectations
            // after the migration use the same limits.
            if (version >= 2)
                old.execute(
                    s(u"INSERT INTO usuarios (nome, pin_hash, pin_salt, is_admin) VALUES ('Bia', 'h', 's', 1)"));
            if (version >= 3)
                old.execute(s(u"INSERT INTO categorias (nome) VALUES ('Bijuteria')"));
            if (version >= 5)
                old.execute(s(u"UPDATE fidelidade_config SET ativo = 1, meta = 5"));
            if (version >= 6)
                old.execute(s(u"INSERT INTO promocoes (produto_id, tipo, valor_cents) VALUES (1, 'preco_fixo', 900)"));
            // Leaves parcelas out, so the 1 checked later has to come from the migration or the
            // column's default.
            old.execute(
                s(u"INSERT INTO pagamentos_venda (venda_id, forma_pagamento, valor) VALUES (1, 'cartao_credito', "
                  u"1000)"));
            // The id 4 and the old data_hora are given on purpose: a rebuild that numbered the
            // rows again or stamped them with the present time would show.
            old.execute(s(u"INSERT INTO movimentos_caixa (id, caixa_id, abertura_id, tipo, valor, usuario, observacao, "
                          u"data_hora) VALUES (4, 1, 1, 'sangria', -500, 'Bia', 'Banco', '2024-05-06 07:08:09')"));
        }

        // The first getDb() on this file runs the whole upgrade; the checks below see its result.
        const DbHandle db = getDb();
        EXPECT_EQ(userVersion(db), atual);
        EXPECT_TRUE(columnExists(db, s(u"aberturas_caixa"), s(u"fechado_por")));
        EXPECT_TRUE(columnExists(db, s(u"promocoes"), s(u"desconto_pct")));
        EXPECT_TRUE(columnExists(db, s(u"vendas"), s(u"valor_recebido")));
        // The shift closed before reasons were asked has none.
        EXPECT_TRUE(db.select(s(u"SELECT motivo_diferenca FROM aberturas_caixa")).at(0)[u"motivo_diferenca"].isNull());
        EXPECT_EQ(count(s(u"produtos")), 4);
        EXPECT_EQ(count(s(u"vendas")), 1);
        EXPECT_EQ(count(s(u"caixas")), 1);
        EXPECT_EQ(count(s(u"usuarios")), version >= 2 ? 1 : 0);
        EXPECT_EQ(count(s(u"promocoes")), version >= 6 ? 1 : 0);
        // A goal of 5 set by the shop must survive; files older than version 5 had no plan and get
        // the seeded 10.
        EXPECT_EQ(db.select(s(u"SELECT meta FROM fidelidade_config")).at(0).integer(u"meta"), version >= 5 ? 5 : 10);
        // Payments recorded before instalments were asked count as one; the cash movements
        // keep their ids and rows through the rebuild that admits returns.
        EXPECT_EQ(db.select(s(u"SELECT parcelas FROM pagamentos_venda")).at(0).integer(u"parcelas"), 1);
        const SqlRow movimento = db.select(s(u"SELECT * FROM movimentos_caixa")).at(0);
        EXPECT_EQ(movimento.integer(u"id"), 4);
        EXPECT_EQ(movimento.text(u"tipo"), s(u"sangria"));
        EXPECT_EQ(movimento.integer(u"valor"), -500);
        EXPECT_EQ(movimento.text(u"observacao"), s(u"Banco"));
        EXPECT_EQ(movimento.text(u"data_hora"), s(u"2024-05-06 07:08:09"));
        db.execute(s(u"INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor) VALUES (1, 1, 'devolucao', "
                     u"-100)"));
        // The new row follows the kept id 4. Had the rebuild renumbered the old movement to 1,
        // this would be 2.
        EXPECT_EQ(db.select(s(u"SELECT MAX(id) AS id FROM movimentos_caixa")).at(0).integer(u"id"), 5);
        // The rebuilt table admits the new kind but still has to refuse an unknown one.
        EXPECT_THROW(db.execute(s(u"INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor) VALUES (1, 1, "
                                  u"'outro', 1)")),
                     BareError);
        EXPECT_THROW(db.execute(s(u"UPDATE pagamentos_venda SET parcelas = 13")), BareError);

        // Category names are copied from the products as written: one per spelling, none
        // for a blank name. A file that already had categories keeps its own.
        QStringList categorias;
        for (const SqlRow &row : db.select(s(u"SELECT nome FROM categorias ORDER BY nome")))
            categorias.append(row.text(u"nome"));
        // The space sorts before the letter, so the spelling with a leading space comes first.
        // From version 3 on, that spelling is not added, although a product uses it.
        const QStringList esperadas =
            version >= 3 ? QStringList{s(u"Bijuteria")} : QStringList{s(u" Bijuteria"), s(u"Bijuteria")};
        EXPECT_EQ(categorias, esperadas);
        // Lets go of this round's file; otherwise the next getDb() would return the handle to it
        // instead of opening the next one.
        resetDatabase();
    }
}

TEST_F(MigrationsTest, RepairsAVersionWhoseTablesOrColumnsAreMissing)
{
    // One broken file: the layout it is built with and an optional statement that damages it. A
    // null damage means that the older layout is itself the damage, once the file claims the
    // current version.
    struct Case {
        const char *name;
        int builtAt;
        const char16_t *damage;
    };
    const Case cases[] = {
        {"no usuarios", atual, u"DROP TABLE usuarios"},
        {"no valor_recebido", 7, nullptr},
        {"promocoes of version 6", 6, nullptr},
        {"no fidelidade_config", atual, u"DROP TABLE fidelidade_config"},
        {"permission tables of version 9 missing", 8, nullptr},
        {"return tables of the current version missing", atual - 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome fresh;
        QDir().mkpath(fresh.dataFolder());
        test::buildDatabaseAtVersion(fresh.databasePath(), c.builtAt);
        {
            Connection old(fresh.databasePath());
            if (c.damage)
                old.execute(s(c.damage));
            // The file now claims to be current, so the version number alone would say there is
            // nothing to do. The repair has to come from looking at the tables and columns.
            old.execute(QStringLiteral("PRAGMA user_version = %1").arg(atual));
            // The category exists both as a row and as a product's text, so a repair that copied
            // it again would leave a second row.
            old.execute(s(u"INSERT INTO categorias (nome) VALUES ('Anéis')"));
            old.execute(s(u"INSERT INTO produtos (nome, sku, preco_venda, custo, categoria) "
                          u"VALUES ('Anel', 'A1', 1000, 400, 'Anéis')"));
        }
        const DbHandle db = getDb();
        EXPECT_EQ(userVersion(db), atual);
        for (const QString &table : schema::allTables())
            EXPECT_TRUE(tableExists(db, table)) << table.toStdString();
        EXPECT_TRUE(columnExists(db, s(u"vendas"), s(u"valor_recebido")));
        EXPECT_TRUE(columnExists(db, s(u"promocoes"), s(u"desconto_pct")));
        EXPECT_EQ(count(s(u"caixas")), 1);
        EXPECT_EQ(count(s(u"categorias")), 1);
        // One row in every case: a dropped table gets its seed back, and a table that was there is
        // not seeded twice.
        EXPECT_EQ(count(s(u"fidelidade_config")), 1);
        EXPECT_EQ(count(s(u"produtos")), 1);
        resetDatabase();
    }
}

// A file at the current version gains the read indexes and the product search when opened, and the
// rest of its layout stays. A file from a later version opens too, but gains neither and keeps its
// number.
TEST_F(MigrationsTest, CurrentAndLaterVersionsAreOnlyRead)
{
    for (const int version : {atual, atual + 1}) {
        SCOPED_TRACE(version);
        test::TempHome fresh;
        QDir().mkpath(fresh.dataFolder());
        test::buildDatabaseAtVersion(fresh.databasePath(), atual);
        // Both files have the current layout and differ just in this number, so any difference in
        // the results comes from the version check.
        raw().execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        const QStringList before = schemaDump();
        const qint64 caixasBefore = raw().select(s(u"SELECT COUNT(*) AS n FROM caixas")).front().integer(u"n");

        const DbHandle db = getDb();
        EXPECT_EQ(userVersion(db), version);
        EXPECT_EQ(schemaDump(), before);
        const qint64 indices =
            raw()
                .select(s(u"SELECT COUNT(*) AS n FROM sqlite_master WHERE name LIKE 'idx_leitura_%'"))
                .front()
                .integer(u"n");
        EXPECT_EQ(indices, version == atual ? schema::readIndexes().size() : 0);
        EXPECT_EQ(tableExists(db, s(u"produtos_busca")), version == atual);
        // The next getDb() must be a real open, because that is when the indexes are brought up to
        // date.
        resetDatabase();
        // An index an earlier build made under a name since replaced goes at the next open.
        raw().execute(s(u"CREATE INDEX idx_leitura_vendas_cliente ON vendas(cliente_id)"));
        // Called for the effect of opening; the stale index must be gone from a current file and
        // still be there in a later one.
        getDb();
        EXPECT_EQ(raw()
                      .select(s(u"SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'idx_leitura_vendas_cliente'"))
                      .front()
                      .integer(u"n"),
                  version == atual ? 0 : 1);
        EXPECT_EQ(count(s(u"caixas")), caixasBefore);
        resetDatabase();
    }
}

TEST_F(MigrationsTest, PromotionRebuildKeepsIdsKindsAndTimestamps)
{
    test::buildDatabaseAtVersion(home.databasePath(), 6);
    {
        Connection old(home.databasePath());
        old.execute(s(u"INSERT INTO produtos (nome, sku, preco_venda, custo) VALUES ('Anel', 'A1', 1000, 400), "
                      u"('Brinco', 'B1', 2000, 800)"));
        // The ids 3 and 7 leave gaps that a renumbering would close. Both promotions belong to
        // product 1, which is allowed because the second is inactive.
        old.execute(s(u"INSERT INTO promocoes (id, produto_id, tipo, ativo, valor_cents, leve_qtd, pague_qtd, "
                      u"created_at, updated_at) VALUES "
                      u"(3, 1, 'leve_pague', 1, NULL, 3, 2, '2024-01-02 10:00:00', '2024-01-03 11:00:00'), "
                      u"(7, 1, 'preco_fixo', 0, 900, NULL, NULL, '2024-02-02 10:00:00', '2024-02-03 11:00:00')"));
        // Shows that the version 6 table refuses this kind, so its acceptance after the upgrade
        // proves that the constraint changed.
        EXPECT_THROW(old.execute(s(u"INSERT INTO promocoes (produto_id, tipo) VALUES (2, 'segunda_unidade')")),
                     BareError);
    }

    const DbHandle db = getDb();
    const SqlRows rows = db.select(s(u"SELECT id, tipo, ativo, valor_cents, leve_qtd, pague_qtd, desconto_pct, "
                                     u"created_at, updated_at FROM promocoes ORDER BY id"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].integer(u"id"), 3);
    EXPECT_EQ(rows[0].text(u"tipo"), s(u"leve_pague"));
    EXPECT_EQ(rows[0].integer(u"leve_qtd"), 3);
    EXPECT_EQ(rows[0].text(u"created_at"), s(u"2024-01-02 10:00:00"));
    EXPECT_EQ(rows[0].text(u"updated_at"), s(u"2024-01-03 11:00:00"));
    EXPECT_TRUE(rows[0][u"desconto_pct"].isNull());
    EXPECT_EQ(rows[1].integer(u"id"), 7);
    EXPECT_EQ(rows[1].integer(u"ativo"), 0);
    EXPECT_EQ(rows[1].integer(u"valor_cents"), 900);

    // The new kind is accepted; the product still has room for only one active promotion.
    db.execute(s(u"INSERT INTO promocoes (produto_id, tipo, desconto_pct) VALUES (2, 'segunda_unidade', 50)"));
    try {
        // Leaves ativo out, so the row is active by default and collides with promotion 3, which
        // is active for the same product.
        db.execute(s(u"INSERT INTO promocoes (produto_id, tipo, valor_cents) VALUES (1, 'preco_fixo', 800)"));
        FAIL() << "a second active promotion was accepted";
    } catch (const BareError &e) {
        // The copied table must have its unique index again, and database errors must reach the
        // caller with this prefix.
        EXPECT_TRUE(e.message().contains(s(u"UNIQUE"))) << e.what();
        EXPECT_TRUE(e.message().startsWith(s(u"error returned from database: "))) << e.what();
    }
    // The same product and kind pass when inactive, so the uniqueness covers active promotions and
    // not the product as a whole.
    db.execute(s(u"INSERT INTO promocoes (produto_id, tipo, ativo, valor_cents) VALUES (1, 'preco_fixo', 0, 800)"));
}

TEST_F(MigrationsTest, FailedPromotionRebuildLeavesTheOldTableAndRetries)
{
    test::buildDatabaseAtVersion(home.databasePath(), 6);
    {
        Connection old(home.databasePath());
        old.execute(s(u"INSERT INTO produtos (nome, sku, preco_venda, custo) VALUES ('Anel', 'A1', 1000, 400)"));
        old.execute(s(u"INSERT INTO promocoes (produto_id, tipo, valor_cents) VALUES (1, 'preco_fixo', 900)"));
        old.execute(s(u"CREATE TABLE promocoes_v7 (x)")); // makes the rebuild's CREATE fail
    }
    // Taken before the failing open, because that attempt counts as well.
    const int opensBefore = databaseOpenCount();
    EXPECT_THROW(getDb(), BareError);
    // Read through raw(), since getDb() would try the upgrade again. The number has to stay at 6:
    // a higher one would make the next open skip the rebuild that failed.
    EXPECT_EQ(raw().select(s(u"PRAGMA user_version")).front().integer(u"user_version"), 6);
    EXPECT_EQ(raw().select(s(u"SELECT COUNT(*) AS n FROM promocoes")).front().integer(u"n"), 1);
    EXPECT_FALSE(raw().select(s(u"PRAGMA table_info(promocoes)")).empty());

    raw().execute(s(u"DROP TABLE promocoes_v7"));
    // With the obstacle gone, the same process can open the file: the earlier failure is not
    // remembered.
    EXPECT_EQ(userVersion(getDb()), atual);
    EXPECT_EQ(count(s(u"promocoes")), 1);
    // One failed open and one that worked. The count() before this reuses the open handle, and the
    // raw() connections are not part of the number.
    EXPECT_EQ(databaseOpenCount(), opensBefore + 2);
}

TEST_F(MigrationsTest, EarlierUnversionedTablesAreKeptUnderAnotherName)
{
    {
        Connection old(home.databasePath());
        // No user_version is written, so it stays at SQLite's default of 0, the same as in a new
        // file. What tells the two apart is that these tables exist.
        old.execute(s(u"CREATE TABLE produtos (id INTEGER PRIMARY KEY, nome TEXT, preco REAL)"));
        old.execute(s(u"CREATE TABLE vendas (id INTEGER PRIMARY KEY, produto_id INTEGER REFERENCES produtos(id), "
                      u"total REAL)"));
        old.execute(s(u"INSERT INTO produtos VALUES (1, 'Anel', 10.5)"));
        old.execute(s(u"INSERT INTO vendas VALUES (1, 1, 10.5)"));
    }
    const DbHandle db = getDb();
    EXPECT_EQ(userVersion(db), atual);
    // The old produtos had no sku, so finding it shows that the name now belongs to the new table,
    // which starts empty while the old row is kept in produtos_legado.
    EXPECT_TRUE(columnExists(db, s(u"produtos"), s(u"sku")));
    EXPECT_EQ(count(s(u"produtos")), 0);
    EXPECT_EQ(count(s(u"produtos_legado")), 1);
    EXPECT_EQ(count(s(u"vendas_legado")), 1);
    // The kept tables still refer to each other, not to the new ones.
    const QString legacySql =
        db.select(s(u"SELECT sql FROM sqlite_master WHERE name = 'vendas_legado'")).front().text(u"sql");
    // SQLite keeps the foreign key as text in the CREATE statement. If the rename left it at
    // produtos, the old sales would point to the new, empty table.
    EXPECT_TRUE(legacySql.contains(s(u"produtos_legado"))) << legacySql.toStdString();
}
