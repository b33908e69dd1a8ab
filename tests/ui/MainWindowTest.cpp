/*
 * Checks the main window's size rules, the helper that runs jobs in the background, and the built
 * program itself. The RunAsync tests start a job on a thread pool and let the event loop run until
 * its answer reaches the test's callback. The Application tests start the program as a separate
 * process and judge it by whether it is still running and by what it wrote to standard error.
 */
#include "AppHarness.h"
#include "TempHome.h"
#include "TestEnvironment.h"

#include "core/AppInfo.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/MainWindow.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace pdv;

TEST(MainWindow, OpensTitledAndSized)
{
    test::AppHarness app;
    app.start();
    ui::MainWindow &window = app.window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("PDV - lumivend"));
    EXPECT_EQ(window.size(), QSize(1280, 800));
    EXPECT_EQ(window.minimumSize(), QSize(1024, 700));
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so the window can still be enlarged or
    // maximized.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Never larger than the screen: a counter PC's 1024 × 768 or 1366 × 768 gets a maximized window.
TEST(MainWindow, OpensAtItsUsualSizeOnlyWhereTheScreenHasRoom)
{
    // nullopt stands for a maximized window. Both sides must fit: 1280 × 800 is just enough, 1280
    // × 799 is one pixel too low, and 1366 × 728 is wide enough but not high enough.
    const std::pair<QSize, std::optional<QSize>> casos[] = {
        {QSize(1920, 1040), QSize(1280, 800)},
        {QSize(1280, 800), QSize(1280, 800)},
        {QSize(1366, 728), std::nullopt},
        {QSize(1024, 738), std::nullopt},
        {QSize(1280, 799), std::nullopt},
    };
    for (const auto &[tela, esperado] : casos)
        EXPECT_EQ(ui::MainWindow::initialSize(tela), esperado) << tela.width() << "x" << tela.height();
}

TEST(RunAsync, DeliversValuesAndFailuresOnTheGuiThread)
{
    QObject owner;
    std::optional<ui::AsyncResult<int>> value;
    std::optional<ui::AsyncResult<std::monostate>> failure;
    ui::runAsync(
        &owner, [] { return 42; },
        [&](const ui::AsyncResult<int> &r) {
            // The job runs on a pool thread, but the callback runs inside the qWaitFor() below, on
            // this thread. That is why it can write the local variables without a lock.
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            value = r;
        });
    // A job that returns nothing delivers std::monostate as its value type. The exception does not
    // leave the pool thread; it arrives as an error text with ruleError set.
    ui::runAsync(
        &owner, [] { throw RuleError(QStringLiteral("Caixa fechado.")); },
        [&](const ui::AsyncResult<std::monostate> &r) { failure = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return value && failure; }));
    EXPECT_EQ(value->value, 42);
    EXPECT_FALSE(failure->ok());
    EXPECT_TRUE(failure->ruleError);
    EXPECT_EQ(failure->error, QStringLiteral("Caixa fechado."));
}

TEST(RunAsync, KeepsATitledRefusalsTitleAndOffersTheFallbackForBareText)
{
    QObject owner;
    std::optional<ui::AsyncResult<int>> titled;
    std::optional<ui::AsyncResult<int>> bare;
    // The explicit int is needed: a lambda that only throws would be deduced as void, and its
    // result would not match the callback's AsyncResult<int>.
    ui::runAsync(
        &owner, []() -> int { throw AvisoCheckout(QStringLiteral("Caixa fechado"), QStringLiteral("Abra o caixa.")); },
        [&](const ui::AsyncResult<int> &r) { titled = r; });
    ui::runAsync(
        &owner, []() -> int { throw BareError(QStringLiteral("disk I/O error")); },
        [&](const ui::AsyncResult<int> &r) { bare = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return titled && bare; }));
    EXPECT_EQ(titled->titleOr(QStringLiteral("Erro")), QStringLiteral("Caixa fechado"));
    EXPECT_EQ(titled->messageOr(QStringLiteral("Falha.")), QStringLiteral("Abra o caixa."));
    // The bare error's own text, "disk I/O error", is replaced by the caller's fallback in both
    // title and message, whereas the titled one keeps both of its own.
    EXPECT_EQ(bare->titleOr(QStringLiteral("Erro")), QStringLiteral("Erro"));
    EXPECT_EQ(bare->messageOr(QStringLiteral("Falha.")), QStringLiteral("Falha."));
}

TEST(RunAsync, ALongJobNeverHoldsTheThreadsOfTheShortQueries)
{
    QObject owner;
    QThreadPool longJobs;
    longJobs.setMaxThreadCount(2);
    std::atomic<bool> release{false};
    // Two long jobs, as many as the global pool has threads on a two-core till.
    for (int i = 0; i < QThreadPool::globalInstance()->maxThreadCount(); ++i) {
        // With a global limit of eight, this queues eight jobs: two occupy longJobs and six wait
        // in it. On the global pool the same eight would take up its threads, and the short query
        // below could not start before the release.
        ui::runAsyncOn(
            &longJobs, &owner,
            [&release] {
                while (!release)
                    QThread::msleep(1);
            },
            [](const ui::AsyncResult<std::monostate> &) {});
    }
    bool answered = false;
    ui::runAsync(
        &owner, [] { return 1; }, [&](const ui::AsyncResult<int> &) { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    // The release has to come before waitForDone(), which would otherwise block for good. The wait
    // is needed because the jobs read release by reference, and it is destroyed before the pool.
    release = true;
    longJobs.waitForDone();
}

TEST(RunAsync, DropsTheAnswerWhenItsOwnerIsGone)
{
    bool called = false;
    std::atomic<bool> release{false};
    {
        // The owner dies at the end of this block while its job is still held by release, so the
        // answer is produced after the owner is gone.
        QObject owner;
        ui::runAsync(
            &owner,
            [&release] {
                while (!release)
                    QThread::msleep(1);
                return 1;
            },
            [&called](const ui::AsyncResult<int> &) { called = true; });
    }
    // Lets the job finish and then handles what it may have posted. Without both steps the check
    // could pass merely because the callback had not had its turn yet.
    release = true;
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST(Application, StartsOffscreenWithoutWarnings)
{
    test::TempHome home;
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    app.start(test::appPath(), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    // Still running after a moment: it came up and waits for the user.
    EXPECT_FALSE(app.waitForFinished(1500));
    app.kill();
    app.waitForFinished(5000);
    // Read after the process has ended, so the output is complete. A single Qt warning is enough
    // to fail.
    EXPECT_EQ(QString::fromUtf8(app.readAllStandardError()), QString());
}

TEST(Application, StartsUnderXvfbWithoutWarnings)
{
    test::TempHome home;
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited platform setting would bypass the X server that xvfb-run provides.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    app.setProcessEnvironment(env);
    // timeout ends the window after a moment; xvfb-run then takes its X server down.
    app.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("timeout"), QStringLiteral("3"), test::appPath()});
    ASSERT_TRUE(app.waitForStarted(10000)) << "xvfb-run is installed by scripts/setup.sh";
    ASSERT_TRUE(app.waitForFinished(30000));
    // timeout exits with 124 when it had to stop the command, and xvfb-run passes that on. If the
    // application had ended by itself, its own exit code would appear here.
    EXPECT_EQ(app.exitCode(), 124) << "the application ended before it was stopped";
    EXPECT_EQ(QString::fromUtf8(app.readAllStandardError()), QString());
}

TEST(Application, ASecondWindowOnTheSameDataFolderSaysTheFirstIsOpenAndEnds)
{
    test::TempHome home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess primeira;
    primeira.setProcessEnvironment(env);
    primeira.start(test::appPath(), {});
    ASSERT_TRUE(primeira.waitForStarted(10000));
    // Gives the first process time to take the data folder; if it has already ended, the rest of
    // the test proves nothing.
    ASSERT_FALSE(primeira.waitForFinished(1500));

    QProcess segunda;
    segunda.setProcessEnvironment(env);
    segunda.start(test::appPath(), {});
    ASSERT_TRUE(segunda.waitForStarted(10000));
    // It shows its message and waits for it to be read; the first window runs on.
    // Qt writes its messages in the system's 8-bit encoding (Windows' code page there).
    QByteArray erro;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            // Each read empties the process's buffer and the message may arrive in pieces, so the
            // pieces are collected across polls. The result of the wait is dropped because the
            // check below also prints what was collected.
            erro += segunda.readAllStandardError();
            return QString::fromLocal8Bit(erro).contains(QStringLiteral("já está aberto"));
        },
        10000));
    EXPECT_TRUE(QString::fromLocal8Bit(erro).contains(QStringLiteral("O PDV já está aberto neste computador.")))
        << erro.toStdString();
    segunda.kill();
    segunda.waitForFinished(5000);
    EXPECT_EQ(primeira.state(), QProcess::Running);

    // Once the first is gone (even killed), a new start gets the folder.
    primeira.kill();
    primeira.waitForFinished(5000);
    QProcess terceira;
    terceira.setProcessEnvironment(env);
    terceira.start(test::appPath(), {});
    ASSERT_TRUE(terceira.waitForStarted(10000));
    EXPECT_FALSE(terceira.waitForFinished(1500));
    // Still running is not proof enough, since the second process also stayed open while showing
    // its message. The missing message is what shows that this one got the folder.
    EXPECT_FALSE(terceira.readAllStandardError().contains("já está aberto"));
    terceira.kill();
    terceira.waitForFinished(5000);
}
