// A guesser at the access screen is slowed down, and closing the program does not help.
#include "core/auth/TentativasPin.h"
#include "core/Failure.h"
#include "core/auth/Login.h"
#include "core/repositories/UsuarioRepository.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

namespace pdv {
namespace {

// A fixed instant passed in as the present, so waits are checked to the second without sleeping.
const QDateTime T0 = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);

TEST(TentativasPin, FiveWrongPinsThenADelayThatDoublesUpToFifteenMinutes)
{
    test::TempHome home;
    const QString ana = QStringLiteral("Ana");
    for (int i = 1; i < TENTATIVAS_LIVRES; ++i) {
        registrarPinErrado(ana, T0);
        EXPECT_FALSE(esperaParaTentar(ana, T0)) << i;
    }
    // Total wrong PINs and the seconds of wait they bring: 30 doubles per failure up to 480 at the
    // ninth, the tenth would give 960 but is held at 900, and the twentieth shows that the limit
    // stays.
    const std::pair<int, qint64> esperas[] = {{5, 30}, {6, 60}, {7, 120}, {8, 240}, {9, 480}, {10, 900}, {20, 900}};
    int falhas = TENTATIVAS_LIVRES - 1;
    for (const auto &[depois, segundos] : esperas) {
        // Adds just the failures missing since the previous row, because the count is not cleared
        // between rows: from 10 to 20 it records ten more.
        while (falhas < depois) {
            registrarPinErrado(ana, T0);
            ++falhas;
        }
        EXPECT_EQ(esperaParaTentar(ana, T0), segundos) << depois;
        // With a wait of 30, T0 plus 29 seconds still leaves 1, and T0 plus 30 gives an empty
        // optional, not a zero.
        EXPECT_EQ(esperaParaTentar(ana, T0.addSecs(segundos - 1)), 1);
        EXPECT_FALSE(esperaParaTentar(ana, T0.addSecs(segundos)));
    }
    EXPECT_FALSE(esperaParaTentar(QStringLiteral("Bia"), T0)); // per user
    // Twenty failures are on record here, so the empty result at T0 shows that a right PIN clears
    // them.
    registrarPinCerto(ana);
    EXPECT_FALSE(esperaParaTentar(ana, T0));
    EXPECT_EQ(mensagemEspera(90), QStringLiteral("Muitas tentativas com PIN incorreto. Tente de novo em 1:30."));
}

TEST(TentativasPin, ADamagedCountFileCountsAsNoWrongTries)
{
    test::TempHome home;
    QFile arquivo(home.dataFolder() + QStringLiteral("/tentativas-pin.json"));
    QDir().mkpath(home.dataFolder());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("{\"Ana\": [1, 2");
    arquivo.close();
    EXPECT_FALSE(esperaParaTentar(QStringLiteral("Ana"), T0));
    registrarPinErrado(QStringLiteral("Ana"), T0);
    EXPECT_FALSE(esperaParaTentar(QStringLiteral("Ana"), T0));
}

// Run by the next test in a second process: a restart of the program still waits.
TEST(TentativasPin, ChildProcessSeesTheWait)
{
    if (!qEnvironmentVariableIsSet("PDV_TESTE_FILHO_TENTATIVAS"))
        GTEST_SKIP() << "only as the child of LoginWaitsAndTheWaitSurvivesARestart";
    // No fixed time is passed here, so the child has to arrive before the 30 seconds of the fifth
    // failure run out.
    const auto espera = esperaParaTentar(QStringLiteral("Ana"));
    ASSERT_TRUE(espera.has_value());
    EXPECT_GT(*espera, 0);
    EXPECT_THROW(login(QStringLiteral("Ana"), QStringLiteral("1234")), RuleError);
}

TEST(TentativasPin, LoginWaitsAndTheWaitSurvivesARestart)
{
    test::TempHome home;
    UsuarioRepository().create(NovoUsuario{QStringLiteral("Ana"), QStringLiteral("1234"), true});
    for (int i = 1; i < TENTATIVAS_LIVRES; ++i)
        EXPECT_FALSE(login(QStringLiteral("Ana"), QStringLiteral("9999")));
    try {
        login(QStringLiteral("Ana"), QStringLiteral("9999"));
        FAIL() << "the fifth wrong PIN starts the wait";
    } catch (const RuleError &e) {
        // The seconds left depend on how long the login took, so the text is compared up to the
        // minutes.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Muitas tentativas com PIN incorreto. Tente de novo em 0:")))
            << e.message().toStdString();
    }
    // Even the right PIN is not checked while the user waits.
    EXPECT_THROW(login(QStringLiteral("Ana"), QStringLiteral("1234")), RuleError);

    QProcess filho;
    // An environment set on a QProcess replaces the inherited one, so it starts as a copy and
    // gains one variable.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PDV_TESTE_FILHO_TENTATIVAS"), QStringLiteral("1"));
    filho.setProcessEnvironment(env);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TentativasPin.ChildProcessSeesTheWait")});
    ASSERT_TRUE(filho.waitForFinished(60000));
    EXPECT_EQ(filho.exitCode(), 0) << filho.readAllStandardOutput().toStdString();
    // A skipped test also exits with 0, so the output must show that the child ran its checks. It
    // is still unread here, since the message above is built only when the exit code is wrong.
    EXPECT_FALSE(filho.readAllStandardOutput().contains("SKIPPED"));
}

} // namespace
} // namespace pdv
