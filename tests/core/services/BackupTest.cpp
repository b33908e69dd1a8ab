#include "core/data/Database.h"
#include "core/services/BackupService.h"
#include "core/text/DateText.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <sqlite3.h>

namespace pdv {
namespace {

// Collects the diagnostic log while it lives.
class LogCapture {
public:
    LogCapture() : m_anterior(qInstallMessageHandler(&LogCapture::guardar)) { linhas().clear(); }
    ~LogCapture() { qInstallMessageHandler(m_anterior); }
    static QStringList &linhas()
    {
        static QStringList l;
        return l;
    }

private:
    static void guardar(QtMsgType, const QMessageLogContext &, const QString &msg) { linhas().append(msg); }
    QtMessageHandler m_anterior;
};

qint64 contarLinhas(const QString &arquivo, const char *tabela)
{
    sqlite3 *db = nullptr;
    qint64 n = -1;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + tabela;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

class BackupTest : public ::testing::Test {
protected:
    // A data folder whose path holds an apostrophe, as "Joana D'Arc" would have.
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/Joana D'Arc/dados")).toUtf8());
        resetDatabase();
        getDb().execute(QStringLiteral("INSERT INTO clientes (nome) VALUES (?)"), {QStringLiteral("Ana")});
    }
    QString copiaDeHoje() const
    {
        return m_home.dataFolder() + QStringLiteral("/backups/pdv-") + todayKey() + QStringLiteral(".db");
    }

    test::TempHome m_home;
};

TEST_F(BackupTest, WritesTodaysCompleteCopyOnceADay)
{
    ASSERT_TRUE(m_home.dataFolder().contains(u'\''));
    LogCapture log;
    backupAutomatico();
    EXPECT_TRUE(LogCapture::linhas().isEmpty()) << LogCapture::linhas().join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(copiaDeHoje()));
    EXPECT_EQ(contarLinhas(copiaDeHoje(), "clientes"), 1);
    EXPECT_EQ(contarLinhas(copiaDeHoje(), "caixas"), 1);

    // A second start the same day leaves the copy alone.
    getDb().execute(QStringLiteral("INSERT INTO clientes (nome) VALUES (?)"), {QStringLiteral("Bia")});
    backupAutomatico();
    EXPECT_EQ(contarLinhas(copiaDeHoje(), "clientes"), 1);
    EXPECT_TRUE(LogCapture::linhas().isEmpty());
}

// What a kill or a power cut in the middle of a copy leaves behind never counts as the day's
// backup: the next start removes it and writes a sound copy.
TEST_F(BackupTest, ACopyCutShortIsMadeAgainTheSameDay)
{
    backupAutomatico();
    QFile completa(copiaDeHoje());
    ASSERT_TRUE(completa.open(QIODevice::ReadOnly));
    const QByteArray inicio = completa.read(3000); // the header and part of the first pages
    completa.close();

    const QByteArray restos[] = {QByteArray(), inicio, QByteArray(4096, '\0')};
    for (const QByteArray &resto : restos) {
        SCOPED_TRACE(resto.size());
        QFile::remove(copiaDeHoje());
        QFile dia(copiaDeHoje());
        ASSERT_TRUE(dia.open(QIODevice::WriteOnly));
        dia.write(resto);
        dia.close();
        QFile parcial(copiaDeHoje() + QStringLiteral(".parcial"));
        ASSERT_TRUE(parcial.open(QIODevice::WriteOnly));
        parcial.write(inicio);
        parcial.close();

        LogCapture log;
        backupAutomatico();
        EXPECT_TRUE(LogCapture::linhas().isEmpty()) << LogCapture::linhas().join(u'\n').toStdString();
        EXPECT_EQ(contarLinhas(copiaDeHoje(), "clientes"), 1);
        EXPECT_FALSE(QFile::exists(copiaDeHoje() + QStringLiteral(".parcial")));
    }
    // Only the day's copy is left in the folder.
    EXPECT_EQ(QDir(m_home.dataFolder() + QStringLiteral("/backups")).entryList(QDir::Files),
              QStringList{QStringLiteral("pdv-") + todayKey() + QStringLiteral(".db")});
}

TEST_F(BackupTest, FailureIsOnlyLogged)
{
    QFile bloqueio(m_home.dataFolder() + QStringLiteral("/backups"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly)); // a file where the folder goes
    bloqueio.close();

    LogCapture log;
    backupAutomatico();
    ASSERT_EQ(LogCapture::linhas().size(), 1);
    EXPECT_TRUE(LogCapture::linhas().first().startsWith(
        QStringLiteral("Falha no backup automático do banco: Falha ao criar pasta de backups: ")))
        << LogCapture::linhas().first().toStdString();
}

} // namespace
} // namespace pdv
