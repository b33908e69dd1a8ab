// A large file whose damage is in the sales table, not in its header or layout: the file
// opens and the users show at once; the whole-file check in the background finds the
// damage, and the damaged-database page replaces whatever is open, with no write after.
#include "AppHarness.h"
#include "LojaTeste.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/services/BackupService.h"
#include "core/services/UsuarioService.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/acesso/TelaAcesso.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSemaphore>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace pdv {
namespace {

QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BancoDanificadoEmUso, DamageInTheSalesTableShowsOnceTheBackgroundCheckFindsItWhateverIsOpen)
{
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    test::semearLojaGrande(2000, 30000);
    const QString copia = QDir(pastaBackups()).filePath(s(u"pdv-2000-01-01.db"));
    QFile::rename(fazerBackupAgora(), copia);
    // A leaf page in the middle of the sales table.
    const qint64 pagina = test::numero(
        s(u"SELECT pageno FROM dbstat WHERE name = 'vendas' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET "
          u"(SELECT COUNT(*) / 2 FROM dbstat WHERE name = 'vendas' AND pagetype = 'leaf')"));
    const qint64 tamanhoPagina = test::numero(s(u"PRAGMA page_size"));
    resetDatabase(); // the last connection folds the log into the file
    {
        QFile banco(app.home().databasePath());
        ASSERT_TRUE(banco.open(QIODevice::ReadWrite));
        banco.seek((pagina - 1) * tamanhoPagina);
        banco.write(QByteArray(tamanhoPagina, '\x5a'));
    }

    // The background check waits behind this until a screen and a question are open.
    QSemaphore soltar;
    app.ctx().segundoPlano()->start([&soltar] { soltar.acquire(); });
    struct Soltar {
        QSemaphore &s;
        ~Soltar() { s.release(); } // never leaves the pool waiting, whatever fails first
    } garantia{soltar};
    app.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *tela = app.find<ui::TelaAcesso>(s(u"telaAcesso"));
            return tela && tela->fase() == ui::TelaAcesso::Fase::login;
        },
        15000));
    app.signIn(ana, s(u"1234"));
    bool respondida = false;
    app.ctx().dialogs()->showConfirm(s(u"Continuar?"), s(u"Pergunta"), [&](bool) { respondida = true; });
    ASSERT_TRUE(app.ctx().dialogs()->isOpen());

    soltar.release();
    ASSERT_NE(app.waitFor(s(u"bancoDanificado"), 30000), nullptr);
    EXPECT_EQ(app.find(s(u"frame")), nullptr);
    EXPECT_FALSE(app.ctx().dialogs()->isOpen());
    EXPECT_TRUE(respondida); // answered as cancelled, not left waiting on a screen that is gone
    // The file did open: the page says what was found, not that it could not be opened.
    EXPECT_EQ(app.find<QLabel>(s(u"bancoDanificadoTitulo"))->text(), s(u"O banco de dados está danificado"));
    EXPECT_TRUE(app.find<QLabel>(s(u"bancoDanificadoCopia"))->text().contains(s(u"pdv-2000-01-01.db")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == s(u"bancoDanificadoRestaurar"); }));

    // Nothing is written from then on: the database refuses every statement, and the file
    // and its log stay as they were.
    const QString wal = app.home().databasePath() + s(u"-wal");
    const QByteArray banco = conteudo(app.home().databasePath());
    const QByteArray log = conteudo(wal);
    EXPECT_THROW(UsuarioService().criar(NovoUsuario{s(u"Bia"), s(u"4321"), false}), Failure);
    EXPECT_THROW(test::sql(s(u"UPDATE produtos SET estoque_atual = 0")), Failure);
    QTest::qWait(300);
    EXPECT_EQ(conteudo(app.home().databasePath()), banco);
    EXPECT_EQ(conteudo(wal), log);
    EXPECT_NE(app.find(s(u"bancoDanificado")), nullptr);

    // The owner's yes restores the copy and the users come back.
    app.key(Qt::Key_Return);
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(QStringLiteral("usuario-%1").arg(ana)) != nullptr; }, 20000));
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM vendas")), 30000);
}

} // namespace
} // namespace pdv
