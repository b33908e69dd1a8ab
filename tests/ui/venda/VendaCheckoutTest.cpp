// Recording a sale through the screen: the cart's reductions, the payment, the rows in the
// database and the receipt at a real CUPS raw queue.
#include "AppHarness.h"
#include "EscPosText.h"
#include "RawPrinterQueue.h"
#include "VendaFixture.h"

#include "core/printing/CupomLayout.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/LoadCupomData.h"
#include "core/text/MoneyText.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace pdv::test {
namespace {

// Records sales through the sale screen and follows each one to its rows in the database and to
// the bytes that reach a printer queue. The usual path is to open the screen, choose a printer,
// scan, open the payment step, pick a method and confirm with F10. Recording and printing end
// after that key, so tests wait for the closing message or for the jobs before they compare.
// Expected receipts are built from the recorded sale with the program's own layout code, and some
// are also rendered to text to check what they say. Failures get the same treatment: a missing
// printer must not lose the sale, and a locked database must not lose what was typed.
void usarImpressora(ui::AppContext &ctx, const QString &nome)
{
    PrinterConfig config;
    config.printerName = nome;
    ctx.printerConfig.set(config);
}

// Reads the sale back from the database, so it works once the sale is recorded. It is the single
// unnamed copy, as printed when no store copy is asked for.
QByteArray cupomEsperado(qint64 vendaId, const LojaConfig &loja)
{
    return buildCupomBytes(loadCupomData(vendaId, loja), 48, ViaCupom::Nenhuma);
}

// The queue is created anew for each test, and job counts start from nothing.
class VendaCheckoutTest : public VendaFixture {
protected:
    QPushButton *botaoDo(const QString &cartao, const QString &botao)
    {
        // Each cart line has buttons with the same object names, so the line's card is found first
        // and the button inside it. The card must exist; a missing button comes back as null and
        // is caught by clicar.
        return m_janela.child<QWidget>(cartao)->findChild<QPushButton *>(botao);
    }
    void clicar(QPushButton *b)
    {
        // A click on a disabled button would be ignored and the test would fail much later, so it
        // is refused here.
        ASSERT_TRUE(b && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void digitarEm(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        // Selecting everything makes the typed text replace the old one. Real keys are sent so
        // that the field reacts as it does to a cashier.
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }

    RawPrinterQueue m_fila;
};

// The cart of the worked example: A at 10,00 × 3 with its fixed price of 7,90 and 10 %
// off the line, B at 25,00 with 5,00 off, the 10 % reward redeemed, 5 % seasonal, 40,00 cash.
TEST_F(VendaCheckoutTest, TheWorkedExampleComesOutExactlyOnScreenInTheDatabaseAndOnTheReceipt)
{
    // An empty name means that the queue could not be set up; error() says why.
    ASSERT_FALSE(m_fila.name().isEmpty()) << m_fila.error().toStdString();
    qint64 cliente = 0;
    // cliente is filled in by this lambda and compared with the sale's row near the end.
    abrirTela(true, [&] {
        PromocaoInput fixo;
        fixo.produto_id = anel.id;
        fixo.tipo = TipoPromocao::precoFixo;
        fixo.valor_cents = 790;
        PromocaoRepository().create(fixo);
        // A plan whose reward is earned from the first purchase on.
        sql(s(u"UPDATE fidelidade_config SET ativo = 1, tipo = 'compras', meta = 0, premio_tipo = 'percentual', "
              u"premio_valor = 10 WHERE id = 1"));
        cliente = criarCliente(s(u"Ana Souza"));
    });
    usarImpressora(ctx(), m_fila.name());
    const QString a = QStringLiteral("item-%1").arg(anel.id);
    const QString b = QStringLiteral("item-%1").arg(brinco.id);

    escanear(*anel.codigo_barras, 1);
    // One unit from the scan and two clicks make the three of the example.
    clicar(botaoDo(a, s(u"itemMais")));
    clicar(botaoDo(a, s(u"itemMais")));
    // The promotion reaches the line some time after the scan, and the figures below depend on it.
    // The amount is compared with a no-break space after R$, as the screen writes it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return texto(s(u"resumoDesconto")) != s(u"- R$\u00a00,00"); }, 15000));
    auto *badge = m_janela.child<QWidget>(a)->findChild<QLabel *>(s(u"itemPromocao"));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), s(u"% Por R$\u00a07,90"));
    // The mode is switched before typing, or the 10 would be taken as R$ 10,00 and not as 10 %.
    // B's field below stays in its first mode, an amount.
    clicar(botaoDo(a, s(u"itemModoPercentual")));
    digitarEm(m_janela.child<QWidget>(a)->findChild<QLineEdit *>(s(u"itemDesconto")), s(u"10"));
    // The cursor is still in the discount field, and the scanner's keys would end up there.
    m_janela.trigger(s(u"acao-venda-buscar"));
    // The 2 is not a quantity: one unit of B goes in, as the subtotal of 55,00 (30,00 + 25,00)
    // shows.
    escanear(*brinco.codigo_barras, 2);
    digitarEm(m_janela.child<QWidget>(b)->findChild<QLineEdit *>(s(u"itemDesconto")), s(u"5,00"));
    // 3 × 7,90 = 23,70, less 10 % (2,37) = 21,33. The gross below ignores the promotion: 3 ×
    // 10,00.
    EXPECT_EQ(m_janela.child<QWidget>(a)->findChild<QLabel *>(s(u"itemLiquido"))->text(), s(u"R$\u00a021,33"));
    EXPECT_EQ(m_janela.child<QWidget>(a)->findChild<QLabel *>(s(u"itemBruto"))->text(), s(u"R$\u00a030,00"));

    m_janela.trigger(s(u"acao-venda-cliente"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"Ana"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.find(s(u"vendaClientes")) != nullptr; }, 15000));
    m_janela.key(Qt::Key_Return);
    EXPECT_EQ(texto(s(u"vendaClienteNome")), s(u"Ana Souza"));
    EXPECT_EQ(m_janela.focusName(), s(u"vendaBusca"));
    ASSERT_NE(m_janela.waitFor(s(u"fidelidadeResgatar")), nullptr);
    m_janela.click(s(u"fidelidadeResgatar"));
    // 10 % of what the lines leave: 21,33 + 20,00 = 41,33, so 4,133, rounded to 4,13.
    EXPECT_EQ(texto(s(u"fidelidadeAplicado")), s(u"Prêmio aplicado (- R$\u00a04,13)"));

    // The seasonal discount keeps the redemption; a quantity change cancels it.
    m_janela.click(s(u"sazonalPercentual"));
    m_janela.type(s(u"sazonal"), s(u"5"));
    EXPECT_TRUE(tela().venda().resgate().ativo());
    clicar(botaoDo(b, s(u"itemMais")));
    EXPECT_FALSE(tela().venda().resgate().ativo());
    // Going back to the old quantity does not bring the redemption back; it has to be asked for
    // again, as is done next.
    clicar(botaoDo(b, s(u"itemMenos")));
    EXPECT_FALSE(tela().venda().resgate().ativo());
    m_janela.click(s(u"fidelidadeResgatar"));

    EXPECT_EQ(texto(s(u"resumoSubtotal")), s(u"R$\u00a055,00"));
    // Promotion 6,30, 10 % of A 2,37 and 5,00 on B make 13,67.
    EXPECT_EQ(texto(s(u"resumoDesconto")), s(u"- R$\u00a013,67"));
    EXPECT_EQ(texto(s(u"resumoPremio")), s(u"- R$\u00a04,13"));
    // The seasonal 5 % comes after the reward: 41,33 - 4,13 = 37,20, and 5 % of that is 1,86.
    EXPECT_EQ(texto(s(u"resumoSazonal")), s(u"- R$\u00a01,86"));
    // 37,20 - 1,86 = 35,34; the payment step has to show this same total.
    EXPECT_EQ(texto(s(u"resumoTotal")), s(u"R$\u00a035,34"));

    m_janela.trigger(s(u"acao-venda-pagar"));
    ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
    EXPECT_EQ(texto(s(u"pagamentoTotal")), s(u"R$\u00a035,34"));
    EXPECT_EQ(texto(s(u"pagamentoSazonal")), s(u"Desconto sazonal aplicado: - R$\u00a01,86"));
    EXPECT_EQ(texto(s(u"pagamentoPremio")), s(u"Prêmio de fidelidade aplicado: - R$\u00a04,13"));
    m_janela.key(Qt::Key_F1);
    EXPECT_EQ(m_janela.focusName(), s(u"pagamentoRecebido"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"30"));
    // 35,34 - 30,00 = 5,34 still missing, and the sale cannot be confirmed with the button.
    EXPECT_EQ(texto(s(u"pagamentoTroco")), s(u"Valor insuficiente: R$\u00a05,34"));
    EXPECT_FALSE(m_janela.find<QPushButton>(s(u"pagamentoConfirmar"))->isEnabled());
    // Replaces the 30, so the change is 40,00 - 35,34 = 4,66.
    m_janela.type(s(u"pagamentoRecebido"), s(u"40"));
    EXPECT_EQ(texto(s(u"pagamentoTroco")), s(u"Troco: R$\u00a04,66"));
    m_janela.key(Qt::Key_F10);
    m_janela.key(Qt::Key_F10); // a second F10 while the sale is sent records nothing more

    // The closing message comes once the receipt has been sent.
    EXPECT_EQ(esperarAviso(), (Aviso{s(u"Venda concluída"), s(u"Venda #1 registrada com sucesso.")}));
    const auto jobs = m_fila.waitForJobs(1);
    dispensarAviso();
    EXPECT_EQ(m_janela.focusName(), s(u"vendaBusca"));
    EXPECT_EQ(vendas(), 1);
    // Amounts are stored in cents. desconto_total adds up all the reductions, 1367 + 413 + 186 =
    // 1966, and 5500 - 1966 = 3534.
    EXPECT_EQ(*test::texto(s(u"SELECT subtotal || '|' || desconto_total || '|' || total_final || '|' || "
                             u"valor_recebido || '|' || cliente_id || '|' || operador FROM vendas")),
              QStringLiteral("5500|1966|3534|4000|%1|Maria").arg(cliente));
    // A's 867 is the promotion's 630 plus the 237 of the 10 %, and 3000 - 867 = 2133. The reward
    // and the seasonal discount are not spread over the lines.
    EXPECT_EQ(*test::texto(s(u"SELECT group_concat(desconto_item || ':' || subtotal, ',') FROM itens_venda")),
              s(u"867:2133,500:2000"));
    EXPECT_EQ(numero(s(u"SELECT desconto_aplicado FROM fidelidade_resgates")), 413);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], cupomEsperado(1, ctx().lojaConfig.value()));
    // The byte comparison relies on the same layout code as the program; the rendered text checks
    // independently that the cash and the change are on the paper. The pattern takes any number of
    // padding spaces.
    const QString impresso = renderEscPos(jobs[0], 48);
    EXPECT_TRUE(impresso.contains(QRegularExpression(s(u"Dinheiro recebido +R\\$ 40,00")))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QRegularExpression(s(u"Troco +R\\$ 4,66")))) << impresso.toStdString();

    // Ready for the next sale: empty cart, seasonal text gone (its mode stays), customer kept.
    EXPECT_TRUE(tela().venda().carrinho().vazio());
    EXPECT_EQ(tela().venda().textoSazonal(), QString());
    // The next seasonal discount typed will still be read as a percentage.
    EXPECT_EQ(tela().venda().modoSazonal(), DescontoModo::percentual);
    EXPECT_EQ(texto(s(u"vendaClienteNome")), s(u"Ana Souza"));
    EXPECT_FALSE(tela().venda().resgate().ativo());
}

TEST_F(VendaCheckoutTest, APrinterFailureStillEmptiesTheCartAndSaysSoInTheClosingMessage)
{
    abrirTela();
    // No queue has this name, so printing fails after the sale has been recorded.
    usarImpressora(ctx(), s(u"impressora_que_sumiu"));
    escanear(*anel.codigo_barras, 1);
    m_janela.trigger(s(u"acao-venda-pagar"));
    ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
    m_janela.key(Qt::Key_F4);
    m_janela.key(Qt::Key_F10);
    // The message keeps both facts: the sale went in under its number, and the reason the receipt
    // did not print.
    EXPECT_EQ(esperarAviso(),
              (Aviso{s(u"Venda concluída"), s(u"Venda #1 registrada com sucesso.\n\nA impressão do comprovante falhou: "
                                              u"Impressora \"impressora_que_sumiu\" não encontrada.")}));
    dispensarAviso();
    EXPECT_TRUE(tela().venda().carrinho().vazio());
    EXPECT_EQ(*test::texto(s(u"SELECT forma_pagamento FROM pagamentos_venda")), s(u"pix"));
    EXPECT_EQ(numero(s(u"SELECT COUNT(*) FROM movimentos_caixa")), 0); // no cash in it
}

// The printer settings decide the copies: asked for (and refused, then accepted) when
// automatic printing is off; both copies, the store's in its simple form, when it is on.
TEST_F(VendaCheckoutTest, ThePrinterSettingsDecideWhichCopiesArePrinted)
{
    ASSERT_FALSE(m_fila.name().isEmpty()) << m_fila.error().toStdString();
    abrirTela();
    struct Caso {
        bool autoPrint;
        bool viaLoja;
        bool respostaPergunta;
    };
    // The three sales give 0, 1 and 2 jobs: refused when asked, accepted when asked, and both
    // copies automatically. The last answer is false, yet the copies print, since that sale does
    // not depend on it.
    const Caso casos[] = {{false, false, false}, {false, false, true}, {true, true, false}};
    qint64 n = 0;
    for (const Caso &c : casos) {
        PrinterConfig config;
        config.printerName = m_fila.name();
        config.autoPrint = c.autoPrint;
        config.printStoreCopy = c.viaLoja;
        config.storeCopyMode = ModoViaLoja::simples;
        ctx().printerConfig.set(config);
        // Set before the sale, as the question about printing comes up while it is being closed.
        m_janela.dialogs().setAutoAnswer(c.respostaPergunta);
        m_janela.trigger(s(u"acao-venda-buscar"));
        escanear(*anel.codigo_barras, 1);
        m_janela.trigger(s(u"acao-venda-pagar"));
        ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
        m_janela.key(Qt::Key_F4);
        m_janela.key(Qt::Key_F10);
        ++n;
        // The row appears before printing is over. Waiting for processando to end as well keeps
        // the next round from changing the printer settings under this sale.
        ASSERT_TRUE(QTest::qWaitFor([&] { return vendas() == n && !tela().venda().pagamento().processando(); }, 20000));
    }
    // Nothing for the first sale: the first job is the second sale's customer copy.
    const auto jobs = m_fila.waitForJobs(3);
    // Stops here when a job is missing, since the lines below index all three.
    ASSERT_EQ(jobs.size(), 3u);
    const LojaConfig loja = ctx().lojaConfig.value();
    EXPECT_EQ(jobs[0], buildCupomBytes(loadCupomData(2, loja), 48, ViaCupom::Nenhuma));
    EXPECT_EQ(jobs[1], buildCupomBytes(loadCupomData(3, loja), 48, ViaCupom::Cliente));
    // The last argument asks for the store copy's simple form, matching ModoViaLoja::simples
    // above.
    EXPECT_EQ(jobs[2], buildCupomBytes(loadCupomData(3, loja), 48, ViaCupom::Loja, true));
}

// The card's instalments: every choice of the list says what the card charges a month
// (the first one too), the cents over on the first instalment, and the receipt says the
// same under the card's line.
TEST_F(VendaCheckoutTest, EachInstalmentChoiceSaysWhatTheCardChargesAMonthAsTheReceiptDoes)
{
    ASSERT_FALSE(m_fila.name().isEmpty()) << m_fila.error().toStdString();
    abrirTela();
    usarImpressora(ctx(), m_fila.name());
    escanear(*brinco.codigo_barras, 1);
    escanear(*anel.codigo_barras, 2); // R$ 35,00
    m_janela.trigger(s(u"acao-venda-pagar"));
    ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
    // In the payment step F3 picks the credit card and puts the cursor on the instalments.
    m_janela.key(Qt::Key_F3);
    auto *parcelas = m_janela.child<QComboBox>(s(u"pagamentoParcelas"));
    ASSERT_EQ(m_janela.focusName(), s(u"pagamentoParcelas"));
    // The index is the number of instalments less one. For three, 3500 / 3 is 1166 with 2 cents
    // over, so the first is 1168. For twelve, 12 × 291 = 3492 leaves 8, so the first is 299.
    const std::pair<int, QString> itens[] = {
        {0, s(u"1x de %1 (à vista)").arg(formatMoeda(3500))},
        {1, s(u"2x de %1").arg(formatMoeda(1750))},
        {2, s(u"3x: 1x de %1 + 2x de %2").arg(formatMoeda(1168), formatMoeda(1166))},
        {11, s(u"12x: 1x de %1 + 11x de %2").arg(formatMoeda(299), formatMoeda(291))},
    };
    for (const auto &[indice, texto] : itens)
        EXPECT_EQ(parcelas->itemText(indice), texto);
    EXPECT_EQ(parcelas->currentText(), itens[0].second);
    // Typing a digit in the list jumps to the entry that starts with it, here "3x".
    m_janela.key(Qt::Key_3);
    EXPECT_EQ(parcelas->currentText(), itens[2].second);
    m_janela.key(Qt::Key_F10);
    EXPECT_EQ(esperarAviso(), (Aviso{s(u"Venda concluída"), s(u"Venda #1 registrada com sucesso.")}));
    EXPECT_EQ(vendas(), 1);

    const auto jobs = m_fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const QString cupom = renderEscPos(jobs[0], 48);
    // The instalments are indented under the card's line and add up to its amount: 11,68 + 2 ×
    // 11,66 = 35,00.
    EXPECT_TRUE(cupom.contains(s(u"  Cartão Crédito 3x                     R$ 35,00\n"
                                 u"    1x de R$ 11,68\n"
                                 u"    2x de R$ 11,66\n")))
        << cupom.toStdString();
}

// Another program holds the database's write lock for longer than the wait allowed: the
// sale fails with the screen's sentence, the cart and the payment step stay as typed, and
// the retry once the lock is gone records the sale once.
TEST_F(VendaCheckoutTest, ALockedDatabaseKeepsEverythingTypedAndTheRetryRecordsOnce)
{
    abrirTela();
    escanear(*anel.codigo_barras, 1);
    m_janela.trigger(s(u"acao-venda-pagar"));
    ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
    m_janela.key(Qt::Key_F1);
    QTest::keyClicks(QApplication::focusWidget(), s(u"50"));

    // The lock is held by a separate sqlite3 process, as another program would hold it.
    QProcess trava;
    trava.start(s(u"sqlite3"), {m_home.databasePath()});
    ASSERT_TRUE(trava.waitForStarted());
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a write. The SELECT then
    // prints a word that tells the test the lock is held, and the sleep keeps it for eight seconds
    // until COMMIT lets go.
    trava.write("BEGIN IMMEDIATE;\nSELECT 'travado';\n.shell sleep 8\nCOMMIT;\n");
    // With its input ended, sqlite3 exits after COMMIT, which the wait before the retry relies on.
    trava.closeWriteChannel();
    // F10 pressed before the lock is held could record the sale and leave nothing to test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trava.readAllStandardOutput().contains("travado"); }, 10000));

    m_janela.key(Qt::Key_F10);
    // Read right after the key: the button changes before the save has had time to fail.
    EXPECT_EQ(m_janela.find<QPushButton>(s(u"pagamentoConfirmar"))->text(), s(u"Processando…"));
    EXPECT_EQ(esperarAviso(), (Aviso{s(u"Erro na venda"), s(u"Não foi possível concluir a venda.")}));
    dispensarAviso();
    // Cursor, amount, method and cart are all as before the attempt, so the cashier can press F10
    // again without typing.
    EXPECT_EQ(m_janela.focusName(), s(u"pagamentoRecebido"));
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"pagamentoRecebido"))->text(), s(u"50"));
    EXPECT_EQ(tela().venda().pagamento().forma(), s(u"dinheiro"));
    EXPECT_EQ(tela().venda().carrinho().itens().size(), 1u);
    EXPECT_EQ(vendas(), 0);

    // The process has ended, so the lock is gone and the retry does not depend on timing.
    ASSERT_TRUE(trava.waitForFinished(20000));
    m_janela.key(Qt::Key_F10);
    // Still sale 1: the failed attempt used up no number.
    EXPECT_EQ(esperarAviso(), (Aviso{s(u"Venda concluída"), s(u"Venda #1 registrada com sucesso.")}));
    dispensarAviso();
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(numero(s(u"SELECT COUNT(*) FROM itens_venda")), 1);
}

// Keyboard only, as at the counter, in the real window: also run under a real X server.
TEST(VendaKeyboard, ASaleFromSearchAndScannerToTheReceiptWithKeysOnly)
{
    RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    AppHarness app;
    const Produto anel = criarProduto(s(u"Anel Dourado"), 1000, 10, s(u"7890000000011"));
    const Produto prata = criarProduto(s(u"Anel Prata"), 1500, 3, s(u"7890000000028"));
    const Produto antigo = criarProduto(s(u"Anel Antigo"), 900, 10, s(u"7890000000042"));
    // The inactive product shares the word "Anel" with the other two but must not be sold, by
    // search or by scanner.
    sql(s(u"UPDATE produtos SET ativo = 0 WHERE id = ?"), {antigo.id});
    const qint64 cliente = criarCliente(s(u"Ana Souza"));
    CaixaService().abrirCaixa(1, 10000);
    const qint64 maria = AppHarness::addUser(s(u"Maria"), s(u"1234"), true);
    app.start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
    // Sign in by keys too: the PIN field takes the cursor once the user is chosen.
    ASSERT_NE(app.waitFor(QStringLiteral("usuario-%1").arg(maria)), nullptr);
    app.click(QStringLiteral("usuario-%1").arg(maria));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == s(u"loginPin"); }, 5000));
    QTest::keyClicks(QApplication::focusWidget(), s(u"1234"));
    app.key(Qt::Key_Return);
    usarImpressora(app.ctx(), fila.name());
    ASSERT_NE(app.waitFor(s(u"telaVenda")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == s(u"vendaBusca"); }, 5000))
        << app.focusName().toStdString();
    auto *tela = app.find<ui::TelaVenda>(s(u"telaVenda"));
    // tela is captured by reference, so after it is pointed at a new screen below, the count
    // follows that one.
    const auto linhas = [&] { return tela->venda().carrinho().itens().size(); };

    // Type-ahead, arrows, Enter.
    QTest::keyClicks(QApplication::focusWidget(), s(u"An"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"vendaResultados")) != nullptr; }, 15000));
    app.key(Qt::Key_Down);
    // Two Downs and Enter choose Anel Prata, the product checked below.
    app.key(Qt::Key_Down);
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhas() == 1; }, 15000));
    EXPECT_EQ(tela->venda().carrinho().itens()[0].produto.id, prata.id);

    // The scanner: an active product's code goes in; an inactive one's stays in the field.
    QTest::keyClicks(QApplication::focusWidget(), *anel.codigo_barras);
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhas() == 2; }, 15000));
    QTest::keyClicks(QApplication::focusWidget(), *antigo.codigo_barras);
    app.key(Qt::Key_Return);
    // Nothing is expected to happen, so there is no event to wait for: a fixed pause gives a wrong
    // line time to appear.
    QTest::qWait(300);
    EXPECT_EQ(linhas(), 2u);
    EXPECT_EQ(app.find<QLineEdit>(s(u"vendaBusca"))->text(), *antigo.codigo_barras);
    // Clears the rejected code, which would otherwise remain in the search field.
    app.key(Qt::Key_A, Qt::ControlModifier);
    app.key(Qt::Key_Backspace);

    // Another screen: the sale's keys are not there; back, the cart is.
    app.key(Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(app.ctx().router.currentPath(), s(u"/produtos"));
    // F12 opens the payment on the sale screen; on the products screen it must do nothing.
    app.key(Qt::Key_F12);
    QTest::qWait(200);
    EXPECT_EQ(app.find(s(u"painelPagamento")), nullptr);
    app.key(Qt::Key_1, Qt::ControlModifier);
    ASSERT_NE(app.waitFor(s(u"telaVenda")), nullptr);
    // The screen is looked up again, since the pointer taken before leaving may no longer be
    // valid.
    tela = app.find<ui::TelaVenda>(s(u"telaVenda"));
    EXPECT_EQ(linhas(), 2u);

    // Outside the payment step F3 goes to the customer search; inside it, the same key picks the
    // card.
    app.key(Qt::Key_F3);
    EXPECT_EQ(app.focusName(), s(u"vendaClienteBusca"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"Ana"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"vendaClientes")) != nullptr; }, 15000));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(tela->venda().cliente().has_value());
    EXPECT_EQ(app.focusName(), s(u"vendaBusca"));

    app.key(Qt::Key_F12);
    ASSERT_NE(app.waitFor(s(u"painelPagamento")), nullptr);
    app.key(Qt::Key_F1);
    EXPECT_EQ(app.focusName(), s(u"pagamentoRecebido"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"20"));
    app.key(Qt::Key_F10);
    // 15,00 + 10,00 = 25,00, so 20 is too little. F10 explains the refusal in a dialog, and
    // closing it returns to the amount.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 5000));
    EXPECT_EQ(app.ctx().dialogs()->title(), s(u"Pagamento em dinheiro"));
    EXPECT_EQ(app.ctx().dialogs()->message(),
              s(u"O valor recebido (R$\u00a020,00) é menor que o total (R$\u00a025,00)."));
    app.key(Qt::Key_Return);
    EXPECT_EQ(app.focusName(), s(u"pagamentoRecebido"));
    // Without selecting the old text first, the 30 would be added to the 20 already there.
    app.key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), s(u"30"));
    app.key(Qt::Key_F10);

    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 20000));
    // The jobs are collected while the closing message is still open, and compared at the end.
    const auto jobs = fila.waitForJobs(1);
    EXPECT_EQ(app.ctx().dialogs()->message(), s(u"Venda #1 registrada com sucesso."));
    app.key(Qt::Key_Return);
    EXPECT_EQ(app.focusName(), s(u"vendaBusca"));

    EXPECT_EQ(*texto(s(u"SELECT total_final || '|' || valor_recebido || '|' || cliente_id FROM vendas")),
              QStringLiteral("2500|3000|%1").arg(cliente));
    EXPECT_EQ(numero(s(u"SELECT COUNT(*) FROM itens_venda")), 2);
    // The payment and the cash movement hold the sale's 2500, not the 3000 handed over: the 500 of
    // change does not stay in the drawer.
    EXPECT_EQ(*texto(s(u"SELECT forma_pagamento || '|' || valor FROM pagamentos_venda")), s(u"dinheiro|2500"));
    EXPECT_EQ(numero(s(u"SELECT valor FROM movimentos_caixa WHERE tipo = 'venda'")), 2500);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], cupomEsperado(1, app.ctx().lojaConfig.value()));
}

} // namespace
} // namespace pdv::test
