/*
 * Tests the recording of a sale and the running of a batch of SQL statements, each as a single
 * transaction, on a real SQLite database in a temporary home. SetUp loads the database and seeds
 * it, and the commands then find it without being handed the handle. Results are read back through
 * db, or through countOutside where a refused or failed write must have left nothing, since a
 * second connection sees committed rows only. Refusals arrive as BareError and are often compared
 * by text. The last test stays outside the fixture, because it needs a state with no database
 * loaded.
 */
#include "TempHome.h"

#include "core/Failure.h"
#include "core/data/Connection.h"
#include "core/data/Database.h"
#include "core/domain/LimitesVenda.h"
#include "core/host/CommandTable.h"
#include "core/host/TransactionCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <QtCore/QCoreApplication>

#include <QtCore/QFile>

#include <QtCore/QDir>

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>

#include <future>
#include <thread>

using namespace pdv;

namespace {

// No length is passed, so the text must end in a zero, as a string literal does.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A shop with two products (10 units each), one customer and an open shift.
class TransactionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // getDb has to run before any command: without a loaded database both commands throw, as
        // the last test shows. In the new database the inserted rows get ids counted from 1, which
        // the tests then write out as numbers.
        db = getDb();
        db.execute(s(u"INSERT INTO produtos (nome, sku, preco_venda, custo, estoque_atual) VALUES "
                     u"('Anel', 'A1', 2000, 800, 10), ('Brinco', 'B1', 1500, 600, 10)"));
        db.execute(s(u"INSERT INTO clientes (nome) VALUES ('Ana')"));
        db.execute(s(u"INSERT INTO aberturas_caixa (caixa_id, valor_abertura) VALUES (1, 10000)"));
    }

    static VendaInput duasLinhas(std::vector<PagamentoInput> pagamentos)
    {
        VendaInput venda;
        venda.caixa_id = 1;
        venda.abertura_id = 1;
        venda.subtotal = 5000;
        venda.total_final = 5000;
        // The lines add up to the total: 1 x 2000 + 2 x 1500 = 5000. Tests that later change an
        // item leave the totals as they are.
        venda.itens = {{1, 1, 2000, 0, 2000}, {2, 2, 1500, 0, 3000}};
        venda.pagamentos = std::move(pagamentos);
        return venda;
    }

    // Reads through a connection of its own, outside the pool the commands use.
    qint64 countOutside(const QString &sql) const
    {
        // A separate connection cannot see rows that another has not committed, so a count here
        // tells what really reached the database. The query must give at least one row, as the
        // first value of the first row is the answer.
        Connection other(home.databasePath());
        return other.select(sql).at(0).values().at(0).toInt();
    }

    test::TempHome home;
    DbHandle db;
};

} // namespace

TEST_F(TransactionCommandsTest, RecordsAWholeSale)
{
    VendaInput venda = duasLinhas({{s(u"dinheiro"), 3000}, {s(u"pix"), 2000}});
    venda.resgate = ResgateInput{1, s(u"selos"), s(u"valor"), 500, 0};
    venda.cliente_id = 1;
    const qint64 id = registrarVenda(venda);

    const SqlRow sale = db.select(s(u"SELECT * FROM vendas WHERE id = ?"), {id}).at(0);
    EXPECT_EQ(sale.text(u"status"), s(u"concluida"));
    EXPECT_EQ(sale.integer(u"cliente_id"), 1);
    EXPECT_TRUE(sale[u"operador"].isNull());
    EXPECT_TRUE(sale[u"valor_recebido"].isNull());
    // The input never sets a time, so the stored one is filled in on the way.
    EXPECT_FALSE(sale[u"data_hora"].isNull());

    EXPECT_EQ(db.select(s(u"SELECT COUNT(*) AS n FROM itens_venda WHERE venda_id = ?"), {id}).at(0).integer(u"n"), 2);
    const SqlRows stock = db.select(s(u"SELECT estoque_atual FROM produtos ORDER BY id"));
    EXPECT_EQ(stock.at(0).integer(u"estoque_atual"), 9);
    EXPECT_EQ(stock.at(1).integer(u"estoque_atual"), 8);
    EXPECT_EQ(db.select(s(u"SELECT COUNT(*) AS n FROM pagamentos_venda WHERE venda_id = ?"), {id}).at(0).integer(u"n"),
              2);

    const SqlRows movimentos = db.select(s(u"SELECT * FROM movimentos_caixa"));
    ASSERT_EQ(movimentos.size(), 1u);
    EXPECT_EQ(movimentos[0].text(u"tipo"), s(u"venda"));
    EXPECT_EQ(movimentos[0].integer(u"valor"), 3000);
    // The drawer test below relies on this exact text to find the movement of a sale.
    EXPECT_EQ(movimentos[0].text(u"observacao"), QStringLiteral("Venda #%1").arg(id));
    EXPECT_TRUE(movimentos[0][u"usuario"].isNull());

    const SqlRow resgate = db.select(s(u"SELECT * FROM fidelidade_resgates")).at(0);
    EXPECT_EQ(resgate.integer(u"venda_id"), id);
    EXPECT_EQ(resgate.integer(u"premio_valor"), 500);
}

// Amounts and quantities no counter reaches are refused before anything is written: the
// cash sum never wraps and the stock stays an integer.
TEST_F(TransactionCommandsTest, AbsurdAmountsAndQuantitiesAreRefusedBeforeAnythingRuns)
{
    const qint64 maior = std::numeric_limits<qint64>::max();
    // Each case spoils one part of a valid sale. Two cash payments of the largest qint64 would
    // overflow when added, and min() + 1 is the lowest quantity whose sign can be flipped without
    // overflow. QUANTIDADE_MAXIMA_VENDA + 1 and -VALOR_MAXIMO_VENDA - 1 lie one step past a limit,
    // the second on the negative side.
    const std::function<void(VendaInput &)> casos[] = {
        [&](VendaInput &v) {
            v.pagamentos = {{s(u"dinheiro"), maior}, {s(u"dinheiro"), maior}};
        },
        [&](VendaInput &v) { v.itens[0].quantidade = std::numeric_limits<qint64>::min() + 1; },
        [&](VendaInput &v) { v.itens[0].quantidade = QUANTIDADE_MAXIMA_VENDA + 1; },
        [&](VendaInput &v) { v.total_final = -VALOR_MAXIMO_VENDA - 1; },
        [&](VendaInput &v) { v.valor_recebido = maior; },
    };
    for (const auto &estragar : casos) {
        VendaInput venda = duasLinhas({{s(u"dinheiro"), 5000}});
        estragar(venda);
        EXPECT_THROW(registrarVenda(venda), BareError);
    }
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM vendas")), 0);
    // SQLite turns an integer result that overflows into a real without an error, so the type is
    // checked along with the value.
    EXPECT_EQ(countOutside(
                  s(u"SELECT COUNT(*) FROM produtos WHERE typeof(estoque_atual) <> 'integer' OR estoque_atual <> 10")),
              0);
    // At the limits a sale still records.
    VendaInput limite = duasLinhas({{s(u"dinheiro"), VALOR_MAXIMO_VENDA}});
    // Both limits are inclusive. The stock of ten does not hold the sale back, since stock may go
    // negative.
    limite.itens[0].quantidade = QUANTIDADE_MAXIMA_VENDA;
    EXPECT_GT(registrarVenda(limite), 0);
}

TEST_F(TransactionCommandsTest, OnlyExactDinheiroPaymentsMoveTheDrawer)
{
    struct Case {
        const char *name;
        std::vector<PagamentoInput> pagamentos;
        std::optional<qint64> movimento;
    };
    // Cash payments are summed into one movement, 1000 + 500 = 1500, and the pix part is left out.
    // The method is matched with its exact letters, so Dinheiro does not count as cash.
    const Case cases[] = {
        {"pix only", {{s(u"pix"), 5000}}, std::nullopt},
        {"two cash payments", {{s(u"dinheiro"), 1000}, {s(u"dinheiro"), 500}, {s(u"pix"), 3500}}, 1500},
        {"capitalised method", {{s(u"Dinheiro"), 5000}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = registrarVenda(duasLinhas(c.pagamentos));
        // The cases share one database, so the query picks the movement of this sale alone.
        const SqlRows rows = db.select(s(u"SELECT valor FROM movimentos_caixa WHERE observacao = ?"),
                                       {QStringLiteral("Venda #%1").arg(id)});
        ASSERT_EQ(rows.size(), c.movimento ? 1u : 0u);
        if (c.movimento) {
            EXPECT_EQ(rows[0].integer(u"valor"), *c.movimento);
        }
    }
}

TEST_F(TransactionCommandsTest, AnUnknownProductUndoesTheWholeSale)
{
    VendaInput venda = duasLinhas({{s(u"dinheiro"), 5000}});
    // Product 99 does not exist. It comes after two valid items, so whatever was written for those
    // must be undone with it.
    venda.itens.push_back({99, 1, 100, 0, 100});
    try {
        registrarVenda(venda);
        FAIL() << "a sale of an unknown product was recorded";
    } catch (const BareError &e) {
        EXPECT_TRUE(e.message().startsWith(s(u"error returned from database: "))) << e.what();
        EXPECT_TRUE(e.message().contains(s(u"FOREIGN KEY"))) << e.what();
    }
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM vendas")), 0);
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM itens_venda")), 0);
    EXPECT_EQ(countOutside(s(u"SELECT SUM(estoque_atual) FROM produtos")), 20);
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM movimentos_caixa")), 0);

    // The borrowed connection went back clean: the next sale goes through.
    EXPECT_GT(registrarVenda(duasLinhas({{s(u"pix"), 5000}})), 0);
}

TEST_F(TransactionCommandsTest, StockMayGoBelowZero)
{
    VendaInput venda = duasLinhas({{s(u"pix"), 5000}});
    // Twelve are sold out of ten, 10 - 12 = -2, and the sale is recorded all the same.
    venda.itens = {{1, 12, 2000, 0, 24000}};
    registrarVenda(venda);
    EXPECT_EQ(db.select(s(u"SELECT estoque_atual FROM produtos WHERE id = 1")).at(0).integer(u"estoque_atual"), -2);
}

TEST_F(TransactionCommandsTest, BindsJsonParametersByKind)
{
    // The column v has no declared type, so SQLite converts nothing on storing and typeof shows
    // the kind that was bound.
    db.execute(s(u"CREATE TABLE valores (id INTEGER PRIMARY KEY, v)"));
    // Besides the usual kinds of values this covers a number above the qint64 range,
    // 18446744073709551615, an unknown key that is ignored and an entry without params.
    const QJsonObject args = QJsonDocument::fromJson(R"json({"statements": [
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [5]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [-3]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [2.5]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": ["abc"]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [null]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [true]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [18446744073709551615]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [[1, {"a": "b"}]]},
        {"sql": "INSERT INTO valores (v) VALUES (?)", "params": [{"x": 1}], "ignorado": 1},
        {"sql": "INSERT INTO valores (v) VALUES (7)"}
    ]})json")
                                 .object();
    const QJsonValue answer = CommandTable().call(s(u"executar_transacao"), args);
    // Ten statements that change one row each give 10, the sum over the batch.
    EXPECT_EQ(answer.toInteger(), 10);

    const SqlRows rows = db.select(s(u"SELECT typeof(v) AS tipo, v FROM valores ORDER BY id"));
    // The pairs follow the order of the statements. true is stored as 1, lists and objects as
    // compact JSON text, and the number beyond qint64 as a real, whose digits are not compared:
    // nullptr skips that check.
    const std::pair<const char16_t *, const char16_t *> expected[] = {
        {u"integer", u"5"},      {u"integer", u"-3"}, {u"real", u"2.5"},  {u"text", u"abc"},
        {u"null", u""},          {u"integer", u"1"},  {u"real", nullptr}, {u"text", u"[1,{\"a\":\"b\"}]"},
        {u"text", u"{\"x\":1}"}, {u"integer", u"7"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].text(u"tipo"), s(expected[i].first)) << i;
        if (expected[i].second) {
            EXPECT_EQ(rows[i].text(u"v"), s(expected[i].second)) << i;
        }
    }
    // An empty batch is no error and changes no rows.
    EXPECT_EQ(executarTransacao({}), 0);
}

TEST_F(TransactionCommandsTest, AFailingStatementUndoesTheBatch)
{
    // A product may have one active promotion. The first insert is valid alone and the second
    // breaks the unique rule, so the count of 0 at the end shows that the first was undone too.
    const std::vector<SqlStmt> batch = {
        {s(u"INSERT INTO promocoes (produto_id, tipo, valor_cents) VALUES (?, 'preco_fixo', ?)"), {1, 1800}},
        {s(u"INSERT INTO promocoes (produto_id, tipo, valor_cents) VALUES (?, 'preco_fixo', ?)"), {1, 1700}},
    };
    try {
        executarTransacao(batch);
        FAIL() << "two active promotions for one product were accepted";
    } catch (const BareError &e) {
        EXPECT_TRUE(e.message().contains(s(u"UNIQUE"))) << e.what();
        EXPECT_TRUE(e.message().startsWith(s(u"error returned from database: "))) << e.what();
    }
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM promocoes")), 0);
}

// The batch command runs row statements only: a hidden second statement, transaction
// control, schema writes, files written elsewhere and what a statement would start while it
// runs are refused, and nothing of the batch stays.
TEST_F(TransactionCommandsTest, StatementsBeyondRowChangesAreRefusedWithNothingWritten)
{
    // The process id keeps test runs side by side from sharing the file, which must not exist at
    // the end: it is the target of the ATTACH and VACUUM INTO cases.
    const QString fora = QDir::tempPath() + QStringLiteral("/pdv-lote-%1.db").arg(QCoreApplication::applicationPid());
    const QStringList arquivosAntes = QDir(home.dataFolder()).entryList(QDir::Files, QDir::Name);
    struct Caso {
        QString sql;
        SqlParams params;
        QString recusa; // the whole refusal, or a part of the driver's text; empty: accepted
    };
    // The refused cases have to come before the accepted ones. An accepted batch commits its Caio
    // row, and the check after each refused one expects no such row at all.
    const Caso casos[] = {
        {s(u"INSERT INTO clientes (nome) VALUES ('Bia'); DROP TABLE promocoes"), {},
         s(u"Cada item do lote deve ter um único comando.")},
        {s(u"COMMIT"), {}, s(u"Comando não permitido no lote: COMMIT.")},
        {s(u"  -- fim\n ROLLBACK"), {}, s(u"Comando não permitido no lote: ROLLBACK.")},
        {s(u"BEGIN"), {}, s(u"Comando não permitido no lote: BEGIN.")},
        {s(u"SAVEPOINT s"), {}, s(u"Comando não permitido no lote: SAVEPOINT.")},
        {s(u"PRAGMA writable_schema = 1"), {}, s(u"Comando não permitido no lote: PRAGMA.")},
        {s(u"ATTACH DATABASE '") + fora + s(u"' AS x"), {}, s(u"Comando não permitido no lote: ATTACH.")},
        {s(u"VACUUM INTO '") + fora + s(u"'"), {}, s(u"Comando não permitido no lote: VACUUM.")},
        {s(u"DROP TABLE promocoes"), {}, s(u"Comando não permitido no lote: DROP.")},
        // A table-valued pragma that would run ANALYZE (creating sqlite_stat1) while it runs.
        {s(u"SELECT * FROM pragma_optimize"), {}, s(u"Comando não permitido no lote: PRAGMA optimize.")},
        {s(u"SELECT * FROM pragma_optimize(0x10002)"), {}, s(u"Comando não permitido no lote: PRAGMA optimize.")},
        {s(u"SELECT * FROM pragma_integrity_check"), {}, s(u"Comando não permitido no lote: PRAGMA integrity_check.")},
        // An entry that does not prepare is refused before anything runs, and what follows it
        // in the same text never runs.
        {s(u"SELECT 1 FROM sqlite_stat1; DROP TABLE promocoes"), {}, s(u"no such table: sqlite_stat1")},
        {s(u"SELECT 1 FROM nada; COMMIT; VACUUM INTO '") + fora + s(u"'"), {}, s(u"no such table: nada")},
        {s(u"SELECT 1 FROM nada; COMMIT; ATTACH '") + fora + s(u"' AS x; CREATE TABLE x.c AS SELECT * FROM vendas"),
         {},
         s(u"no such table: nada")},
        // Functions that reach outside the file or register native pointers.
        {s(u"SELECT fts3_tokenizer('simple')"), {}, s(u"Função não permitida no lote: fts3_tokenizer.")},
        {s(u"SELECT fts3_tokenizer(?, X'4141414141414141')"), {s(u"t")},
         s(u"Função não permitida no lote: fts3_tokenizer.")},
        {s(u"SELECT fts3_tokenizer('t', ?)"), {s(u"AAAAAAAA")}, s(u"Função não permitida no lote: fts3_tokenizer.")},
        {s(u"SELECT load_extension('/tmp/x')"), {}, s(u"Função não permitida no lote: load_extension.")},
        {s(u"UPDATE clientes SET nome = sqlite_version()"), {}, s(u"Função não permitida no lote: sqlite_version.")},
        // SQLite's own tables.
        {s(u"DELETE FROM sqlite_sequence"), {}, s(u"Tabela interna não pode ser alterada no lote: sqlite_sequence.")},
        {s(u"INSERT INTO sqlite_master VALUES ('table', 'x', 'x', 0, 'CREATE TABLE x (y)')"), {},
         s(u"may not be modified")},
        {s(u"INSERT INTO sqlite_sequence (name, seq) VALUES ('vendas', 99)"), {},
         s(u"Tabela interna não pode ser alterada no lote: sqlite_sequence.")},
        // No statement makes a text or blob of a size the shop never stores.
        {s(u"SELECT length(randomblob(100000000))"), {}, s(u"too big")},
        // Row statements of every shape still run, the search's triggers and functions included.
        {s(u"WITH x AS (SELECT 1) DELETE FROM promocoes"), {}, QString()},
        {s(u"INSERT INTO clientes (nome) SELECT name FROM pragma_table_info('vendas')"), {}, QString()},
        {s(u"UPDATE produtos SET nome = upper(nome) || ' ' || strftime('%Y', 'now'), "
           u"updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
         {1},
         QString()},
        {s(u"INSERT INTO produtos (nome, sku, preco_venda, custo) SELECT 'Colar ' || json_extract(?, '$.n'), "
           u"'C' || abs(random() % 1000), 900, 400"),
         {s(u"{\"n\": 1}")},
         QString()},
        {s(u"DELETE FROM produtos WHERE sku LIKE 'C%' AND id IN (SELECT rowid FROM produtos_busca "
           u"WHERE produtos_busca MATCH 'Colar')"),
         {},
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        // The harmless insert goes first, so a refusal that comes only when the second statement
        // is reached would still have to undo it.
        const std::vector<SqlStmt> lote = {{s(u"INSERT INTO clientes (nome) VALUES ('Caio')"), {}}, {c.sql, c.params}};
        if (c.recusa.isEmpty()) {
            EXPECT_NO_THROW(executarTransacao(lote));
            continue;
        }
        try {
            executarTransacao(lote);
            ADD_FAILURE() << "accepted";
        } catch (const BareError &e) {
            // A refusal ending in a full stop is a whole message of the batch command; the others
            // are pieces of SQLite's own text, so only their presence is checked.
            if (c.recusa.endsWith(u'.'))
                EXPECT_EQ(e.message(), c.recusa);
            else
                EXPECT_TRUE(e.message().contains(c.recusa)) << e.what();
        }
        EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM clientes WHERE nome = 'Caio'")), 0);
    }
    EXPECT_FALSE(QFile::exists(fora));
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'promocoes'")), 1);
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")), 0);
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM clientes WHERE nome = 'Bia'")), 0);
    // The last case deletes what the one before it inserted, a product named Colar 1 with a sku
    // starting with C. It finds it through produtos_busca, so a count of 0 also proves that the
    // insert reached the search index.
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM produtos WHERE sku LIKE 'C%'")), 0);
    EXPECT_EQ(QDir(home.dataFolder()).entryList(QDir::Files, QDir::Name), arquivosAntes);
    // The connections the batches ran on answer as before, without the rule.
    EXPECT_EQ(db.select(s(u"SELECT sqlite_version() <> '' AS ok")).at(0).integer(u"ok"), 1);
}

TEST_F(TransactionCommandsTest, ConcurrentBatchesCommitOneAfterTheOther)
{
    // The growing id records the order in which the batches wrote.
    db.execute(s(u"CREATE TABLE ordem (id INTEGER PRIMARY KEY AUTOINCREMENT, lote TEXT)"));
    // The first batch holds the write lock while it counts a few million rows.
    const std::vector<SqlStmt> lento = {
        {s(u"INSERT INTO ordem (lote) VALUES ('primeiro')"), {}},
        {s(u"SELECT COUNT(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
           u"WHERE x < 3000000) SELECT x FROM c)"),
         {}},
    };
    const std::vector<SqlStmt> rapido = {{s(u"INSERT INTO ordem (lote) VALUES ('segundo')"), {}}};

    QElapsedTimer clock;
    clock.start();
    auto first = std::async(std::launch::async, [&] {
        executarTransacao(lento);
        return clock.nsecsElapsed();
    });
    // Gives the first batch time to start its transaction before the second asks for the lock.
    // Without this wait either could go first and the expected order would be a matter of luck.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    auto second = std::async(std::launch::async, [&] {
        executarTransacao(rapido);
        return clock.nsecsElapsed();
    });
    // get passes on an exception thrown in the thread, so a batch that gave up waiting for the
    // lock fails the test.
    const qint64 firstDone = first.get();
    const qint64 secondDone = second.get();
    EXPECT_LT(firstDone, secondDone);

    const SqlRows rows = db.select(s(u"SELECT lote FROM ordem ORDER BY id"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(u"lote"), s(u"primeiro"));
    EXPECT_EQ(rows[1].text(u"lote"), s(u"segundo"));
}

// A thread that ran a batch leaves nothing of the transaction behind when it ends: many
// such ends, with the work that follows them, must not meet memory freed at an end (on
// Windows a thread's own storage is freed before the destructors of its thread-locals run).
TEST_F(TransactionCommandsTest, ThreadsThatRanABatchEndWithoutTouchingFreedMemory)
{
    db.execute(s(u"CREATE TABLE fim (id INTEGER PRIMARY KEY, texto TEXT)"));
    const std::vector<SqlStmt> lote = {{s(u"INSERT INTO fim (texto) VALUES (hex(randomblob(64)))"), {}}};
    for (int rodada = 0; rodada < 25; ++rodada) {
        // All four are joined before the next round, so each round ends four threads. An exception
        // in one of them would end the whole program, as std::thread does not pass it on.
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&] { executarTransacao(lote); });
        for (std::thread &t : threads)
            t.join();
        // Memory the ended threads gave back is taken again at once.
        QStringList textos;
        for (int i = 0; i < 200; ++i)
            textos.append(QString(100 + i % 7, QChar(u'x')));
    }
    // 25 rounds of 4 threads with one row each make 100.
    EXPECT_EQ(countOutside(s(u"SELECT COUNT(*) FROM fim")), 100);
}

TEST(TransactionCommands, RefuseWhenTheDatabaseIsNotLoaded)
{
    test::TempHome home;
    try {
        // Even an empty batch is refused here, though with a database loaded it answers 0: a
        // missing database is reported whether or not there is work to do.
        executarTransacao({});
        FAIL();
    } catch (const BareError &e) {
        EXPECT_EQ(e.message(), s(u"Banco de dados não carregado."));
    }
    EXPECT_THROW(registrarVenda({}), BareError);
}
