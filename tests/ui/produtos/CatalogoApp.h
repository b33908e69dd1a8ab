#pragma once

// The whole window over a fresh data folder, signed in, ready to open a catalogue route.
#include "AppHarness.h"

#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

namespace pdv::test {

class CatalogoApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        const qint64 ana = AppHarness::addUser(QStringLiteral("Ana"), QStringLiteral("1234"), true);
        app.start();
        // On a real X server keys reach the window only once it is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app.window()));
        app.signIn(ana, QStringLiteral("1234"));
    }

    void abrir(const QString &rota) { app.ctx().router.navigate(rota); }
    QString rota() const { return const_cast<AppHarness &>(app).ctx().router.currentPath(); }
    ui::DialogHost &dialogos() { return *app.ctx().dialogs(); }

    // Waits for the application's dialog and answers it (true: "Confirmar"/"Entendi").
    QString responder(bool sim)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogos().isOpen(); }, 15000)) << "nenhum diálogo";
        const QString mensagem = dialogos().message();
        app.key(sim ? Qt::Key_Return : Qt::Key_Escape);
        return mensagem;
    }

    // The text of a visible label once it reads something.
    QString textoDe(const QString &nome)
    {
        QLabel *label = app.waitFor<QLabel>(nome);
        if (!label)
            return {};
        static_cast<void>(QTest::qWaitFor([&] { return !label->text().isEmpty(); }, 15000));
        return label->text();
    }

    AppHarness app;
};

} // namespace pdv::test
