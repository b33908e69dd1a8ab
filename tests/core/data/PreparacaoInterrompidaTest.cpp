// The one-time build of the read indexes and the product search on a file an earlier build
// wrote: killed at random points and opened again, the file ends exactly as one that was
// never interrupted.
#include "LojaTeste.h"
#include "TempHome.h"
#include "TestEnvironment.h"

#include "core/data/Connection.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

using namespace pdv;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// What the build leaves in a file: the layout with every index, sound pages and indexes
// that agree with their tables, a search index that agrees with the products (the engine's
// own check, against the content table) and answers the same searches, and the rows.
QStringList retrato(const QString &arquivo)
{
    Connection c(arquivo);
    QStringList r;
    for (const SqlRow &linha : c.select(s(u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        r << QStringList{linha.text(u"type"), linha.text(u"name"), linha.text(u"tbl_name"), linha.text(u"sql")}.join(u'|');
    r << c.select(s(u"PRAGMA integrity_check")).front().values().front().toText();
    c.execute(s(u"INSERT INTO produtos_busca (produtos_busca, rank) VALUES ('integrity-check', 1)"));
    for (const QString &termo : {s(u"abc"), s(u"S1234"), s(u"7890000012")}) {
        QStringList ids;
        for (const SqlRow &linha :
             c.select(s(u"SELECT rowid FROM produtos_busca WHERE produtos_busca MATCH ? ORDER BY rowid"),
                      {QStringLiteral("\"%1\"").arg(termo)}))
            ids << QString::number(linha.values().front().toInt());
        r << termo + u':' + ids.join(u',');
    }
    for (const QString &tabela : schema::allTables())
        r << tabela + u':' + c.select(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).front().values().front().toText();
    return r;
}

// How far a build got: read indexes present, and whether the search table is there.
std::pair<qint64, bool> andamento(const QString &arquivo)
{
    Connection c(arquivo);
    const qint64 indices =
        c.select(s(u"SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'idx_leitura_%'")).front().values().front().toInt();
    const bool busca = !c.select(s(u"SELECT 1 FROM sqlite_master WHERE name = 'produtos_busca'")).empty();
    return {indices, busca};
}

void trocarArquivo(const QString &de, const QString &para)
{
    for (const QString &sufixo : {QString(), s(u"-wal"), s(u"-shm")})
        QFile::remove(para + sufixo);
    ASSERT_TRUE(QFile::copy(de, para));
}

} // namespace

TEST(PreparacaoInterrompida, KilledAtRandomPointsTheNextOpenFinishesTheBuild)
{
    test::TempHome home;
    getDb();
    test::tirarIndicesDeLeitura();
    test::semearLojaGrande(80000, 150000);
    resetDatabase();
    const QString banco = home.databasePath();
    const QString antes = QDir(home.path()).filePath(s(u"antes.db"));
    const QString referencia = QDir(home.path()).filePath(s(u"referencia.db"));
    ASSERT_TRUE(QFile::copy(banco, antes));
    EXPECT_EQ(andamento(antes), std::make_pair(qint64(0), false));

    const auto migrar = [](QProcess &p) {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(test::pdvctlPath(), {s(u"migrate")});
        return p.waitForStarted(30000);
    };

    // The build never interrupted, and how long it takes.
    QElapsedTimer relogio;
    relogio.start();
    {
        QProcess p;
        ASSERT_TRUE(migrar(p));
        ASSERT_TRUE(p.waitForFinished(300000));
        ASSERT_EQ(p.exitCode(), 0);
    }
    const qint64 duracao = relogio.elapsed();
    ASSERT_EQ(andamento(banco), std::make_pair(qint64(schema::readIndexes().size()), true));
    trocarArquivo(banco, referencia);
    trocarArquivo(antes, banco);

    const quint32 semente = QRandomGenerator::system()->generate();
    SCOPED_TRACE(testing::Message() << "semente " << semente << ", construção inteira em " << duracao << " ms");
    QRandomGenerator sorteio(semente);
    bool cortadaNoMeio = false;
    // Each run goes on from where the last one was cut. The first cut lands inside the index
    // builds; once only the search table is left, the cuts fall within its shorter run.
    std::pair<qint64, bool> agora{0, false};
    const qint64 todos = qint64(schema::readIndexes().size());
    for (int rodada = 0; rodada < 8; ++rodada) {
        QProcess p;
        ASSERT_TRUE(migrar(p));
        const int percentual = rodada == 0 ? 40 : agora.first == todos ? sorteio.bounded(5, 45) : sorteio.bounded(5, 95);
        if (p.waitForFinished(int(duracao * percentual / 100)))
            break; // what was left took less than that: the build is complete
        p.kill();
        ASSERT_TRUE(p.waitForFinished(30000));
        agora = andamento(banco);
        if (agora.first > 0 && (agora.first < todos || !agora.second))
            cortadaNoMeio = true;
    }
    EXPECT_TRUE(cortadaNoMeio) << "no kill landed between the first index and the search table";

    QProcess ultima;
    ASSERT_TRUE(migrar(ultima));
    ASSERT_TRUE(ultima.waitForFinished(300000));
    ASSERT_EQ(ultima.exitCode(), 0);
    EXPECT_EQ(retrato(banco), retrato(referencia));
}
