/*
 * Tests the export of CSV text into the Downloads folder and the choice of a path for a dated
 * database backup, on real files under a temporary home. A test lays out files with criar, calls
 * the command and then looks at its answer and at what is on disk. Expected failures go through
 * falhaDe, which turns a thrown Failure into text that can be compared like a result. The last
 * test sends JSON arguments through CommandTable instead and checks the answers and error texts.
 */
#include "core/host/FileCommands.h"
#include "core/Failure.h"
#include "core/host/CommandTable.h"

#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace pdv {
namespace {

// A file that cannot be opened gives a marker text, so a comparison can tell a missing file from
// an empty one.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// The parent folder must exist already, because opening for writing does not create it.
// ASSERT_TRUE leaves only this helper: the calling test runs on after a failure here.
void criar(const QString &caminho, const QByteArray &dados = "x")
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(dados);
}

// A path as the program shows and answers it: with backslashes on Windows.
QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// Only Failure and its subclasses are caught; anything else escapes to the test. When acao does
// not throw, the marker text makes the later comparison fail.
QString falhaDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const Failure &f) {
        return f.message();
    }
    return QStringLiteral("(sem falha)");
}

class ExportCsvTest : public ::testing::Test {
protected:
    QString exportar(const QString &nome, const QString &conteudo = QStringLiteral("a;b"))
    {
        return exportCsv(nome, conteudo, [this](const QString &p) { m_mostrados.append(p); });
    }
    QString downloads() const { return m_home.downloadsFolder(); }

    test::TempHome m_home;
    QStringList m_mostrados;
};

TEST_F(ExportCsvTest, TakesTheFirstFreeNumberedName)
{
    QDir().mkpath(downloads());
    criar(downloads() + QStringLiteral("/vendas-2024-05-01.csv"));
    criar(downloads() + QStringLiteral("/vendas-2024-05-01 (1).csv"));

    // The plain name and (1) are taken, so (2) is the first free number.
    const QString caminho = exportar(QStringLiteral("vendas-2024-05-01.csv"), QStringLiteral("Nome;Preço\r\nAna;1,00"));
    EXPECT_EQ(caminho, nativo(downloads() + QStringLiteral("/vendas-2024-05-01 (2).csv")));
    // The file starts with the UTF-8 byte order mark EF BB BF, ç becomes C3 A7 and the CR LF pair
    // is kept as given.
    EXPECT_EQ(ler(caminho), QByteArray("\xEF\xBB\xBFNome;Pre\xC3\xA7o\r\nAna;1,00"));
    EXPECT_EQ(ler(downloads() + QStringLiteral("/vendas-2024-05-01.csv")), QByteArray("x"));
    EXPECT_EQ(m_mostrados, QStringList{caminho});
}

TEST_F(ExportCsvTest, NamesWithoutExtensionOrStem)
{
    // The Downloads folder does not exist yet: it is created.
    EXPECT_EQ(exportar(QStringLiteral("relatorio")), nativo(downloads() + QStringLiteral("/relatorio")));
    // The first export kept the bare name; a numbered one gets .csv even though the name asked for
    // had no extension.
    EXPECT_EQ(exportar(QStringLiteral("relatorio")), nativo(downloads() + QStringLiteral("/relatorio (1).csv")));
    EXPECT_EQ(exportar(QStringLiteral(".csv")), nativo(downloads() + QStringLiteral("/.csv")));
    // A name that is only an extension counts as the stem, so the number follows the whole of .csv
    // and a second .csv comes after it.
    EXPECT_EQ(exportar(QStringLiteral(".csv")), nativo(downloads() + QStringLiteral("/.csv (1).csv")));
    // Only the file name counts: nothing is written outside Downloads.
    EXPECT_EQ(exportar(QStringLiteral("../../fora.csv")), nativo(downloads() + QStringLiteral("/fora.csv")));
    EXPECT_EQ(exportar(QString()), nativo(downloads() + QStringLiteral("/export.csv")));
}

TEST_F(ExportCsvTest, EmptyContentIsTheByteOrderMarkAlone)
{
    EXPECT_EQ(ler(exportar(QStringLiteral("vazio.csv"), QString())), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(ExportCsvTest, NeverReplacesAFileWhenAllNumbersAreTaken)
{
    QDir().mkpath(downloads());
    criar(downloads() + QStringLiteral("/a.csv"));
    // With a.csv and the numbers 1 to 999 all 1000 names are taken, so the export has to fail
    // instead of overwriting one.
    for (int n = 1; n <= 999; ++n)
        criar(downloads() + QStringLiteral("/a (%1).csv").arg(n));
    EXPECT_TRUE(
        falhaDe([&] { exportar(QStringLiteral("a.csv")); }).startsWith(QStringLiteral("Falha ao salvar o arquivo: ")));
    EXPECT_EQ(ler(downloads() + QStringLiteral("/a (999).csv")), QByteArray("x"));
    EXPECT_TRUE(m_mostrados.isEmpty());
}

TEST_F(ExportCsvTest, ANameWithANulIsRefused)
{
    const QString falha = falhaDe([&] { exportar(QStringLiteral("a") + QChar(0) + QStringLiteral(".csv")); });
    EXPECT_EQ(falha, QStringLiteral("Falha ao salvar o arquivo: nome de arquivo inválido."));
    EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportCsvTest, UnwritableDownloadsFolderIsReported)
{
    // A file where the folder should be: neither creating the folder nor the file works.
    criar(downloads());
    const QString falha = falhaDe([&] { exportar(QStringLiteral("a.csv")); });
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha ao salvar o arquivo: "))) << falha.toStdString();
    EXPECT_GT(falha.size(), QStringLiteral("Falha ao salvar o arquivo: ").size());
}

class BackupPathTest : public ::testing::Test {
protected:
    QString pasta() const { return m_home.dataFolder() + QStringLiteral("/backups"); }
    QStringList arquivos() const { return QDir(pasta()).entryList(QDir::Files, QDir::Name); }

    test::TempHome m_home;
};

TEST_F(BackupPathTest, FirstRunCreatesTheFolderAndAnExistingCopyAnswersNothing)
{
    const auto caminho = prepareBackupPath(QStringLiteral("2024-01-21"));
    ASSERT_TRUE(caminho.has_value());
    EXPECT_EQ(*caminho, nativo(pasta() + QStringLiteral("/pdv-2024-01-21.db")));
    EXPECT_TRUE(QDir(pasta()).exists());
    EXPECT_TRUE(arquivos().isEmpty());

    criar(*caminho);
    // Twenty older copies are more than the fourteen kept, yet the copy of the day exists, so the
    // call ends without any clean-up: 1 + 20 = 21 files.
    for (int d = 1; d <= 20; ++d)
        criar(pasta() + QStringLiteral("/pdv-2023-12-%1.db").arg(d, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(prepareBackupPath(QStringLiteral("2024-01-21")), std::nullopt);
    EXPECT_EQ(arquivos().size(), 21); // nothing deleted
}

TEST_F(BackupPathTest, KeepsFourteenEarlierCopiesByName)
{
    QDir().mkpath(pasta());
    for (int d = 1; d <= 20; ++d)
        criar(pasta() + QStringLiteral("/pdv-2024-01-%1.db").arg(d, 2, 10, QLatin1Char('0')));
    // Each name misses the pattern pdv-date.db in some way, by prefix, ending or letter case, and
    // must outlive the clean-up although its date is old.
    const QStringList alheios{QStringLiteral("notas.txt"), QStringLiteral("pdv-2023-01-01.db-wal"),
                              QStringLiteral("copia-pdv-2020-01-01.db"), QStringLiteral("PDV-2020-01-01.db")};
    for (const QString &nome : alheios)
        criar(pasta() + u'/' + nome);

    EXPECT_EQ(prepareBackupPath(QStringLiteral("2024-01-21")), nativo(pasta() + QStringLiteral("/pdv-2024-01-21.db")));

    QStringList esperado = alheios;
    // Of the days 01 to 20 the fourteen latest stay, 07 to 20, and the first six go.
    for (int d = 7; d <= 20; ++d)
        esperado.append(QStringLiteral("pdv-2024-01-%1.db").arg(d, 2, 10, QLatin1Char('0')));
    esperado.sort();
    QStringList restantes = arquivos();
    restantes.sort();
    EXPECT_EQ(restantes, esperado);
}

TEST_F(BackupPathTest, FolderThatCannotBeCreatedIsReported)
{
    QDir().mkpath(m_home.dataFolder());
    criar(pasta()); // a file named "backups"
    const QString falha = falhaDe([] { prepareBackupPath(QStringLiteral("2024-01-21")); });
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha ao criar pasta de backups: "))) << falha.toStdString();
}

TEST_F(BackupPathTest, ADateThatWouldLeaveTheFolderIsRefused)
{
    // Only a real calendar day written as yyyy-MM-dd passes: 2024-02-30 does not exist, 2024-1-01
    // lacks a zero, and the line break and NUL cases hold a valid date with something after it.
    for (const QString &date :
         {QStringLiteral("../../pdv_orvalina"), QStringLiteral("x/../../y"), QStringLiteral("..\\..\\y"),
          QStringLiteral("2024-01-01") + QChar(0), QString(), QStringLiteral(".."), QStringLiteral("2024-01-01\nx"),
          QStringLiteral("2024-02-30"), QStringLiteral("2024-1-01"), QString(300, u'9')}) {
        const QString falha = falhaDe([&] { prepareBackupPath(date); });
        EXPECT_TRUE(falha.startsWith(QStringLiteral("Data de backup inválida: "))) << falha.toStdString();
    }
    // The date is checked before the folder is made, so a refusal leaves no trace on disk.
    EXPECT_FALSE(QDir(pasta()).exists());
}

TEST(FileCommandsTable, DecodesArgumentsAndAnswersJson)
{
    test::TempHome home;
    CommandTable tabela;
    EXPECT_EQ(
        tabela.call(QStringLiteral("prepare_backup_path"), {{QStringLiteral("date"), QStringLiteral("2024-02-02")}}),
        QJsonValue(nativo(home.dataFolder() + QStringLiteral("/backups/pdv-2024-02-02.db"))));
    // The first call has created the backups folder, which criar needs; with the copy in place the
    // answer turns from a path into JSON null.
    criar(home.dataFolder() + QStringLiteral("/backups/pdv-2024-02-02.db"));
    EXPECT_TRUE(
        tabela.call(QStringLiteral("prepare_backup_path"), {{QStringLiteral("date"), QStringLiteral("2024-02-02")}})
            .isNull());
    EXPECT_EQ(falhaDe([&] {
                  tabela.call(QStringLiteral("prepare_backup_path"), {{QStringLiteral("data"), 1}});
              }),
              QStringLiteral("command prepare_backup_path missing required key date"));
    EXPECT_EQ(falhaDe([&] {
                  tabela.call(QStringLiteral("export_csv"),
                              {{QStringLiteral("filename"), QStringLiteral("a.csv")}, {QStringLiteral("content"), 5}});
              }),
              QStringLiteral(
                  "invalid args `content` for command `export_csv`: invalid type: integer `5`, expected a string"));
}

} // namespace
} // namespace pdv
