/*
 * Builds the real main window for a test: the constructor makes the context and registers the
 * routes, start creates and shows the window, and signIn goes through the access screen. Work on
 * the database or preferences belongs before start.
 */
#include "AppHarness.h"

#include "core/repositories/UsuarioRepository.h"
#include "ui/screens/Routes.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

namespace pdv::test {

AppHarness::AppHarness()
{
    m_colorScheme = new ui::FixedColorScheme(false);
    m_ctx = std::make_unique<ui::AppContext>(m_colorScheme);
    ui::registerRoutes(*m_ctx);
}

AppHarness::~AppHarness()
{
    // The window was built over the context, so it goes first.
    m_window.reset();
    m_ctx.reset();
}

void AppHarness::start()
{
    m_window = std::make_unique<ui::MainWindow>(*m_ctx);
    m_window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
}

qint64 AppHarness::addUser(const QString &nome, const QString &pin, bool admin)
{
    return UsuarioRepository().create(NovoUsuario{nome, pin, admin});
}

void AppHarness::signIn(qint64 userId, const QString &pin)
{
    const QString name = QStringLiteral("usuario-%1").arg(userId);
    // A failed ASSERT leaves only signIn; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QAbstractButton>(name) != nullptr; }, 15000)) << "no user button";
    click(QStringLiteral("usuario-%1").arg(userId));
    type(QStringLiteral("loginPin"), pin);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("frame")) != nullptr; }, 15000)) << "not signed in";
}

} // namespace pdv::test
