// pdv_screenshots <folder>: draws the main screens, light and dark, into PNG files for the
// README. Runs over a throw-away data folder; scripts/screenshots.sh starts it under xvfb-run.

#include "TelasCaixa.h"

#include "core/auth/UsuarioAtual.h"
#include "core/repositories/UsuarioRepository.h"
#include "ui/common/FindVisible.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Appearance.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartupTasks.h"
#include "ui/screens/Routes.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cstdio>
#include <functional>

using namespace pdv;

namespace {

bool waitFor(const std::function<bool()> &ready)
{
    return QTest::qWaitFor(ready, 20000);
}

void save(ui::MainWindow &window, const QString &folder, const QString &name)
{
    QTest::qWait(300); // let the last layout and paint settle
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path))
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(folder);

    ui::AppContext ctx(new ui::FixedColorScheme(false));
    ui::registerRoutes(ctx);
    ui::applyStoredDensityEarly(ctx.preferences);
    ui::MainWindow window(ctx);
    window.show();

    const auto acessoPronto = [&] { return ui::findVisible(&window, QStringLiteral("setupNome")) != nullptr; };
    if (!waitFor(acessoPronto))
        return 1;
    save(window, folder, QStringLiteral("acesso-primeiro-acesso"));

    UsuarioRepository().create(NovoUsuario{QStringLiteral("Ana"), QStringLiteral("1234"), true});
    UsuarioRepository().create(NovoUsuario{QStringLiteral("Bruno"), QStringLiteral("4321"), false});
    LojaConfig loja = ctx.lojaConfig.value();
    loja.nome = QStringLiteral("Orvalina da Ana");
    ctx.lojaConfig.set(loja);

    // A fresh access screen lists the users just created.
    login(QStringLiteral("Ana"), QStringLiteral("1234"));
    waitFor([&] { return ui::findVisible(&window, QStringLiteral("frame")) != nullptr; });
    logout();
    if (!waitFor([&] { return ui::findVisible(&window, QStringLiteral("usuario-1")) != nullptr; }))
        return 1;
    save(window, folder, QStringLiteral("acesso-entrar"));

    ui::findVisible<QAbstractButton>(&window, QStringLiteral("usuario-1"))->click();
    save(window, folder, QStringLiteral("acesso-pin"));

    login(QStringLiteral("Ana"), QStringLiteral("1234"));
    waitFor([&] { return ui::findVisible(&window, QStringLiteral("frame")) != nullptr; });
    for (const char16_t *theme : {u"light", u"dark"}) {
        const QString suffix = QStringLiteral("-") + QString::fromUtf16(theme);
        ctx.themePreference.set(QString::fromUtf16(theme));
        ctx.router.navigate(QStringLiteral("/"));
        save(window, folder, QStringLiteral("frame") + suffix);
        ctx.router.navigate(QStringLiteral("/configuracoes"));
        save(window, folder, QStringLiteral("configuracoes") + suffix);
    }
    ctx.themePreference.set(QStringLiteral("light"));
    desenharTelasCaixa(ctx, window, folder);
    return 0;
}
