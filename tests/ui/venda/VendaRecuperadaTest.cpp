// The sale in progress survives the program: killed with several lines in the cart, the
// real PDV brings them back at the next sign-in, repriced from the catalogue, with an alert.
#include "AppHarness.h"
#include "LojaTeste.h"
#include "TestEnvironment.h"

#include "core/platform/KnownFolders.h"
#include "core/services/CaixaService.h"
#include "core/services/CarrinhoGuardado.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/venda/GuardaVenda.h"
#include "ui/screens/venda/TelaVenda.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace pdv {
namespace {

QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// Built again on each call from the current data folder, which the test and the real PDV share.
QString arquivoVenda()
{
    return QDir(appDataFolder()).filePath(s(u"venda-em-andamento.json"));
}

// The store credits' codes, as the saved sale holds them now.
QStringList valesSalvos()
{
    QFile f(arquivoVenda());
    // No file yet reads as an empty list, so venderEMatar can poll from before the first save.
    // Text that does not parse as JSON ends up empty too.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList codigos;
    for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).object().value(u"vales").toArray())
        codigos << v.toString();
    return codigos;
}

// product id → quantity, as the saved sale holds them now.
std::map<qint64, qint64> linhasSalvas()
{
    QFile f(arquivoVenda());
    std::map<qint64, qint64> linhas;
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    // Assigns rather than adds: a product listed on two lines would keep only the last quantity.
    for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).object().value(u"itens").toArray())
        linhas[v[u"produto_id"].toInteger()] = v[u"quantidade"].toInteger();
    return linhas;
}

// Runs the real PDV under its own X server, rings up `codigos` (and applies `vale` at the
// payment) with real keys, and kills it once the saved sale reads as `pronto` says.
void venderEMatar(const test::AppHarness &app, const QStringList &codigos, const QString &vale,
                  const std::function<bool()> &pronto)
{
    const QString pidfile = app.home().path() + s(u"/pdv.pid");
    QProcess xvfb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's own platform plugin must not reach the child, which has to open its window on the
    // X server for xdotool to type into it.
    env.remove(s(u"QT_QPA_PLATFORM"));
    if (!vale.isEmpty())
        env.insert(s(u"VALE"), vale);
    xvfb.setProcessEnvironment(env);
    // With -a, xvfb-run picks a free display number. The script gets the program, the pid file,
    // the password the tests give Ana, then the codes to ring up. The empty u"" lends its prefix
    // to the literals beside it, so the joined path is UTF-16.
    xvfb.start(s(u"xvfb-run"), QStringList{s(u"-a"), s(u"-s"), s(u"-screen 0 1400x900x24"), s(u"bash"),
                                           s(u"" PDV_TEST_DATA_DIR "/../ui/venda/pdv-com-carrinho.sh"), test::appPath(),
                                           pidfile, s(u"1234")} +
                                   codigos);
    ASSERT_TRUE(xvfb.waitForStarted(10000));
    // Kept in a variable instead of asserted here, so that a timeout still kills the PDV and waits
    // for xvfb-run before the test fails.
    const bool chegou = QTest::qWaitFor(pronto, 60000);
    QFile pid(pidfile);
    // A missing or unreadable pid becomes 0. It must not reach kill(), where 0 means the whole
    // process group, the test included.
    const pid_t processo = pid.open(QIODevice::ReadOnly) ? pid_t(pid.readAll().trimmed().toLongLong()) : 0;
    if (processo > 0)
        ::kill(processo, SIGKILL); // as a power cut or a crash ends it: nothing runs after this
    xvfb.waitForFinished(20000);
    ASSERT_TRUE(chegou) << "the sale never reached the disk: " << xvfb.readAllStandardError().toStdString();
    ASSERT_GT(processo, 0);
    // A shell reports a child ended by signal n as 128 + n, here 128 + 9 = 137. Another code would
    // mean that the PDV had ended in some other way than by this kill.
    EXPECT_EQ(xvfb.exitCode(), 128 + SIGKILL) << xvfb.readAllStandardError().toStdString();
}

// Both tools are needed: xvfb-run gives the PDV a display and xdotool sends it the keys. The tests
// skip when either is not on the PATH.
bool podeDirigirOPdv()
{
    return !QStandardPaths::findExecutable(s(u"xdotool")).isEmpty() &&
           !QStandardPaths::findExecutable(s(u"xvfb-run")).isEmpty();
}

TEST(CarrinhoRecuperado, ACartOfSeveralLinesSurvivesKillingThePdvAndComesBackAtSignIn)
{
    if (!podeDirigirOPdv())
        GTEST_SKIP() << "xvfb-run and xdotool drive the real PDV (scripts/setup.sh installs them)";
    test::AppHarness app; // its data folder is the one the real PDV gets through the environment
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    const Produto anel = test::criarProduto(s(u"Anel Lua"), 2000, 10, s(u"7890000000011"));
    const Produto colar = test::criarProduto(s(u"Colar Sol"), 3000, 10, s(u"7890000000028"));
    const Produto brinco = test::criarProduto(s(u"Brinco Mar"), 1500, 10, s(u"7890000000035"));

    // Four codes are scanned but the ring comes twice, so three lines are expected, with
    // quantities 2, 1 and 1.
    const std::map<qint64, qint64> esperado{{anel.id, 2}, {colar.id, 1}, {brinco.id, 1}};
    venderEMatar(app, {*anel.codigo_barras, *colar.codigo_barras, *anel.codigo_barras, *brinco.codigo_barras}, {},
                 [&] { return linhasSalvas() == esperado; });
    // The ASSERTs in venderEMatar return only from there; without this check the test would go on
    // to recover a sale that may never have been saved.
    if (HasFatalFailure())
        return;

    // Meanwhile the necklace went up and the earring was deactivated.
    test::sql(s(u"UPDATE produtos SET preco_venda = 3500 WHERE id = ?"), {colar.id});
    // Changed while no PDV is running, so the saved sale still lists the earring and it is left to
    // the recovery to drop it.
    test::sql(s(u"UPDATE produtos SET ativo = 0 WHERE id = ?"), {brinco.id});
    // From here the PDV runs inside the test process, over the data folder the killed one left
    // behind.
    app.start();
    app.signIn(ana, s(u"1234"));
    ui::DialogHost *dialogos = app.ctx().dialogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos->isOpen(); }, 20000));
    EXPECT_EQ(dialogos->title(), s(u"Venda em andamento"));
    // The count is of lines: two rings and one necklace are three units but "2 itens".
    EXPECT_EQ(dialogos->message(), s(u"Venda em andamento recuperada: 2 itens.\nFicaram de fora, por estarem "
                                     u"inativos ou excluídos: Brinco Mar."));
    const auto &itens = app.ctx().carrinho.itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].produto.id, anel.id);
    EXPECT_EQ(itens[0].quantidade, 2);
    // 3500 and not the 3000 it was scanned at: the price comes from the catalogue, not from the
    // saved sale.
    EXPECT_EQ(itens[1].produto.preco_venda, 3500);
    app.key(Qt::Key_Return);
    EXPECT_EQ(app.focusName(), s(u"vendaBusca"));
    // The file is read next, so writes still pending must finish first or the old three lines
    // could be found there.
    ui::GuardaVenda::aguardarGravacoes();
    EXPECT_EQ(linhasSalvas(), (std::map<qint64, qint64>{{anel.id, 2}, {colar.id, 1}}));
}

TEST(CarrinhoRecuperado, AStoreCreditAppliedToTheSaleComesBackWithItAndIsCheckedAgain)
{
    if (!podeDirigirOPdv())
        GTEST_SKIP() << "xvfb-run and xdotool drive the real PDV (scripts/setup.sh installs them)";
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    const Produto anel = test::criarProduto(s(u"Anel Lua"), 3000, 10, s(u"7890000000011"));
    CaixaService().abrirCaixa(1, 10000);
    // The credit comes from returning an 8000 bag, so it more than covers the 3000 ring.
    const QString codigo = test::valeDeUmaDevolucao(test::criarProduto(s(u"Bolsa"), 8000, 10));

    // Waits for the credit rather than for the lines, since it is applied at the payment, once the
    // ring is already in the cart.
    venderEMatar(app, {*anel.codigo_barras}, codigo, [&] { return valesSalvos() == QStringList{codigo}; });
    if (HasFatalFailure())
        return;

    app.start();
    app.signIn(ana, s(u"1234"));
    ui::DialogHost *dialogos = app.ctx().dialogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos->isOpen(); }, 20000));
    EXPECT_EQ(dialogos->message(), s(u"Venda em andamento recuperada: 1 item."));
    auto *tela = app.find<ui::TelaVenda>(s(u"telaVenda"));
    ASSERT_NE(tela, nullptr);
    // The alert being open does not mean the credit is back yet, so it gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->venda().pagamento().vales().size() == 1; }, 15000));
    // The full 8000 is still there: applying the credit to a sale that was never finished spent
    // none of it.
    EXPECT_EQ(tela->venda().pagamento().vales()[0].saldo, 8000);
    // 8000 against a total of 3000 leaves 0 to pay, not -5000.
    EXPECT_EQ(tela->venda().pagamento().restante(tela->venda().totais().totalAPagar), 0);
}

} // namespace
} // namespace pdv
