// A receipt that did not print can be printed again at a real CUPS raw queue, with the
// copies the settings asked for, until the next sale is recorded.
#include "RawPrinterQueue.h"
#include "VendaFixture.h"

#include "core/printing/CupomLayout.h"
#include "core/services/LoadCupomData.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

namespace pdv::test {
namespace {

class Reimpressao : public VendaFixture {
protected:
    void usar(const QString &impressora)
    {
        PrinterConfig config;
        config.printerName = impressora;
        config.autoPrint = true;
        config.printStoreCopy = true;
        config.storeCopyMode = ModoViaLoja::simples;
        ctx().printerConfig.set(config);
    }
    Aviso vender()
    {
        escanear(*anel.codigo_barras, 1);
        m_janela.key(Qt::Key_F12);
        EXPECT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
        m_janela.key(Qt::Key_F4);
        m_janela.key(Qt::Key_F10);
        return esperarAviso();
    }
    bool ofertaVisivel() { return m_janela.find(s(u"vendaReimprimir")) != nullptr; }

    RawPrinterQueue m_fila;
};

TEST_F(Reimpressao, AFailedReceiptPrintsAgainWithItsCopiesUntilTheNextSale)
{
    ASSERT_FALSE(m_fila.name().isEmpty()) << m_fila.error().toStdString();
    abrirTela();
    EXPECT_FALSE(ofertaVisivel());
    usar(s(u"impressora_que_sumiu"));
    const Aviso fechamento = vender();
    EXPECT_TRUE(fechamento.mensagem.startsWith(s(u"Venda #1 registrada com sucesso.\n\nA impressão do comprovante "
                                                 u"falhou: ")))
        << fechamento;
    dispensarAviso();
    EXPECT_TRUE(ofertaVisivel());
    EXPECT_EQ(m_janela.find<QPushButton>(s(u"vendaReimprimir"))->text(), s(u"Reimprimir último comprovante"));

    // The printer is put right in the settings; Ctrl+P prints both copies of sale 1.
    usar(m_fila.name());
    EXPECT_EQ(m_janela.focusName(), s(u"vendaBusca"));
    m_janela.key(Qt::Key_P, Qt::ControlModifier);
    const auto jobs = m_fila.waitForJobs(2);
    EXPECT_EQ(esperarAviso(), (Aviso{s(u"Impressão"), s(u"Comprovante da venda #1 reimpresso.")}));
    dispensarAviso();
    ASSERT_EQ(jobs.size(), 2u);
    const LojaConfig loja = ctx().lojaConfig.value();
    EXPECT_EQ(jobs[0], buildCupomBytes(loadCupomData(1, loja), 48, ViaCupom::Cliente));
    EXPECT_EQ(jobs[1], buildCupomBytes(loadCupomData(1, loja), 48, ViaCupom::Loja, true));
    EXPECT_FALSE(ofertaVisivel());

    // Failed again, the offer stays only until the next sale is recorded.
    usar(s(u"impressora_que_sumiu"));
    vender();
    dispensarAviso();
    EXPECT_TRUE(ofertaVisivel());
    usar(QString()); // the next sale prints nothing: no printer chosen
    vender();
    dispensarAviso();
    EXPECT_FALSE(ofertaVisivel());
    m_janela.key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(m_janela.dialogs().isOpen());
    EXPECT_EQ(m_fila.waitForJobs(3, 1000).size(), 2u);
}

// A printer switched off: its queue takes the receipt and keeps it. The sale is recorded
// and the cart emptied at once; a few seconds later the closing message says the printer
// did not answer. "Reimprimir" takes the queued copies out and sends them again with the
// settings of now (the printer put right); "Cancelar impressão" takes them out, so they do
// not print minutes later, and leaves the reprint offered.
TEST_F(Reimpressao, APrinterThatDoesNotAnswerIsSaidAndItsReceiptSentAgainOrTakenOut)
{
    ASSERT_FALSE(m_fila.name().isEmpty()) << m_fila.error().toStdString();
    RawPrinterQueue desligada(RawPrinterQueue::Device::Silent);
    ASSERT_FALSE(desligada.name().isEmpty()) << desligada.error().toStdString();
    const auto naFila = [&] {
        return runCupsTool(s(u"lpstat"), {s(u"-o"), desligada.name()}).value_or(s(u"(lpstat falhou)")).trimmed();
    };
    const QString semResposta =
        s(u"Venda #%1 registrada com sucesso.\n\nA impressora não respondeu: o cupom ficou na fila.");
    abrirTela();

    usar(desligada.name());
    EXPECT_EQ(vender(), (Aviso{s(u"Venda concluída"), semResposta.arg(1)}));
    EXPECT_EQ(vendas(), 1);
    EXPECT_TRUE(ctx().carrinho.vazio());
    EXPECT_EQ(m_janela.child<QPushButton>(s(u"dialogConfirm"))->text(), s(u"Reimprimir"));
    EXPECT_EQ(m_janela.child<QPushButton>(s(u"dialogCancel"))->text(), s(u"Cancelar impressão"));
    EXPECT_NE(naFila(), QString());
    usar(m_fila.name());
    m_janela.click(s(u"dialogConfirm"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_janela.dialogs().message() == s(u"Venda #1 registrada com sucesso."); }, 20000))
        << m_janela.dialogs().message().toStdString();
    EXPECT_EQ(m_fila.waitForJobs(2).size(), 2u);
    EXPECT_EQ(naFila(), QString());
    dispensarAviso();
    EXPECT_FALSE(ofertaVisivel());

    usar(desligada.name());
    EXPECT_EQ(vender(), (Aviso{s(u"Venda concluída"), semResposta.arg(2)}));
    m_janela.click(s(u"dialogCancel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ofertaVisivel(); }, 20000));
    EXPECT_EQ(naFila(), QString());
    EXPECT_FALSE(m_janela.dialogs().isOpen());
    EXPECT_FALSE(tela().venda().pagamento().processando());
    EXPECT_EQ(m_fila.waitForJobs(3, 500).size(), 2u);
}

} // namespace
} // namespace pdv::test
