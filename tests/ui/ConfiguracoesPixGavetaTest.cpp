// The settings of the PIX receiver and of the drawer and PIX QR switches, typed as a user
// types them.
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "ui/screens/configuracoes/TelaConfiguracoes.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace pdv {
namespace {

// Types PIX receiver data into the settings screen over a fresh home folder and checks the status
// label and the stored configuration. The rows run in order on one open screen, so each one builds
// on the fields the earlier rows left filled. The same screen is then used for the drawer and QR
// switches, read back from the printer configuration.
QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

TEST(ConfiguracoesPix, TheKeyLineSaysWhetherTheKeyReadsAndTheSwitchesWriteTheirFields)
{
    test::TempHome home;
    test::ScreenWindow janela;
    janela.show(new ui::TelaConfiguracoes(janela.ctx(), nullptr));
    auto &ctx = janela.ctx();
    auto *situacao = janela.child<QLabel>(s(u"lojaPixSituacao"));
    EXPECT_EQ(situacao->text(), s(u"Sem chave PIX, o pagamento em PIX não mostra QR Code."));

    struct Caso {
        const char16_t *campo;
        const char16_t *digitado;
        const char16_t *situacao;
    };
    // Row order matters: the label reports one problem at a time. The check digits for 123.456.789
    // are 09, so the first key fails; once it is corrected the label asks for the name, then the
    // city.
    const Caso casos[] = {
        {u"lojaChavePix", u"123.456.789-00", u"CPF da chave PIX inválido. Para telefone, comece com +55."},
        {u"lojaChavePix", u"123.456.789-09", u"Informe o nome do recebedor PIX."},
        {u"lojaNome", u"Orvalina da Ana", u"Informe a cidade do recebedor PIX."},
        {u"lojaCidadePix", u"Recife", u"Chave PIX reconhecida (CPF). O pagamento em PIX mostra o QR Code."},
    };
    for (const Caso &c : casos) {
        auto *campo = janela.child<QLineEdit>(s(c.campo));
        campo->setFocus();
        // Without the selection, the second key would be added to the first.
        campo->selectAll();
        QTest::keyClicks(campo, s(c.digitado));
        EXPECT_EQ(situacao->text(), s(c.situacao)) << s(c.digitado).toStdString();
    }
    // Kept as typed; the charge reads the digits.
    EXPECT_EQ(ctx.lojaConfig.value().chavePix, s(u"123.456.789-09"));
    EXPECT_EQ(ctx.lojaConfig.value().cidadePix, s(u"Recife"));

    janela.click(s(u"abrirGaveta"));
    EXPECT_TRUE(ctx.printerConfig.value().openDrawerOnCash);
    EXPECT_FALSE(ctx.printerConfig.value().printPixQr);
    janela.click(s(u"imprimirQrPix"));
    EXPECT_TRUE(ctx.printerConfig.value().printPixQr);
}

} // namespace
} // namespace pdv
