// Several processes opening the same new data folder at once (two windows, a window and
// pdvctl) leave exactly the layout a single open leaves: one register, one loyalty row.
#include "core/data/Database.h"
#include "core/data/Migrations.h"
#include "core/data/Schema.h"

#include "TempHome.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>

#include <memory>
#include <vector>

namespace pdv {
namespace {

TEST(PrimeiraAbertura, ConcurrentFirstOpensFromSeveralProcessesLeaveOneRegister)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        test::TempHome home; // a new, empty data folder each round
        std::vector<std::unique_ptr<QProcess>> processos;
        for (int i = 0; i < 6; ++i) {
            processos.push_back(std::make_unique<QProcess>());
            processos.back()->start(test::pdvctlPath(), {QStringLiteral("migrate")});
        }
        for (auto &p : processos) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            EXPECT_EQ(p->readAllStandardOutput().trimmed(), QByteArray::number(schema::SCHEMA_VERSION));
        }
        const DbHandle db = getDb();
        EXPECT_EQ(db.select(QStringLiteral("SELECT COUNT(*) AS n FROM caixas")).at(0).integer(u"n"), 1);
        EXPECT_EQ(db.select(QStringLiteral("SELECT COUNT(*) AS n FROM fidelidade_config")).at(0).integer(u"n"), 1);
        EXPECT_EQ(userVersion(db), schema::SCHEMA_VERSION);
    }
}

} // namespace
} // namespace pdv
