#include "AppHarness.h"

#include "core/auth/UsuarioAtual.h"
#include "core/repositories/UsuarioRepository.h"
#include "ui/screens/Routes.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

namespace pdv::test {

AppHarness::AppHarness()
{
    logout();
    m_colorScheme = new ui::FixedColorScheme(false);
    m_ctx = std::make_unique<ui::AppContext>(m_colorScheme);
    ui::registerRoutes(*m_ctx);
}

AppHarness::~AppHarness()
{
    m_window.reset();
    logout();
    m_ctx.reset();
}

void AppHarness::start()
{
    m_window = std::make_unique<ui::MainWindow>(*m_ctx);
    m_window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
}

void AppHarness::click(const QString &name)
{
    auto *button = find<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void AppHarness::type(const QString &fieldName, const QString &text)
{
    auto *field = find<QLineEdit>(fieldName);
    ASSERT_NE(field, nullptr) << fieldName.toStdString();
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
}

void AppHarness::key(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : m_window.get(), Qt::Key(key), modifiers);
}

qint64 AppHarness::addUser(const QString &nome, const QString &pin, bool admin)
{
    return UsuarioRepository().create(NovoUsuario{nome, pin, admin});
}

void AppHarness::signIn(qint64 userId, const QString &pin)
{
    const QString name = QStringLiteral("usuario-%1").arg(userId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QAbstractButton>(name) != nullptr; }, 15000)) << "no user button";
    click(QStringLiteral("usuario-%1").arg(userId));
    type(QStringLiteral("loginPin"), pin);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("frame")) != nullptr; }, 15000)) << "not signed in";
}

} // namespace pdv::test
