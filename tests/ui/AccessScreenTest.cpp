/*
 * Runs the access screen inside the real main window, from creating the first administrator and
 * signing in to a damaged database, the one-time build and the wait after wrong PINs. Each test
 * makes its own AppHarness, prepares the database or the file on disk where it needs to, and only
 * then calls start, since what is found at opening decides the phase shown. From there it acts
 * through widget names and keys, polls until the screen has caught up, and checks the labels, the
 * focus or the stored data. A null answer from find means not visible.
 */
#include "AppHarness.h"

#include "LojaTeste.h"
#include "core/auth/TentativasPin.h"

#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "ui/screens/acesso/TelaAcesso.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

using namespace pdv;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QString erro(test::AppHarness &app)
{
    auto *label = app.find<QLabel>(s(u"acessoErro"));
    return label ? label->text() : QString();
}

bool waitForPhase(test::AppHarness &app, ui::TelaAcesso::Fase fase)
{
    // The screen is looked up again at each poll, because it may not be visible yet while events
    // run.
    return QTest::qWaitFor(
        [&] {
            auto *tela = app.find<ui::TelaAcesso>(s(u"telaAcesso"));
            return tela && tela->fase() == fase;
        },
        15000);
}

} // namespace

TEST(AccessScreen, FirstAccessCreatesTheAdministrator)
{
    test::AppHarness app;
    app.start();
    ASSERT_TRUE(waitForPhase(app, ui::TelaAcesso::Fase::setup));
    EXPECT_EQ(app.find<QLabel>(s(u"acessoTitulo"))->text(), s(u"PDV <lumivend>"));

    struct Case {
        const char16_t *nome, *pin, *confirmacao, *mensagem;
    };
    // The rows pin down the order of the checks: the blank name wins over a bad PIN, and a PIN of
    // two digits over its mismatch with 99. 12a4 has the right length but a letter, and 1234
    // against 1235 fails only the comparison.
    const Case refusals[] = {
        {u"  ", u"12", u"34", u"Informe o nome."},
        {u"Ana", u"12", u"99", u"PIN deve ter de 4 a 6 dígitos."},
        {u"Ana", u"12a4", u"12a4", u"PIN deve ter de 4 a 6 dígitos."},
        {u"Ana", u"1234", u"1235", u"Os PINs não conferem."},
    };
    for (const Case &c : refusals) {
        app.type(s(u"setupNome"), s(c.nome));
        app.type(s(u"setupPin"), s(c.pin));
        app.type(s(u"setupConfirmacao"), s(c.confirmacao));
        app.click(s(u"setupSubmit"));
        EXPECT_EQ(erro(app), s(c.mensagem));
    }
    EXPECT_EQ(getDb().select(s(u"SELECT COUNT(*) AS n FROM usuarios")).at(0).integer(u"n"), 0);

    // The name is typed with blanks around it and expected back as Ana, both in the table and in
    // the sidebar.
    app.type(s(u"setupNome"), s(u" Ana "));
    app.type(s(u"setupPin"), s(u"0123"));
    app.type(s(u"setupConfirmacao"), s(u"0123"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"frame")) != nullptr; }, 15000)) << erro(app).toStdString();

    const SqlRow row = getDb().select(s(u"SELECT nome, is_admin, ativo FROM usuarios")).at(0);
    EXPECT_EQ(row.text(u"nome"), s(u"Ana"));
    EXPECT_EQ(row.integer(u"is_admin"), 1);
    EXPECT_EQ(row.integer(u"ativo"), 1);
    EXPECT_EQ(app.find<QLabel>(s(u"sidebarUsuario"))->text(), s(u"Ana"));
    EXPECT_EQ(app.find<QLabel>(s(u"sidebarPapel"))->text(), s(u"Administrador"));
    EXPECT_NE(app.find(s(u"nav-usuarios")), nullptr);
}

TEST(AccessScreen, SignInAndSwitchingUsers)
{
    test::AppHarness app;
    // The user is added before start, so the screen opens at the list instead of the first-access
    // form.
    const qint64 bia = test::AppHarness::addUser(s(u"Bia"), s(u"4321"), false);
    app.start();
    ASSERT_TRUE(waitForPhase(app, ui::TelaAcesso::Fase::login));
    EXPECT_EQ(app.find(s(u"semUsuarios")), nullptr);

    app.click(QStringLiteral("usuario-%1").arg(bia));
    EXPECT_EQ(app.find<QLabel>(s(u"loginOla"))->text(), s(u"Olá, Bia"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find<QLineEdit>(s(u"loginPin"))->hasFocus(); }));

    // The short PIN's refusal is read right after the key, with no wait, so it must come before
    // the key call returns. The wrong PIN below is polled for up to 15 seconds instead.
    app.type(s(u"loginPin"), s(u"12"));
    app.key(Qt::Key_Return);
    EXPECT_EQ(erro(app), s(u"PIN deve ter de 4 a 6 dígitos."));

    app.type(s(u"loginPin"), s(u"9999"));
    app.click(s(u"loginSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return erro(app) == s(u"PIN incorreto."); }, 15000));
    EXPECT_TRUE(app.find<QLineEdit>(s(u"loginPin"))->text().isEmpty());
    EXPECT_EQ(app.find<QLabel>(s(u"loginOla"))->text(), s(u"Olá, Bia"));

    // Going back to the list must also clear the error, or the next user would see the last one's.
    app.click(s(u"loginTrocar"));
    EXPECT_EQ(app.find(s(u"loginPin")), nullptr);
    EXPECT_TRUE(erro(app).isEmpty());

    app.signIn(bia, s(u"4321"));
    // An operator never sees "Usuários".
    EXPECT_EQ(app.find(s(u"nav-usuarios")), nullptr);
    // This entry shows that the sidebar is there, so the missing one above is not just an undrawn
    // menu.
    EXPECT_NE(app.find(s(u"nav-configuracoes")), nullptr);
    EXPECT_EQ(app.find<QLabel>(s(u"sidebarPapel"))->text(), s(u"Operador"));

    // "Trocar usuário" signs out at once; the list is read again.
    const qint64 caio = test::AppHarness::addUser(s(u"Caio"), s(u"5555"), true);
    app.click(s(u"trocarUsuario"));
    ASSERT_TRUE(waitForPhase(app, ui::TelaAcesso::Fase::login));
    EXPECT_NE(app.find(QStringLiteral("usuario-%1").arg(caio)), nullptr);
}

// Without any sound copy the page says where the file is and keeps it as it is.
TEST(AccessScreen, ADamagedDatabaseWithoutCopiesSaysWhereItIsAndKeepsTheFile)
{
    test::AppHarness app;
    QDir().mkpath(app.home().dataFolder());
    const QByteArray garbage(4096, 'z');
    {
        // The inner scope closes the file, which writes its buffer out before the application
        // opens it.
        QFile file(app.home().databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    app.start();
    ASSERT_TRUE(waitForPhase(app, ui::TelaAcesso::Fase::bancoDanificado));
    // Not a database at all: it did not open.
    EXPECT_EQ(app.find<QLabel>(s(u"bancoDanificadoTitulo"))->text(), s(u"O banco de dados não pôde ser aberto"));
    auto *semCopia = app.find<QLabel>(s(u"bancoDanificadoSemCopia"));
    ASSERT_NE(semCopia, nullptr);
    EXPECT_TRUE(semCopia->text().endsWith(QDir::toNativeSeparators(app.home().databasePath())))
        << semCopia->text().toStdString();
    EXPECT_EQ(app.find(s(u"bancoDanificadoRestaurar")), nullptr);
    app.click(s(u"bancoDanificadoTentar")); // the same file: the same page again
    ASSERT_TRUE(waitForPhase(app, ui::TelaAcesso::Fase::bancoDanificado));

    // Compared byte for byte after the first opening and the retry: neither may have written to
    // the file.
    QFile file(app.home().databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

// A file an earlier version wrote gains the read indexes and the product search at its first
// open: the access screen says so and its progress moves while the window keeps answering.
TEST(AccessScreen, TheOneTimeBuildShowsItsProgressUntilTheUsersAreListed)
{
    test::AppHarness app;
    const qint64 dora = test::AppHarness::addUser(s(u"Dora"), s(u"1111"), true);
    // The indexes go and the shop is filled before start, so the opening has long work whose
    // progress can be sampled.
    test::tirarIndicesDeLeitura();
    test::semearLojaGrande(40000, 100000);
    resetDatabase();

    app.start();
    QSet<int> valores;
    bool avisou = false;
    // The condition doubles as a sampler: qWaitFor runs it between rounds of event handling, and
    // each run notes the bar's value until the user's button appears. A window that stopped
    // answering would give few samples or none.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *texto = app.find<QLabel>(s(u"acessoCarregando"));
            auto *barra = app.find<QProgressBar>(s(u"acessoPreparacao"));
            if (texto && barra && barra->isVisible()) {
                avisou = avisou || texto->text() == s(u"Preparando o banco de dados para esta versão — só desta vez…");
                valores.insert(barra->value());
            }
            return app.find(QStringLiteral("usuario-%1").arg(dora)) != nullptr;
        },
        120000));
    EXPECT_TRUE(avisou);
    // The set keeps distinct values: a bar seen only at 0 counts 1 and fails, one seen at 0 and 40
    // counts 2 and passes.
    EXPECT_GE(valores.size(), 2) << "the progress never moved";
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'idx_leitura_%'")),
              qint64(schema::readIndexes().size()));
}

// The user still exists but is inactive, so the screen shows the list phase with its empty notice
// and not the first-access form.
TEST(AccessScreen, NoActiveUserLeavesNobodyToChoose)
{
    test::AppHarness app;
    test::AppHarness::addUser(s(u"Dora"), s(u"1111"), true);
    getDb().execute(s(u"UPDATE usuarios SET ativo = 0"));
    app.start();
    ASSERT_TRUE(waitForPhase(app, ui::TelaAcesso::Fase::login));
    EXPECT_NE(app.find(s(u"semUsuarios")), nullptr);
}

// Keyboard only, as at the counter: also run under a real X server (xvfb), where the focus
// behaves as on the shop's PC.
TEST(AccessKeyboard, FirstAccessAndNavigationWithKeysOnly)
{
    test::AppHarness app;
    app.start();
    ASSERT_TRUE(waitForPhase(app, ui::TelaAcesso::Fase::setup));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == s(u"setupNome"); }));
    // Typed into whatever holds the focus: app.type would set the focus itself and hide a wrong
    // Tab order.
    QTest::keyClicks(QApplication::focusWidget(), s(u"Ana"));
    app.key(Qt::Key_Tab);
    EXPECT_EQ(app.focusName(), s(u"setupPin"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"0123"));
    app.key(Qt::Key_Tab);
    EXPECT_EQ(app.focusName(), s(u"setupConfirmacao"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"0123"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"frame")) != nullptr; }, 15000)) << erro(app).toStdString();

    app.key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(app.ctx().router.currentPath(), s(u"/produtos"));
    // The alert has to take the focus, or the Return below would go to the page under it.
    app.ctx().dialogs()->showAlert(s(u"Salvo."));
    EXPECT_EQ(app.focusName(), s(u"dialogOk"));
    app.key(Qt::Key_Return);
    EXPECT_FALSE(app.ctx().dialogs()->isOpen());
}

// The list of users by keys: the first name has the cursor, arrows move (wrapping), Enter
// picks, and the PIN field takes the cursor.
TEST(AccessKeyboard, ArrowsAndEnterPickAUserThenThePinSignsIn)
{
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    const qint64 bruno = test::AppHarness::addUser(s(u"Bruno"), s(u"4321"), false);
    app.start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
    const QString primeiro = QStringLiteral("usuario-%1").arg(ana);
    const QString segundo = QStringLiteral("usuario-%1").arg(bruno);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == primeiro; }, 15000)) << app.focusName().toStdString();
    // With two users Down goes from Ana to Bruno and back to Ana, and Up from Ana wraps to Bruno.
    app.key(Qt::Key_Down);
    EXPECT_EQ(app.focusName(), segundo);
    app.key(Qt::Key_Down);
    EXPECT_EQ(app.focusName(), primeiro);
    app.key(Qt::Key_Up);
    EXPECT_EQ(app.focusName(), segundo);
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == s(u"loginPin"); }, 5000));
    QTest::keyClicks(QApplication::focusWidget(), s(u"4321"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"frame")) != nullptr; }, 15000)) << erro(app).toStdString();
    EXPECT_EQ(app.ctx().usuarioAtual.value()->id, bruno);
}

TEST(AccessScreen, AUserWaitingAfterWrongPinsSeesTheTimeLeftAndCannotType)
{
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    // The misses are recorded by name before the window is shown, so the wait must come from what
    // was recorded, not from PINs typed on this screen.
    for (int i = 0; i < TENTATIVAS_LIVRES; ++i)
        registrarPinErrado(s(u"Ana")); // as an earlier run left them
    app.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(QStringLiteral("usuario-%1").arg(ana)) != nullptr; }, 15000));
    app.click(QStringLiteral("usuario-%1").arg(ana));
    // Choosing the user is enough to show the message, with no PIN typed. Only its beginning is
    // compared, as the time left varies.
    ASSERT_TRUE(QTest::qWaitFor([&] { return erro(app).startsWith(s(u"Muitas tentativas com PIN incorreto.")); }));
    EXPECT_FALSE(app.find<QLineEdit>(s(u"loginPin"))->isEnabled());
    EXPECT_FALSE(app.find<QAbstractButton>(s(u"loginSubmit"))->isEnabled());
}
