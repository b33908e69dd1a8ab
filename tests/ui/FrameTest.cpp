/*
 * Drives the running application through key presses, clicks and direct router calls, then checks
 * the route, the sidebar marks, the layout, the store name, the font size and the theme. The
 * fixture adds an administrator, starts the application and signs in before each of its tests. The
 * plain TEST cases build their own harness, so they can add a route, store a preference or set the
 * system's colour scheme before start().
 */
#include "AppHarness.h"

#include "core/settings/PreferenceStore.h"
#include "ui/frame/Appearance.h"
#include "ui/widgets/DialogHost.h"
#include "ui/frame/Frame.h"
#include "ui/frame/RootLayout.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace pdv;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A signed-in administrator on the sale screen.
class FrameTest : public ::testing::Test {
protected:
    // gtest constructs the fixture, harness included, before it calls SetUp(). signIn() needs the
    // id that addUser() returns, so the user comes first.
    void SetUp() override
    {
        const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
        app.start();
        app.signIn(ana, s(u"1234"));
    }

    QString path() { return app.ctx().router.currentPath(); }
    // The entry must exist, as the result of find() is used without a null test. A property that
    // was never set reads as false.
    bool current(const QString &entry) { return app.find(entry)->property("current").toBool(); }

    test::AppHarness app;
};

} // namespace

TEST_F(FrameTest, CtrlDigitsNavigateOnlyWithCtrlAlone)
{
    EXPECT_EQ(path(), s(u"/"));
    app.key(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(path(), s(u"/relatorios"));
    EXPECT_TRUE(current(s(u"nav-relatorios")));

    // Qt adds KeypadModifier to digits typed on the numeric pad; it must not count as a second
    // modifier beside Ctrl.
    app.key(Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(path(), s(u"/produtos"));

    // Starts from a route none of these keys leads to, so a wrongly accepted one shows as a
    // changed path. Ctrl+7 has the right modifier but a digit without a destination.
    app.ctx().router.navigate(s(u"/clientes"));
    const std::pair<int, Qt::KeyboardModifiers> ignored[] = {
        {Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_5, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_7, Qt::ControlModifier},
        {Qt::Key_5, Qt::NoModifier},
    };
    for (const auto &[key, modifiers] : ignored) {
        app.key(key, modifiers);
        EXPECT_EQ(path(), s(u"/clientes")) << key << ' ' << int(modifiers);
    }

    // Under an open dialog the accelerator does nothing and the dialog stays.
    app.ctx().dialogs()->showConfirm(s(u"Continuar?"));
    app.key(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(path(), s(u"/clientes"));
    EXPECT_TRUE(app.ctx().dialogs()->isOpen());
    app.key(Qt::Key_Escape);
    EXPECT_FALSE(app.ctx().dialogs()->isOpen());

    // Nothing once signed out: the access screen is shown.
    app.click(s(u"trocarUsuario"));
    // Signing out left the route at /clientes. Had the key been accepted, the path would now be
    // /produtos.
    app.key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(path(), s(u"/clientes"));
}

TEST_F(FrameTest, NavigationActionsAreOffWhileADialogCoversTheWindow)
{
    app.trigger(s(u"acao-nav-caixa"));
    EXPECT_EQ(path(), s(u"/caixa"));
    // The same action object is held while the dialog opens and closes, so both checks see its
    // state change in place.
    auto *acao = app.root().findChild<QAction *>(s(u"acao-nav-pdv"));
    ASSERT_NE(acao, nullptr);
    app.ctx().dialogs()->showAlert(s(u"Caixa fechado."));
    EXPECT_FALSE(acao->isEnabled());
    app.key(Qt::Key_Return);
    EXPECT_TRUE(acao->isEnabled());
}

TEST_F(FrameTest, AListScreenFillsTheContentAreaInsteadOfScrollingAsAPage)
{
    app.ctx().router.add(s(u"/lista"), [](const ui::RouteMatch &, QWidget *parent) {
        auto *tela = new QWidget(parent);
        tela->setObjectName(QStringLiteral("telaLista"));
        // Marked inside the factory, before the widget is returned to be placed in the window.
        ui::Frame::scrollsOnItsOwn(tela);
        return tela;
    });
    app.ctx().router.navigate(s(u"/lista"));
    auto *tela = app.find(s(u"telaLista"));
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(app.find(s(u"contentFill"))->isAncestorOf(tela));
    EXPECT_EQ(app.find(s(u"content")), nullptr);

    // Shows that "content" is a name the window does use for other screens, so the null above was
    // not due to a misspelt name.
    app.ctx().router.navigate(s(u"/configuracoes"));
    EXPECT_NE(app.find(s(u"content")), nullptr);
}

TEST_F(FrameTest, SidebarMarksTheCurrentAreaAndRoutesUnknownPathsTo404)
{
    // A deeper path still marks its area, while nav-pdv stays off although the start route "/" is
    // a prefix of this path.
    app.ctx().router.navigate(s(u"/produtos/3/editar"));
    EXPECT_TRUE(current(s(u"nav-produtos")));
    EXPECT_FALSE(current(s(u"nav-pdv")));

    app.click(s(u"nav-configuracoes"));
    EXPECT_EQ(path(), s(u"/configuracoes"));
    EXPECT_TRUE(current(s(u"nav-configuracoes")));

    // The query after "?" must not keep the area from being recognised.
    app.ctx().router.navigate(s(u"/produtos?estoque=baixo"));
    EXPECT_TRUE(current(s(u"nav-produtos")));

    app.ctx().router.navigate(s(u"/nao-existe"));
    auto *status = app.find<QLabel>(s(u"errorStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), s(u"404"));
    EXPECT_FALSE(current(s(u"nav-pdv")));
}

TEST(Frame, AScreenMayNavigateFromItsOwnButton)
{
    test::AppHarness app;
    app.ctx().router.add(s(u"/teste"), [&app](const ui::RouteMatch &, QWidget *parent) -> QWidget * {
        auto *button = new QPushButton(s(u"Ir"), parent);
        button->setObjectName(s(u"irParaCaixa"));
        // navigate() replaces the screen while its button is still emitting clicked. If the router
        // deleted the old screen at once, the setText() after it would touch a destroyed button.
        QObject::connect(button, &QPushButton::clicked, button, [&app, button] {
            app.ctx().router.navigate(s(u"/caixa"));
            button->setText(s(u"ainda aqui")); // the screen must outlive its own click
        });
        return button;
    });
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    app.start();
    app.signIn(ana, s(u"1234"));
    app.ctx().router.navigate(s(u"/teste"));
    app.click(s(u"irParaCaixa"));
    EXPECT_EQ(app.ctx().router.currentPath(), s(u"/caixa"));
    // The old screen must still go away in the end, which takes a turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.window().findChild<QWidget *>(s(u"irParaCaixa")) == nullptr; }));
}

TEST_F(FrameTest, StoreNameFollowsTheIdentityRecord)
{
    auto *loja = app.find<QLabel>(s(u"sidebarLoja"));
    EXPECT_EQ(loja->text(), s(u"PDV <lumivend>"));
    LojaConfig config = app.ctx().lojaConfig.value();
    config.nome = s(u"Orvalina da Ana");
    app.ctx().lojaConfig.set(config);
    // The same label shows the new name as soon as set() returns, while the stored record catches
    // up later.
    EXPECT_EQ(loja->text(), s(u"Orvalina da Ana"));
    // Written once typing pauses, not on every key.
    EXPECT_TRUE(app.ctx().preferenceWrites.pending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return loadLojaConfig(app.ctx().preferences).nome == s(u"Orvalina da Ana"); }));
}

TEST(Appearance, DensityIsReadNormalisedStoredAndApplied)
{
    test::AppHarness app;
    // Stored before start() because it is read there. An unknown word falls back to Compacto, and
    // the stored text is replaced by the valid one.
    app.ctx().preferences.setText(prefs::UiDensity, s(u"enorme"));
    app.start();
    EXPECT_EQ(app.ctx().uiDensity.value(), Densidade::Compacto);
    EXPECT_EQ(app.ctx().preferences.text(prefs::UiDensity), s(u"compacto"));
    EXPECT_EQ(QApplication::font().pixelSize(), 12);

    app.ctx().uiDensity.set(Densidade::Confortavel);
    EXPECT_EQ(QApplication::font().pixelSize(), 16);
    EXPECT_EQ(app.ctx().preferences.text(prefs::UiDensity), s(u"confortavel"));
    EXPECT_EQ(app.ctx().preferences.text(prefs::Theme), s(u"system"));
}

TEST(Appearance, SystemThemeFollowsTheOperatingSystem)
{
    test::AppHarness app;
    app.colorScheme().setDark(true);
    app.start();
    EXPECT_TRUE(ui::darkModeApplied());
    app.colorScheme().setDark(false);
    EXPECT_FALSE(ui::darkModeApplied());

    // An explicit choice wins over the system. The system is already light here, so it is turned
    // dark first to make the switch back to light a real change that must be ignored.
    app.ctx().themePreference.set(Tema::Escuro);
    EXPECT_TRUE(ui::darkModeApplied());
    app.colorScheme().setDark(true);
    app.colorScheme().setDark(false);
    EXPECT_TRUE(ui::darkModeApplied());
    EXPECT_EQ(app.ctx().preferences.text(prefs::Theme), s(u"dark"));

    // The opposite case: a light choice stays light when the system turns dark.
    app.ctx().themePreference.set(Tema::Claro);
    app.colorScheme().setDark(true);
    EXPECT_FALSE(ui::darkModeApplied());
}
