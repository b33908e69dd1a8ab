// Copies that can be trusted: a copy that fails its check never takes a good copy's place,
// a restore keeps the replaced database and migrates the copy, and a damaged database is
// recognised at start with the newest sound copy offered.
#include "core/services/RestauracaoBanco.h"
#include "core/Failure.h"
#include "core/data/Connection.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/services/BackupService.h"
#include "core/text/DateText.h"

#include "LojaTeste.h"
#include "Solicitantes.h"
#include "TempHome.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>

#include <functional>

namespace pdv {
namespace {

QStringList logCapturado;
void capturar(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    logCapturado.append(msg);
}

void envelhecer(const QString &arquivo, int dias)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addDays(-dias), QFileDevice::FileModificationTime);
}

void sobrescrever(const QString &arquivo, qint64 posicao, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(posicao);
    f.write(bytes);
}

// A copy of the current database written with the given name in the backups folder.
QString copiaNomeada(const QString &nome)
{
    const QString destino = QDir(pastaBackups()).filePath(nome);
    QFile::rename(fazerBackupAgora(), destino);
    return destino;
}

qint64 produtos()
{
    return test::numero(QStringLiteral("SELECT COUNT(*) FROM produtos"));
}

// What the start finds: the open at once, then the whole-file check in the background.
SaudeBanco saudeNaAbertura()
{
    SaudeBanco saude = verificarBanco();
    return saude.danificado ? saude : verificarArquivoInteiro();
}

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A leaf page in the middle of the sales table: damage there is far from the header and
// the layout, so the file still opens.
qint64 paginaDasVendas()
{
    return test::numero(QStringLiteral(
        "SELECT pageno FROM dbstat WHERE name = 'vendas' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET "
        "(SELECT COUNT(*) / 2 FROM dbstat WHERE name = 'vendas' AND pagetype = 'leaf')"));
}

TEST(CopiasConfiaveis, ACopyThatFailsItsCheckIsDeletedAndLoggedAndTheGoodOnesStay)
{
    test::TempHome home;
    test::criarProduto(QStringLiteral("Anel"), 1000, 1);
    const QString ontem = copiaNomeada(QStringLiteral("pdv-2000-01-01.db"));
    // A database whose layout version is not this program's gives a copy that fails the
    // check after writing.
    test::sql(QStringLiteral("PRAGMA user_version = %1").arg(schema::SCHEMA_VERSION + 1));

    logCapturado.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(&capturar);
    backupAutomatico();
    qInstallMessageHandler(anterior);

    ASSERT_EQ(logCapturado.size(), 1);
    EXPECT_TRUE(logCapturado.first().startsWith(QStringLiteral("Falha no backup automático do banco: a cópia gravada "
                                                               "não passou na verificação")))
        << logCapturado.first().toStdString();
    EXPECT_EQ(QDir(pastaBackups()).entryList(QDir::Files), QStringList{QStringLiteral("pdv-2000-01-01.db")});
    EXPECT_TRUE(copiaConfiavel(ontem, true));
    EXPECT_THROW(fazerBackupAgora(), Failure);
    EXPECT_EQ(QDir(pastaBackups()).entryList(QDir::Files).size(), 1);
}

TEST(CopiasConfiaveis, WhatCountsAsASoundCopy)
{
    test::TempHome home;
    for (int i = 0; i < 300; ++i)
        test::criarProduto(QStringLiteral("Produto %1").arg(i), 1000 + i, 1);
    const QString boa = fazerBackupAgora();
    const auto variante = [&](const QString &nome, const std::function<void(const QString &)> &estragar) {
        const QString c = QDir(home.path()).filePath(nome);
        QFile::copy(boa, c);
        estragar(c);
        return c;
    };
    const struct {
        QString arquivo;
        bool restauravel;
    } casos[] = {
        {boa, true},
        {variante(QStringLiteral("paginas.db"),
                  [](const QString &c) { sobrescrever(c, 4096, QByteArray(8 * 4096, '\x5a')); }),
         false},
        {variante(QStringLiteral("cabecalho.db"), [](const QString &c) { sobrescrever(c, 0, "isto nao e um banco"); }),
         false},
        {variante(QStringLiteral("vazio.db"), [](const QString &c) { QFile(c).resize(0); }), false},
        {variante(QStringLiteral("futura.db"),
                  [](const QString &c) {
                      // user_version lives at byte 60 of the header, big-endian
                      sobrescrever(c, 60, QByteArray("\x00\x00\x00\x63", 4));
                  }),
         false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.arquivo.toStdString());
        EXPECT_EQ(copiaConfiavel(caso.arquivo, false), caso.restauravel);
        if (!caso.restauravel) {
            EXPECT_THROW(restaurarCopia(caso.arquivo, test::administrador()), RuleError);
        }
    }
    EXPECT_EQ(produtos(), 300); // a refused restore leaves the database as it was
}

TEST(CopiasConfiaveis, PdvctlRestoreKeepsTheReplacedDatabaseAndMigratesTheCopy)
{
    test::TempHome home;
    test::criarProduto(QStringLiteral("Anel"), 1000, 1);
    const QString copia = fazerBackupAgora();
    test::criarProduto(QStringLiteral("Colar"), 2000, 1);
    resetDatabase(); // the tool is the only one with the file open, as with the shop closed

    {
        // Not while a PDV window holds the data folder.
        QLockFile janela(QDir(home.dataFolder()).filePath(QStringLiteral("pdv.lock")));
        ASSERT_TRUE(janela.tryLock(0));
        QProcess recusado;
        recusado.start(test::pdvctlPath(), {QStringLiteral("restore"), copia});
        ASSERT_TRUE(recusado.waitForFinished(60000));
        EXPECT_EQ(recusado.exitCode(), 1);
        EXPECT_EQ(
            QString::fromUtf8(recusado.readAllStandardError()),
            test::textoDoConsole(QStringLiteral("O PDV está aberto neste computador: feche-o antes de restaurar.\n")));
        EXPECT_EQ(produtos(), 2);
        resetDatabase();
    }
    QProcess p;
    p.start(test::pdvctlPath(), {QStringLiteral("restore"), copia});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.startsWith(test::textoDoConsole(
        QStringLiteral("Banco restaurado de %1 (versão %2).\n").arg(copia).arg(schema::SCHEMA_VERSION))))
        << saida.toStdString();

    EXPECT_EQ(produtos(), 1);
    const QStringList guardadas =
        QDir(pastaBackups()).entryList({QStringLiteral("antes-da-restauracao-*.db")}, QDir::Files);
    ASSERT_EQ(guardadas.size(), 1);
    EXPECT_TRUE(saida.contains(guardadas.first()));
    // The replaced database, sales and all, can itself be restored.
    restaurarCopia(QDir(pastaBackups()).filePath(guardadas.first()), test::administrador());
    EXPECT_EQ(produtos(), 2);
}

TEST(CopiasConfiaveis, ADamagedDatabaseAtStartOffersTheNewestSoundCopy)
{
    test::TempHome home;
    for (int i = 0; i < 300; ++i)
        test::criarProduto(QStringLiteral("Produto %1").arg(i), 1000 + i, 1);
    EXPECT_FALSE(verificarBanco().danificado);
    const QString antiga = copiaNomeada(QStringLiteral("pdv-2000-01-01.db"));
    const QString boa = copiaNomeada(QStringLiteral("pdv-2000-01-02.db"));
    const QString estragada = copiaNomeada(QStringLiteral("pdv-2000-01-03.db"));
    sobrescrever(estragada, 0, "lixo");
    envelhecer(antiga, 3);
    envelhecer(boa, 2);
    envelhecer(estragada, 1);

    for (const auto &[posicao, bytes] : {std::pair{qint64(4096), QByteArray(8 * 4096, '\x5a')},
                                         std::pair{qint64(0), QByteArray("isto nao e um banco")}}) {
        SCOPED_TRACE(posicao);
        resetDatabase();
        sobrescrever(home.databasePath(), posicao, bytes);
        const SaudeBanco saude = saudeNaAbertura();
        EXPECT_TRUE(saude.danificado);
        EXPECT_FALSE(saude.motivo.isEmpty());
        ASSERT_TRUE(saude.copiaBoa.has_value());
        EXPECT_EQ(saude.copiaBoa->caminho, boa);
    }
    restaurarCopia(boa, test::administrador());
    EXPECT_FALSE(verificarBanco().danificado);
    EXPECT_EQ(produtos(), 300);
}

TEST(CopiasConfiaveis, TheWholeFileIsCheckedOncePerOpenNotAtEveryUserSwitch)
{
    test::TempHome home;
    for (int i = 0; i < 300; ++i)
        test::criarProduto(QStringLiteral("Produto %1").arg(i), 1000 + i, 1);
    EXPECT_FALSE(saudeNaAbertura().danificado);
    // Damage the open file under the program: the next sign-in screen does not read it
    // all again; the next open of the file does.
    sobrescrever(home.databasePath(), 4096, QByteArray(8 * 4096, '\x5a'));
    EXPECT_FALSE(saudeNaAbertura().danificado);
    resetDatabase();
    EXPECT_TRUE(saudeNaAbertura().danificado);
}

TEST(CopiasConfiaveis, DamageTheBackgroundCheckFindsClosesTheFileToEveryWrite)
{
    test::TempHome home;
    test::semearLojaGrande(500, 20000);
    const QString copia = copiaNomeada(QStringLiteral("pdv-2000-01-01.db"));
    const qint64 pagina = paginaDasVendas();
    const qint64 tamanhoPagina = test::numero(QStringLiteral("PRAGMA page_size"));
    ASSERT_GT(pagina, 1);
    resetDatabase(); // the last connection folds the log into the file
    sobrescrever(home.databasePath(), (pagina - 1) * tamanhoPagina, QByteArray(tamanhoPagina, '\x5a'));

    // The open trusts the file as SQLite does: its header and layout are sound.
    EXPECT_FALSE(verificarBanco().danificado);
    EXPECT_EQ(produtos(), 500);

    const SaudeBanco saude = verificarArquivoInteiro();
    EXPECT_TRUE(saude.danificado);
    EXPECT_FALSE(saude.motivo.isEmpty());
    ASSERT_TRUE(saude.copiaBoa.has_value());
    EXPECT_EQ(saude.copiaBoa->caminho, copia);

    // From the answer on, nothing reaches the file: no statement runs, and the start says
    // "damaged" at once.
    const QString wal = home.databasePath() + QStringLiteral("-wal");
    const QByteArray banco = conteudo(home.databasePath());
    const QByteArray log = conteudo(wal);
    EXPECT_THROW(getDb(), Failure);
    EXPECT_THROW(test::criarProduto(QStringLiteral("Depois"), 1000, 1), Failure);
    EXPECT_THROW(test::sql(QStringLiteral("UPDATE produtos SET estoque_atual = 0")), Failure);
    EXPECT_TRUE(verificarBanco().danificado);
    EXPECT_EQ(conteudo(home.databasePath()), banco);
    EXPECT_EQ(conteudo(wal), log);

    // A restore replaces the file and opens it again.
    restaurarCopia(copia, test::administrador());
    EXPECT_FALSE(saudeNaAbertura().danificado);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM vendas")), 20000);
}

TEST(CopiasConfiaveis, TheCheckNeitherTakesNorWaitsForTheWriteLock)
{
    test::TempHome home;
    test::semearLojaGrande(200, 5000);
    resetDatabase();
    getDb();
    // Another process holds the write lock with a change not yet committed.
    Connection outro(home.databasePath());
    outro.execute(QStringLiteral("BEGIN IMMEDIATE"));
    outro.execute(QStringLiteral("UPDATE produtos SET estoque_atual = 3"));
    const VerificacaoArquivo verificacao = verificarArquivoAberto();
    EXPECT_EQ(verificacao.resposta, VerificacaoArquivo::Resposta::sadio) << verificacao.motivo.toStdString();
    outro.execute(QStringLiteral("COMMIT"));
}

} // namespace
} // namespace pdv
