#include "LojaTeste.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"

#include <gtest/gtest.h>

using namespace pdv;
using namespace pdv::test;

// Statements sent through the handle inside emTransacao (as repositories send them) are
// part of the transaction: a failure undoes them, including a nested call's, and another
// connection does not see them before the commit.
TEST(Transacao, HandleStatementsJoinTheTransaction)
{
    TempHome home;
    const DbHandle db = getDb();
    db.execute(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    const auto contar = [] { return numero(QStringLiteral("SELECT COUNT(*) FROM t")); };

    EXPECT_THROW(emTransacao(db,
                             [&] {
                                 db.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
                                 emTransacao(db, [&] { getDb().execute(QStringLiteral("INSERT INTO t VALUES (2)")); });
                                 throw RuleError(QStringLiteral("recusada"));
                             }),
                 RuleError);
    EXPECT_EQ(contar(), 0);

    const qint64 visto = emTransacao(db, [&](Connection &conexao) {
        db.execute(QStringLiteral("INSERT INTO t VALUES (3)"));
        // Another connection of the pool, as another thread would use, sees nothing yet.
        const ConnectionLease outra = db.lease();
        EXPECT_EQ(outra->select(QStringLiteral("SELECT COUNT(*) AS n FROM t")).front().integer(u"n"), 0);
        return conexao.select(QStringLiteral("SELECT COUNT(*) AS n FROM t")).front().integer(u"n");
    });
    EXPECT_EQ(visto, 1);
    EXPECT_EQ(contar(), 1);
}
