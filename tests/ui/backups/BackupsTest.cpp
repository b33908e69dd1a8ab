// Backups from the settings screen and at start: the kept copies, a copy made now or saved
// elsewhere, a restore that signs out onto the restored data, and a damaged database that
// offers its newest sound copy instead of a dead end.
#include "AppHarness.h"
#include "LojaTeste.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/data/Database.h"
#include "core/services/BackupService.h"
#include "core/services/RestauracaoBanco.h"
#include "core/text/DateText.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/acesso/TelaAcesso.h"
#include "ui/screens/configuracoes/CopiasBancoModel.h"
#include "ui/screens/configuracoes/SecaoBackups.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// Counts through the application's own connection, so the number tells which database is in place:
// the tests give the copy and the current data different counts.
qint64 produtos()
{
    return test::numero(s(u"SELECT COUNT(*) FROM produtos"));
}

// Lists the databases that a restore set aside before replacing them. One restore must leave
// exactly one such file.
QStringList guardadas()
{
    return QDir(pastaBackups()).entryList({s(u"antes-da-restauracao-*.db")}, QDir::Files);
}

TEST(SecaoBackups, ListsTheCopiesMakesOneNowAndSavesOneInAnotherFolder)
{
    test::TempHome home;
    test::criarProduto(s(u"Anel"), 1000, 1);
    // The copy gets an old date in its name, so it cannot be confused with the one made later
    // today and has a fixed place below it in the list.
    QFile::rename(fazerBackupAgora(), QDir(pastaBackups()).filePath(s(u"pdv-2000-01-01.db")));
    const QString pendrive = home.path() + s(u"/pendrive");
    QDir().mkpath(pendrive);

    test::ScreenWindow janela;
    Usuario dona;
    dona.nome = s(u"Dona");
    dona.is_admin = true;
    janela.ctx().usuarioAtual.set(dona); // copies are an administrator's
    auto *secao = new ui::SecaoBackups(janela.ctx());
    janela.show(secao);
    // Watches the model through every later change and aborts the test if its signals and row
    // counts disagree.
    QAbstractItemModelTester tester(secao->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return secao->model()->rowCount() == 1; }));
    const auto celula = [&](int linha, int coluna) { return secao->model()->index(linha, coluna).data().toString(); };
    EXPECT_EQ(celula(0, ui::CopiasBancoModel::Nome), s(u"pdv-2000-01-01.db"));
    EXPECT_TRUE(celula(0, ui::CopiasBancoModel::Tamanho).endsWith(s(u" KB")));

    // From here on questions are answered yes by themselves, so the clicks below do not stop at a
    // dialog.
    janela.dialogs().setAutoAnswer(true);
    janela.click(s(u"fazerBackupAgora"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secao->model()->rowCount() == 2; }, 20000));
    // The new copy must be in row 0, above the one named for 2000: the list runs from newest to
    // oldest.
    EXPECT_TRUE(celula(0, ui::CopiasBancoModel::Nome).startsWith(s(u"pdv-") + todayKey() + u'-'));

    // Stands in for the folder chooser, which a test cannot operate. The setting is static and the
    // lambda refers to a local variable, so it is cleared below before that variable goes away.
    ui::SecaoBackups::setEscolhaDePasta([&](QWidget *) { return pendrive; });
    janela.click(s(u"salvarCopiaEm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QDir(pendrive).entryList({s(u"pdv-*.db")}).isEmpty(); }, 20000));
    ui::SecaoBackups::setEscolhaDePasta({});
    const QString copia = QDir(pendrive).filePath(QDir(pendrive).entryList({s(u"pdv-*.db")}).first());
    EXPECT_TRUE(copiaConfiavel(copia, true));
    // The button comes back once the work has finished; waiting for it keeps the screen alive
    // until then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.find(s(u"salvarCopiaEm"))->isEnabled(); }));
}

TEST(SecaoBackups, AnOperatorsRestoreAsksThePinSaysWhatItReplacesAndSignsOutOntoTheRestoredData)
{
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    const qint64 caio = test::AppHarness::addUser(s(u"Caio"), s(u"1111"), false);
    test::criarProduto(s(u"Anel"), 1000, 1);
    QFile::rename(fazerBackupAgora(), QDir(pastaBackups()).filePath(s(u"pdv-2000-01-01.db")));
    // Created after the copy, so the counts tell the two apart: 2 products now, 1 in the copy.
    test::criarProduto(s(u"Colar"), 2000, 1);
    app.start();
    app.signIn(caio, s(u"1111"));
    app.ctx().router.navigate(s(u"/configuracoes"));
    auto *secao = app.waitFor<ui::SecaoBackups>(s(u"secaoBackups"));
    ASSERT_NE(secao, nullptr);
    // Today's copy, made at start, is listed too: the older one is chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return secao->model()->rowCount() == 2; }, 20000));
    // The row is found by file name, not by position. Choosing today's copy by mistake would
    // restore 2 products and the later count of 1 would fail.
    for (int linha = 0; linha < 2; ++linha) {
        if (secao->model()->copia(linha).nome == u"pdv-2000-01-01.db")
            app.find<QTableView>(s(u"listaBackups"))->selectRow(linha);
    }

    ui::DialogHost *dialogos = app.ctx().dialogs();
    // Cancelling changes nothing.
    app.click(s(u"restaurarBackup"));
    ASSERT_TRUE(dialogos->isOpen());
    EXPECT_EQ(dialogos->title(), s(u"Restaurar backup"));
    EXPECT_TRUE(dialogos->message().startsWith(s(u"Restaurar a cópia \"pdv-2000-01-01.db\", de ")));
    EXPECT_TRUE(dialogos->message().contains(s(u"será substituído por esta cópia")));
    app.click(s(u"dialogCancel"));
    EXPECT_EQ(produtos(), 2);

    app.click(s(u"restaurarBackup"));
    app.click(s(u"dialogConfirm"));
    // Never an operator's alone: an administrator's PIN on the spot.
    ASSERT_NE(app.waitFor(s(u"painelAutorizacao")), nullptr);
    // The list of administrators fills after the panel appears, and the PIN needs one of them
    // selected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find<QComboBox>(s(u"autorizacaoAdministrador"))->count() > 0; }));
    app.type(s(u"autorizacaoPin"), s(u"1234"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos->isOpen(); }, 20000));
    EXPECT_TRUE(dialogos->message().startsWith(s(u"Backup restaurado. Entre novamente para continuar.")))
        << dialogos->message().toStdString();
    app.click(s(u"dialogOk"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"telaAcesso")) != nullptr; }));
    // Back to 1: the second product existed only in the database that was replaced.
    EXPECT_EQ(produtos(), 1);
    ASSERT_EQ(guardadas().size(), 1);
    app.signIn(ana, s(u"1234"));
    app.ctx().router.navigate(s(u"/configuracoes"));
    // The earlier pointer belonged to the screen that the sign-out removed, so the section is
    // looked up again. It now lists 3 copies: the old one, the one made at start and the replaced
    // database.
    secao = app.waitFor<ui::SecaoBackups>(s(u"secaoBackups"));
    // The replaced database is listed among the copies, so the restore can be undone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return secao->model()->rowCount() == 3; }, 20000));
}

// Nothing is overwritten until the owner says yes; with the keyboard alone the owner reads
// the page, confirms the restore and signs in on the restored data.
TEST(BancoDanificadoKeyboard, ADamagedDatabaseAtStartOffersTheNewestSoundCopy)
{
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    // Enough rows to spread the file over many pages, so the overwritten stretch falls on real
    // content.
    for (int i = 0; i < 300; ++i)
        test::criarProduto(s(u"Produto %1").arg(i), 1000 + i, 1);
    const QString copia = QDir(pastaBackups()).filePath(s(u"pdv-2000-01-01.db"));
    QFile::rename(fazerBackupAgora(), copia);
    // Closes the connection before the file is changed by hand, so no open handle or pending log
    // gets in the way.
    resetDatabase();
    {
        QFile banco(app.home().databasePath());
        ASSERT_TRUE(banco.open(QIODevice::ReadWrite));
        // Leaves the first 4096 bytes, which hold the SQLite header, and overwrites the next 8 ×
        // 4096 = 32768, up to offset 36863. The file still opens, and only a check of its pages
        // finds the damage.
        banco.seek(4096);
        banco.write(QByteArray(8 * 4096, '\x5a'));
    }
    // Reads the whole file, or gives an empty array if it cannot be opened. The bytes are taken
    // before the application starts, to compare after the cancelled question and again with the
    // file set aside.
    const auto conteudo = [&] {
        QFile banco(app.home().databasePath());
        return banco.open(QIODevice::ReadOnly) ? banco.readAll() : QByteArray();
    };
    const QByteArray danificado = conteudo();

    app.start();
    ASSERT_NE(app.waitFor(s(u"bancoDanificado"), 20000), nullptr);
    // The header and the layout read, so the file opened; the whole-file check found the damage.
    EXPECT_EQ(app.find<QLabel>(s(u"bancoDanificadoTitulo"))->text(), s(u"O banco de dados está danificado"));
    EXPECT_TRUE(app.find<QLabel>(s(u"bancoDanificadoCopia"))->text().contains(s(u"pdv-2000-01-01.db")));
    // The button must take focus by itself, since the keys below go to whatever has it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == s(u"bancoDanificadoRestaurar"); }));

    app.key(Qt::Key_Return);
    ASSERT_TRUE(app.ctx().dialogs()->isOpen());
    // Escape is a refusal: the file must still be the damaged one, byte for byte, and focus must
    // return to the button so that Return can ask again.
    app.key(Qt::Key_Escape);
    EXPECT_FALSE(app.ctx().dialogs()->isOpen());
    EXPECT_EQ(conteudo(), danificado);
    EXPECT_EQ(app.focusName(), s(u"bancoDanificadoRestaurar"));

    // The first Return presses the button and the second accepts the question it opens.
    app.key(Qt::Key_Return);
    app.key(Qt::Key_Return);
    // The user's button can only come from a readable database, so its appearance shows that the
    // copy is in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(QStringLiteral("usuario-%1").arg(ana)) != nullptr; }, 20000));
    app.signIn(ana, s(u"1234"));
    EXPECT_EQ(produtos(), 300);
    ASSERT_EQ(guardadas().size(), 1);
    QFile guardado(QDir(pastaBackups()).filePath(guardadas().first()));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), danificado); // the damaged file is kept as it was
}

} // namespace
} // namespace pdv
