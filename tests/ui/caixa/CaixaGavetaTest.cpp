// The cash drawer from the register screen, at a real CUPS raw queue: "Abrir gaveta" for
// administrators, and the pulse after a top-up or withdrawal when the printer settings ask.
#include "LojaTeste.h"
#include "RawPrinterQueue.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/services/CaixaService.h"
#include "ui/screens/caixa/TelaCaixa.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace pdv {
namespace {

QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

const QByteArray kPulso("\x1bp\x00\x19\xfa", 5);

TEST(CaixaGaveta, AdministratorsOpenItByHandAndMovementsOpenItWhenSwitchedOn)
{
    test::RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    test::TempHome home;
    test::ScreenWindow janela;
    CaixaService().abrirCaixa(1, 10000);
    PrinterConfig config;
    config.printerName = fila.name();
    janela.ctx().printerConfig.set(config);

    // An operator has no button.
    Usuario operador;
    operador.nome = s(u"Bruno");
    janela.ctx().usuarioAtual.set(operador);
    auto *tela = new ui::TelaCaixa(janela.ctx(), nullptr);
    janela.show(tela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->carregando(); }, 15000));
    EXPECT_EQ(janela.find<QWidget>(s(u"caixaAbrirGaveta")), nullptr);

    // The administrator's button: one pulse, as a job of its own.
    Usuario admin;
    admin.nome = s(u"Maria");
    admin.is_admin = true;
    janela.ctx().usuarioAtual.set(admin);
    janela.click(s(u"caixaAbrirGaveta"));
    auto jobs = fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], kPulso);

    // Switched on, a withdrawal pulses the drawer by itself.
    config.openDrawerOnCash = true;
    janela.ctx().printerConfig.set(config);
    janela.type(s(u"sangriaValor"), s(u"20"));
    janela.click(s(u"sangriaRegistrar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->resumo() && tela->resumo()->movimentos.size() == 1; }, 15000));
    jobs = fila.waitForJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[1], kPulso);

    // Without a printer the button says so.
    config.printerName.clear();
    janela.ctx().printerConfig.set(config);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.find<QWidget>(s(u"caixaAbrirGaveta")) != nullptr; }, 5000));
    janela.click(s(u"caixaAbrirGaveta"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(janela.dialogs().title(), s(u"Gaveta"));
    EXPECT_EQ(janela.dialogs().message(), s(u"Nenhuma impressora configurada. Vá em Configurações > Impressão."));
}

} // namespace
} // namespace pdv
