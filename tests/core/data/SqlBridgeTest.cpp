/*
 * The tests run the real database that getDb() opens below a temporary home, so the migrated
 * schema, the pool and the engine all take part. Statements go either through the shared DbHandle
 * or through a ConnectionLease, which pins one connection of the pool, and a refused statement
 * surfaces as BareError. Each test creates its TempHome before the first getDb(), because the
 * expected ids and row counts assume a database nobody has written to. databaseOpenCount() runs on
 * across tests, so the tests that use it compare with a value read beforehand.
 */
#include "ArquivoEmUso.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/data/Connection.h"
#include "core/data/Database.h"
#include "core/data/Migrations.h"
#include "core/data/Schema.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <thread>

using namespace pdv;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(SqlBridge, AnswersValuesByTheirStoredType)
{
    test::TempHome home;
    const DbHandle db = getDb();

    // The values bind to the placeholders in order, and the nullptr for categoria has to arrive as
    // SQL NULL, which the isNull() check below confirms.
    const ExecuteResult insert = db.execute(
        s(u"INSERT INTO produtos (nome, sku, preco_venda, custo, categoria) VALUES (?, ?, ?, ?, ?)"),
        {s(u"Anel"), s(u"A1"), 3000, 1200.0, nullptr});
    EXPECT_EQ(insert.rowsAffected, 1);
    EXPECT_EQ(insert.lastInsertId, 1);
    // An UPDATE that matches no row is not an error; zero affected rows is the only sign of it.
    EXPECT_EQ(db.execute(s(u"UPDATE produtos SET nome = 'x' WHERE id = 99")).rowsAffected, 0);

    const SqlRow row = db.select(s(u"SELECT id, preco_venda, custo, categoria, ativo, created_at, nome FROM produtos"))
                           .at(0);
    EXPECT_EQ(row.columns(), (QStringList{s(u"id"), s(u"preco_venda"), s(u"custo"), s(u"categoria"), s(u"ativo"),
                                          s(u"created_at"), s(u"nome")}));
    // isInteger() is checked apart from the value, so a price that came back as text or as a real
    // would be noticed.
    EXPECT_TRUE(row[u"preco_venda"].isInteger());
    EXPECT_EQ(row.integer(u"preco_venda"), 3000);
    EXPECT_TRUE(row[u"custo"].isInteger()); // a real bound into an integer column is stored as an integer
    EXPECT_TRUE(row[u"categoria"].isNull());
    EXPECT_TRUE(row[u"ativo"].isInteger());
    EXPECT_EQ(row.integer(u"ativo"), 1);
    // The anchors reject a "T" separator, fractional seconds or a zone suffix, so created_at keeps
    // one fixed width.
    static const QRegularExpression stamp(s(u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    EXPECT_TRUE(stamp.match(row.text(u"created_at")).hasMatch()) << row.text(u"created_at").toStdString();

    const SqlRows total = db.select(s(u"SELECT COUNT(*) AS total FROM usuarios"));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].columns(), QStringList{s(u"total")});
    EXPECT_EQ(total[0].integer(u"total"), 0);
    // SUM over no rows is NULL in SQL, while COUNT above gives 0, so a caller has to test for null
    // before using a sum as a number.
    EXPECT_TRUE(db.select(s(u"SELECT SUM(valor) AS soma FROM movimentos_caixa")).at(0)[u"soma"].isNull());
}

TEST(SqlBridge, EveryPooledConnectionCarriesTheSettings)
{
    test::TempHome home;
    const DbHandle db = getDb();
    // Two leases held together are two different connections.
    const ConnectionLease first = db.lease();
    const ConnectionLease second = db.lease();
    // An initializer list copies its elements, so the loop walks over pointers and both leases
    // stay where they are.
    for (const ConnectionLease *lease : {&first, &second}) {
        // In SQLite, synchronous, foreign_keys and busy_timeout belong to a connection and not to
        // the file, so setting them on the first connection alone would leave the second with the
        // defaults.
        EXPECT_EQ((*lease)->select(s(u"PRAGMA synchronous")).at(0).integer(u"synchronous"), 2); // FULL
        EXPECT_EQ((*lease)->select(s(u"PRAGMA foreign_keys")).at(0).integer(u"foreign_keys"), 1);
        EXPECT_EQ((*lease)->select(s(u"PRAGMA busy_timeout")).at(0).integer(u"timeout"), 5000);
        EXPECT_EQ((*lease)->select(s(u"PRAGMA journal_mode")).at(0).text(u"journal_mode"), s(u"wal"));
    }
}

// No statement on any connection registers a full-text tokenizer from a pointer written in
// the SQL, or loads a library.
TEST(SqlBridge, ConnectionsRegisterNoTokenizerAndLoadNoLibrary)
{
    test::TempHome home;
    const DbHandle db = getDb();
    const ConnectionLease conexao = db.lease();
    for (const QString &sql : {s(u"SELECT fts3_tokenizer('t', X'4141414141414141')"),
                               s(u"SELECT load_extension('/nao/existe.so')")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(conexao->select(sql), BareError);
    }
}

TEST(SqlBridge, ForeignKeysAreEnforcedWithTheEngineText)
{
    test::TempHome home;
    const DbHandle db = getDb();
    // The order matters: the sale refers to the customer and to the cash opening, and each of them
    // gets id 1 as the first row of its table.
    db.execute(s(u"INSERT INTO clientes (nome) VALUES ('Ana')"));
    db.execute(s(u"INSERT INTO aberturas_caixa (caixa_id, valor_abertura) VALUES (1, 0)"));
    db.execute(s(u"INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final) VALUES (1, 1, 1, 0, 0)"));
    try {
        db.execute(s(u"DELETE FROM clientes WHERE id = 1"));
        FAIL() << "a customer with sales was deleted";
    } catch (const BareError &e) {
        // 787 is SQLite's extended code for a foreign key failure: 19 (constraint) + 3 * 256.
        EXPECT_EQ(e.message(), s(u"error returned from database: (code: 787) FOREIGN KEY constraint failed"));
    }
    EXPECT_EQ(db.select(s(u"SELECT COUNT(*) AS n FROM clientes")).at(0).integer(u"n"), 1);
    EXPECT_THROW(db.execute(s(u"INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor) "
                              u"VALUES (1, 1, 'troco', 100)")),
                 BareError);
}

TEST(SqlBridge, ConcurrentCallersShareOneOpen)
{
    test::TempHome home;
    // Earlier tests in the same process may already have opened databases, so only the difference
    // counts.
    const int before = databaseOpenCount();
    QString ids[3];
    std::vector<std::thread> callers;
    // Each thread writes to its own element of the fixed array, so no lock is needed; the joins
    // make the results visible before they are read.
    for (QString &id : ids)
        callers.emplace_back([&id] { id = getDb().id(); });
    for (std::thread &caller : callers)
        caller.join();
    EXPECT_EQ(databaseOpenCount(), before + 1);
    for (const QString &id : ids)
        EXPECT_EQ(id, s(u"sqlite:pdv_orvalina.db"));
    EXPECT_EQ(userVersion(getDb()), schema::SCHEMA_VERSION);
}

TEST(SqlBridge, AFileThatIsNotADatabaseIsLeftAloneAndTheOpenRetried)
{
    test::TempHome home;
    QDir().mkpath(home.dataFolder());
    // The content must not be empty, because SQLite takes an empty file for a new database and
    // would open it.
    const QByteArray garbage(8192, 'x');
    {
        // The inner block closes the file, so all 8192 bytes are written before getDb() reads
        // them.
        QFile file(home.databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    const int before = databaseOpenCount();
    try {
        getDb();
        FAIL() << "a damaged file was opened";
    } catch (const BareError &e) {
        EXPECT_TRUE(e.message().startsWith(s(u"error returned from database: "))) << e.what();
        EXPECT_TRUE(e.message().contains(s(u"file is not a database"))) << e.what();
    }
    // A handle left behind would also make the rename below fail on Windows.
    EXPECT_FALSE(test::arquivoEmUso(home.databasePath())) << "the failed open left the file open";
    QFile file(home.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
    file.close();

    // Once the file is out of the way, the next caller opens a new database.
    ASSERT_TRUE(QFile::rename(home.databasePath(), home.databasePath() + s(u".danificado")));
    EXPECT_EQ(userVersion(getDb()), schema::SCHEMA_VERSION);
    // The failed attempt counts as one open and the retry as another, so a failure is not
    // remembered as the answer for later callers.
    EXPECT_EQ(databaseOpenCount(), before + 2);
}

TEST(SqlBridge, ADatabaseLockedPastTheBusyTimeoutFailsThenOpensOnRetry)
{
    test::TempHome home;
    QDir().mkpath(home.dataFolder());
    // This connection is opened directly, outside the pool, and so plays the part of another
    // program.
    Connection other(home.databasePath());
    // EXCLUSIVE takes the lock at once instead of at the first write, and it is held until the
    // COMMIT below.
    other.execute(s(u"BEGIN EXCLUSIVE"));
    other.execute(s(u"CREATE TABLE outro_programa (x)"));
    try {
        getDb();
        FAIL() << "opened a database another program holds locked";
    } catch (const BareError &e) {
        EXPECT_TRUE(e.message().contains(s(u"database is locked"))) << e.what();
    }
    other.execute(s(u"COMMIT"));
    EXPECT_EQ(userVersion(getDb()), schema::SCHEMA_VERSION);
    // The other program's table shows that the retry opened the same file and kept what was in it.
    EXPECT_TRUE(tableExists(getDb(), s(u"outro_programa")));
}
