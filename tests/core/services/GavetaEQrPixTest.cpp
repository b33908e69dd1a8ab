// When the drawer opens by itself, and when a receipt carries the sale's PIX charge.
#include "core/services/CobrancaPixVenda.h"
#include "core/services/Impressao.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pdv;

namespace {

// The charge's amount field holds 13 characters: "9999999999.99".
constexpr Cents kMaximoPix = 999'999'999'999;

QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

} // namespace

TEST(Gaveta, OpensByItselfOnlyWhenSwitchedOnWithAPrinterAndCashInTheSale)
{
    PrinterConfig ligada;
    ligada.printerName = s(u"termica");
    ligada.openDrawerOnCash = true;
    PrinterConfig desligada = ligada;
    desligada.openDrawerOnCash = false;
    PrinterConfig semImpressora = ligada;
    semImpressora.printerName.clear();
    const std::vector<PagamentoInput> dinheiroEPix{{s(u"pix"), 500}, {s(u"dinheiro"), 500}};
    const std::vector<PagamentoInput> soPix{{s(u"pix"), 1000}};
    const std::vector<PagamentoInput> cartoes{{s(u"cartao_debito"), 500}, {s(u"cartao_credito"), 500}};

    EXPECT_TRUE(abreGavetaAposVenda(ligada, dinheiroEPix));
    EXPECT_FALSE(abreGavetaAposVenda(ligada, soPix));
    EXPECT_FALSE(abreGavetaAposVenda(ligada, cartoes));
    EXPECT_FALSE(abreGavetaAposVenda(desligada, dinheiroEPix));
    EXPECT_FALSE(abreGavetaAposVenda(semImpressora, dinheiroEPix));
    EXPECT_TRUE(abreGavetaAposMovimento(ligada));
    EXPECT_FALSE(abreGavetaAposMovimento(desligada));
    EXPECT_FALSE(abreGavetaAposMovimento(semImpressora));
}

TEST(QrPixNoCupom, TheReceiptCarriesThePixPartOfTheSaleWhenAskedAndTheKeyReads)
{
    LojaConfig loja;
    loja.nome = s(u"Orvalina");
    loja.chavePix = s(u"11.222.333/0001-81");
    loja.cidadePix = s(u"Recife");
    PrinterConfig config;
    config.printPixQr = true;
    CupomData venda;
    venda.venda.id = 12;
    venda.pagamentos = {{s(u"dinheiro"), 300}, {s(u"pix"), 700}};

    CupomData d = venda;
    anexarQrPix(d, loja, config);
    EXPECT_EQ(d.qrPix, montarBrCode({*recebedorPix(loja), 700, s(u"PDV12")}));
    EXPECT_EQ(brCodeVenda(loja, 700, 12), d.qrPix); // what the payment step showed for it

    const auto semQr = [&](const LojaConfig &l, const PrinterConfig &c, std::vector<CupomPagamento> pagamentos) {
        CupomData outro = venda;
        outro.pagamentos = std::move(pagamentos);
        anexarQrPix(outro, l, c);
        return outro.qrPix.isEmpty();
    };
    EXPECT_TRUE(semQr(loja, PrinterConfig{}, venda.pagamentos)); // the switch off
    EXPECT_TRUE(semQr(loja, config, {{s(u"dinheiro"), 1000}}));  // no PIX part
    EXPECT_TRUE(semQr(LojaConfig{}, config, venda.pagamentos));  // no key
    LojaConfig semCidade = loja;
    semCidade.cidadePix.clear();
    EXPECT_TRUE(semQr(semCidade, config, venda.pagamentos)); // a receiver that does not read

    // Stored PIX payments that sum past 64 bits, or past what the charge's amount holds.
    const qint64 maior = std::numeric_limits<qint64>::max();
    EXPECT_TRUE(semQr(loja, config, {{s(u"pix"), maior}, {s(u"pix"), maior}}));
    EXPECT_TRUE(semQr(loja, config, {{s(u"pix"), kMaximoPix}, {s(u"pix"), 1}}));
    EXPECT_FALSE(semQr(loja, config, {{s(u"pix"), kMaximoPix - 1}, {s(u"pix"), 1}}));
}
