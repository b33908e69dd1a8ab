// PIX with a QR code in the payment step (read back from the screen with a QR decoder),
// the PIX QR code on the receipt and the drawer's pulse at a real CUPS raw queue.
#include "RawPrinterQueue.h"
#include "VendaFixture.h"

#include "core/domain/PixBrCode.h"
#include "core/printing/CupomLayout.h"
#include "core/printing/EscPosBuilder.h"
#include "core/services/LoadCupomData.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace pdv::test {
namespace {

LojaConfig lojaComPix()
{
    LojaConfig loja;
    loja.nome = s(u"Orvalina da Ana");
    loja.chavePix = s(u"+55 11 91234-5678");
    loja.cidadePix = s(u"São Paulo");
    return loja;
}

QString brCodeEsperado(Cents valor, qint64 venda)
{
    return montarBrCode({*recebedorPix(lojaComPix()), valor, txidVenda(venda)});
}

class VendaPixTest : public VendaFixture {
protected:
    void pagarCom(const QString &codigo, Qt::Key tecla)
    {
        escanear(codigo, 1);
        m_janela.trigger(s(u"acao-venda-pagar"));
        ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
        m_janela.key(tecla);
    }
    QString copiaECola()
    {
        auto *campo = m_janela.find<QLineEdit>(s(u"pixCopiaECola"));
        return campo ? campo->text() : QString();
    }
    // What a phone's camera reads from the QR code on screen.
    QString lerQrDaTela()
    {
        auto *qr = m_janela.find<QLabel>(s(u"pixQr"));
        if (!qr)
            return s(u"(sem QR)");
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(s(u"qr.png"));
        EXPECT_TRUE(qr->grab().save(arquivo));
        QProcess zbar;
        zbar.start(s(u"zbarimg"), {s(u"--raw"), s(u"-q"), arquivo});
        EXPECT_TRUE(zbar.waitForFinished(30000));
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }
};

TEST_F(VendaPixTest, ThePaymentStepShowsAQrCodeThatReadsBackAsTheCharge)
{
    if (QStandardPaths::findExecutable(s(u"zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) não instalado: o QR code não pode ser lido de volta.";
    ctx().lojaConfig.set(lojaComPix());
    abrirTela();
    escanear(*anel.codigo_barras, 1);
    escanear(*brinco.codigo_barras, 2);
    m_janela.trigger(s(u"acao-venda-pagar"));
    ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
    EXPECT_EQ(m_janela.find<QWidget>(s(u"painelPix")), nullptr); // no method chosen yet
    m_janela.key(Qt::Key_F1);
    EXPECT_EQ(m_janela.find<QWidget>(s(u"painelPix")), nullptr); // cash

    // Single PIX: the whole 35,00, the next sale's number as the transaction id.
    m_janela.key(Qt::Key_F4);
    ASSERT_NE(m_janela.find<QWidget>(s(u"painelPix")), nullptr);
    EXPECT_EQ(copiaECola(), brCodeEsperado(3500, 1));
    EXPECT_EQ(lerQrDaTela(), brCodeEsperado(3500, 1));
    m_janela.click(s(u"pixCopiar"));
    EXPECT_EQ(QApplication::clipboard()->text(), brCodeEsperado(3500, 1));

    // Split: the QR code follows the PIX entries as they are typed.
    m_janela.key(Qt::Key_F9);
    EXPECT_EQ(m_janela.find<QWidget>(s(u"painelPix")), nullptr);
    m_janela.key(Qt::Key_F4);
    QTest::keyClicks(QApplication::focusWidget(), s(u"12,5"));
    EXPECT_EQ(lerQrDaTela(), brCodeEsperado(1250, 1));

    // A key that does not read says why instead of showing a code.
    m_janela.key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.find<QWidget>(s(u"painelPagamento")) == nullptr; }, 5000));
    LojaConfig errada = lojaComPix();
    errada.chavePix = s(u"123.456.789-00");
    ctx().lojaConfig.set(errada);
    m_janela.trigger(s(u"acao-venda-pagar"));
    ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
    m_janela.key(Qt::Key_F4);
    EXPECT_EQ(m_janela.find<QWidget>(s(u"pixQr")), nullptr);
    EXPECT_EQ(texto(s(u"pixAviso")), s(u"CPF da chave PIX inválido. Para telefone, comece com +55. Corrija em "
                                       u"Configurações > Dados da loja."));
}

// With every switch on: the PIX sale's receipt carries the charge shown on screen and
// opens no drawer; the cash sale pulses the drawer as a job of its own, before its receipt.
TEST_F(VendaPixTest, TheDrawerOpensAfterACashSaleOnlyAndThePixReceiptCarriesTheQrCode)
{
    RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    ctx().lojaConfig.set(lojaComPix());
    PrinterConfig config;
    config.printerName = fila.name();
    config.openDrawerOnCash = true;
    config.printPixQr = true;
    ctx().printerConfig.set(config);
    m_janela.dialogs().setAutoAnswer(true);
    abrirTela();

    pagarCom(*anel.codigo_barras, Qt::Key_F4);
    const QString mostrado = copiaECola();
    EXPECT_EQ(mostrado, brCodeEsperado(1000, 1));
    m_janela.key(Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vendas() == 1 && !tela().venda().pagamento().processando(); }, 20000));

    pagarCom(*anel.codigo_barras, Qt::Key_F1);
    QTest::keyClicks(QApplication::focusWidget(), s(u"20"));
    m_janela.key(Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vendas() == 2 && !tela().venda().pagamento().processando(); }, 20000));

    const auto jobs = fila.waitForJobs(3);
    ASSERT_EQ(jobs.size(), 3u);
    CupomData pix = loadCupomData(1, ctx().lojaConfig.value());
    pix.qrPix = mostrado;
    EXPECT_EQ(jobs[0], buildCupomBytes(pix, 48, ViaCupom::Nenhuma));
    EXPECT_EQ(jobs[1], QByteArray("\x1bp\x00\x19\xfa", 5));
    EXPECT_EQ(jobs[2], buildCupomBytes(loadCupomData(2, ctx().lojaConfig.value()), 48, ViaCupom::Nenhuma));
}

// "3*código" at the scanner, through the real search field: as Enter for the code alone,
// that many times; a quantity that does not read is refused and its text stays.
class VendaQuantidadeKeyboard : public VendaFixture {};

TEST_F(VendaQuantidadeKeyboard, QuantityTimesCodeAddsThatManyUnitsOrRefusesWithTheTextKept)
{
    abrirTela();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.focusName() == s(u"vendaBusca"); }, 5000));
    const QString zero = s(u"A quantidade deve ser maior que zero.");
    const QString invalida = s(u"Quantidade inválida: use um número inteiro, como em 3*código.");
    struct Caso {
        QString digitado;
        QString recusa; // the alert, when refused
        qint64 produto; // the line that grows, when added
        qint64 quantidadeDepois;
    };
    const Caso casos[] = {
        {s(u"3*") + *anel.codigo_barras, {}, anel.id, 3},
        {s(u"2x") + *brinco.codigo_barras, {}, brinco.id, 2},
        {s(u"2*") + anelPrata.sku, {}, anelPrata.id, 2}, // the SKU
        {s(u"4*prata"), {}, anelPrata.id, 6},            // the first match
        {s(u" 1 * ") + *anel.codigo_barras, {}, anel.id, 4},
        {s(u"0*") + *anel.codigo_barras, zero, 0, 0},
        {s(u"-2*") + *anel.codigo_barras, zero, 0, 0},
        {s(u"2.5*") + *anel.codigo_barras, invalida, 0, 0},
        {s(u"5*") + *inativo.codigo_barras, {}, 0, 0}, // not found: nothing, no message
        {s(u"anel*dourado"), {}, 0, 0},                // merely contains "*": searched as typed
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        const auto antes = tela().venda().carrinho().itens();
        QTest::keyClicks(QApplication::focusWidget(), c.digitado);
        m_janela.key(Qt::Key_Return);
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(esperarAviso(), (Aviso{s(u"Quantidade"), c.recusa}));
            dispensarAviso();
        } else if (c.produto) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    for (const auto &item : tela().venda().carrinho().itens()) {
                        if (item.produto.id == c.produto)
                            return item.quantidade == c.quantidadeDepois;
                    }
                    return false;
                },
                15000));
            EXPECT_EQ(m_janela.find<QLineEdit>(s(u"vendaBusca"))->text(), QString());
            continue;
        } else {
            QTest::qWait(400);
            EXPECT_FALSE(m_janela.dialogs().isOpen());
        }
        // Refused or not found: nothing added, the text stays and so does the cursor.
        EXPECT_EQ(tela().venda().carrinho().itens().size(), antes.size());
        EXPECT_EQ(m_janela.find<QLineEdit>(s(u"vendaBusca"))->text(), c.digitado);
        EXPECT_EQ(m_janela.focusName(), s(u"vendaBusca"));
        m_janela.key(Qt::Key_A, Qt::ControlModifier);
        m_janela.key(Qt::Key_Backspace);
    }
}

} // namespace
} // namespace pdv::test
