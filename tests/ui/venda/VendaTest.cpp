// The sale screen rung up as at the counter, over a fresh data folder.
#include "VendaFixture.h"

#include "core/repositories/PromocaoRepository.h"
#include "core/services/CaixaService.h"
#include "ui/screens/venda/BuscaProdutos.h"
#include "ui/screens/venda/ResultadosProdutoModel.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <atomic>
#include <semaphore>

namespace pdv::test {
namespace {

// Drives the sale object directly, with no screen and no database. The flag and the reward are
// read after a first link, after a finished sale, after a confirmation, after linking the same
// customer again and after a sale that lets her go.
TEST(VendaEmAndamento, ACustomerKeptFromThePreviousSaleIsFlaggedAndHerRewardWaitsForHerConfirmation)
{
    Carrinho carrinho;
    ui::VendaEmAndamento venda(carrinho);
    FidelidadeConfig plano;
    plano.ativo = true;
    venda.setPlano(plano);
    Cliente fernanda;
    fernanda.id = 7;
    fernanda.nome = s(u"Fernanda");
    // Progress is handed in from outside, tied to a customer id. The helper repeats the same
    // eligible progress, 10 of 10, so it can be given again after a sale has been cleared.
    const auto elegivel = [&] { venda.setProgresso(fernanda.id, ProgressoFidelidade{10, 10, true, 0}); };
    venda.vincularCliente(fernanda);
    elegivel();
    EXPECT_FALSE(venda.clienteDaVendaAnterior());
    EXPECT_TRUE(venda.premioDisponivel());

    venda.limparAposVenda();
    // The same eligible progress is given again, so the refusal checked below comes from the
    // missing confirmation and not from missing progress.
    elegivel();
    EXPECT_TRUE(venda.clienteDaVendaAnterior());
    EXPECT_FALSE(venda.premioDisponivel());
    // No new progress is given after this call. The reward becomes available from what the sale
    // already held while it waited.
    venda.confirmarCliente();
    EXPECT_TRUE(venda.premioDisponivel());

    // Linking anyone, the same customer included, is a confirmation; the shop's setting lets her go.
    venda.limparAposVenda();
    venda.vincularCliente(fernanda);
    EXPECT_FALSE(venda.clienteDaVendaAnterior());
    // With true the customer is unlinked as well, so nobody is left for the previous-sale flag to
    // describe.
    venda.limparAposVenda(true);
    EXPECT_FALSE(venda.cliente().has_value());
    EXPECT_FALSE(venda.clienteDaVendaAnterior());
}

// Adds short forms over the fixture for the tests below, which work the real widgets by object
// name.
class VendaTest : public VendaFixture {
protected:
    // Callers use the pointer without checking it, so the named field has to be on the screen at
    // that moment.
    QLineEdit *campo(const QString &nome) { return m_janela.find<QLineEdit>(nome); }

    // Types into a field of the screen (replacing its text).
    void digitar(const QString &nome, const QString &texto) { m_janela.type(nome, texto); }

    // A failed ASSERT leaves only this helper, not the test that called it. ASSERT macros also
    // need a function that returns void, so the panel is not handed back.
    void abrirPagamento()
    {
        m_janela.trigger(s(u"acao-venda-pagar"));
        ASSERT_NE(m_janela.waitFor(s(u"painelPagamento")), nullptr);
    }
};

TEST(ResultadosProdutoModel, ShowsTheSearchRowsWithLowStockMarked)
{
    ui::ResultadosProdutoModel modelo;
    // Attached before the first setRows so that it watches both the filling and the emptying. In
    // Fatal mode a broken model rule aborts the run instead of adding a failed check.
    QAbstractItemModelTester verificador(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Produto a;
    a.id = 7;
    a.nome = s(u"Anel");
    a.sku = s(u"1001");
    // Prices are whole centavos: 123456 must read as R$ 1.234,56.
    a.preco_venda = 123456;
    a.estoque_atual = 5;
    Produto b = a;
    b.id = 8;
    // The two rows sit on either side of the low-stock limit: with all but the id and the stock
    // equal, 5 is marked and 6 is not.
    b.estoque_atual = 6;
    modelo.setRows({a, b});
    using M = ui::ResultadosProdutoModel;
    EXPECT_EQ(modelo.index(0, M::Detalhe).data().toString(), s(u"SKU: 1001 • Estoque: 5"));
    // The space after R$ is a no-break space, here and in the other money texts. An ordinary space
    // would make the comparison fail.
    EXPECT_EQ(modelo.index(0, M::Preco).data().toString(), s(u"R$\u00a01.234,56"));
    // The edit role gives the bare number of centavos, which code can compare or sort without
    // parsing the formatted text.
    EXPECT_EQ(modelo.index(0, M::Preco).data(Qt::EditRole).toLongLong(), 123456);
    EXPECT_EQ(modelo.index(0, M::Acao).data().toString(), s(u"Clique para adicionar"));
    EXPECT_EQ(modelo.index(1, M::Nome).data(Qt::UserRole).toLongLong(), 8);
    EXPECT_TRUE(modelo.index(0, M::Nome).data(M::EstoqueBaixoRole).toBool());
    EXPECT_FALSE(modelo.index(1, M::Nome).data(M::EstoqueBaixoRole).toBool());
    modelo.setRows({});
    EXPECT_EQ(modelo.rowCount(), 0);
}

TEST_F(VendaTest, SearchListsFromTwoCharactersAndArrowsWrapAround)
{
    abrirTela();
    digitar(s(u"vendaBusca"), s(u"A"));
    // An absence can't be waited for, so the test lets twice the search delay go by before
    // checking that one letter listed nothing.
    QTest::qWait(2 * ui::BuscaProdutos::kAtrasoMs);
    EXPECT_TRUE(tela().busca().resultados().empty());

    buscar(s(u"Anel"));
    // Active products only, by name.
    ASSERT_EQ(tela().busca().resultados().size(), 2u);
    EXPECT_EQ(tela().busca().resultados()[0].nome, s(u"Anel Dourado"));
    EXPECT_NE(m_janela.find(s(u"vendaResultados")), nullptr);

    struct Passo {
        Qt::Key tecla;
        int destaque;
    };
    // Up from no highlight goes to the last row; Down from the last goes to the first.
    for (const Passo p :
         {Passo{Qt::Key_Up, 1}, Passo{Qt::Key_Down, 0}, Passo{Qt::Key_Down, 1}, Passo{Qt::Key_Down, 0}}) {
        // With two rows the highlight goes from none to 1, then 0, 1 and 0. The loop ends on row
        // 0, so the extra Down after it lands on row 1.
        m_janela.key(p.tecla);
        EXPECT_EQ(tela().busca().destaque(), p.destaque);
    }
    // Enter adds the highlighted row even when the text is another product's barcode
    // (the row wins); then the search is cleared.
    m_janela.key(Qt::Key_Down); // Anel Prata
    m_janela.key(Qt::Key_Return);
    esperarLinhas(1);
    EXPECT_EQ(tela().venda().carrinho().itens()[0].produto.id, anelPrata.id);
    EXPECT_EQ(campo(s(u"vendaBusca"))->text(), QString());
    EXPECT_EQ(m_janela.find(s(u"vendaResultados")), nullptr);

    // Enter with no highlighted row: the first active product by name holding the text.
    digitar(s(u"vendaBusca"), s(u"anel"));
    // Enter is pressed right after typing, with no wait for a list. Lower-case "anel" still finds
    // Anel Dourado, which comes before Anel Prata by name.
    m_janela.key(Qt::Key_Return);
    esperarLinhas(2);
    EXPECT_EQ(tela().venda().carrinho().itens()[1].produto.id, anel.id);
    // Nothing found: the text stays and nothing is said.
    digitar(s(u"vendaBusca"), s(u"zzz"));
    m_janela.key(Qt::Key_Return);
    // Success here means that nothing happens, so there is no condition to wait for, only a fixed
    // time in which a notice could have appeared.
    QTest::qWait(300);
    EXPECT_EQ(campo(s(u"vendaBusca"))->text(), s(u"zzz"));
    EXPECT_FALSE(m_janela.dialogs().isOpen());
}

TEST_F(VendaTest, AScanWinsOverASlowerTypeAheadLookupStillInFlight)
{
    abrirTela();
    // The semaphore starts at zero, so the lookup stays blocked until the test releases it. The
    // flag is atomic because the lookup sets it on a worker thread while the test thread reads it.
    std::binary_semaphore liberar(0);
    std::atomic<bool> comecou{false};
    // Replaces both lookups, the one by typed text and the one by barcode. Only the text "An" is
    // slow; the barcode answers at once, which fixes the order in which the two finish.
    tela().busca().setConsultas(
        [&](const QString &q) {
            if (q == u"An") {
                comecou = true;
                liberar.acquire(); // the slow lookup
                return std::vector<Produto>{anel, anelPrata};
            }
            return std::vector<Produto>{};
        },
        [&](const QString &codigo) { return codigo == *brinco.codigo_barras ? std::optional(brinco) : std::nullopt; });

    digitar(s(u"vendaBusca"), s(u"An"));
    // The lookup must really be running before the field is cleared. Otherwise the test could pass
    // without any late answer to ignore.
    ASSERT_TRUE(QTest::qWaitFor([&] { return comecou.load(); }, 5000));
    // The field is emptied while the lookup is still blocked, so its two rings will arrive for a
    // text that is no longer there.
    campo(s(u"vendaBusca"))->clear();
    escanear(*brinco.codigo_barras, 1);
    EXPECT_EQ(tela().venda().carrinho().itens()[0].produto.id, brinco.id);
    EXPECT_EQ(campo(s(u"vendaBusca"))->text(), QString());

    // The late answer is let through only now, after the scanned product is in the cart.
    liberar.release();
    QTest::qWait(300);
    // Waiting for the pool ensures that the worker has finished, and processEvents then delivers
    // what it queued for this thread. The lookups also capture locals by reference, so none may
    // still run when the test returns.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela().busca().resultados().empty());
    EXPECT_EQ(campo(s(u"vendaBusca"))->text(), QString());
}

TEST_F(VendaTest, CartCountsLinesAndSurvivesLeavingTheScreen)
{
    abrirTela();
    escanear(*anel.codigo_barras, 1);
    EXPECT_EQ(texto(s(u"vendaCarrinhoContagem")), s(u"1 ITEM"));
    EXPECT_EQ(texto(s(u"vendaCarrinhoResumo")), s(u"1 item • R$\u00a010,00"));
    escanear(*brinco.codigo_barras, 2);
    escanear(*anel.codigo_barras, 2); // same product: one line, quantity 2
    // The line count was already 2 before this scan, so it can't show that the scan has landed.
    // The quantity can.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela().venda().carrinho().itens()[0].quantidade == 2; }, 15000));
    EXPECT_EQ(texto(s(u"vendaCarrinhoContagem")), s(u"2 ITENS"));
    // Two rings at 10,00 and one pair of earrings at 25,00 make 45,00. The counter shows lines, so
    // three units still read as 2.
    EXPECT_EQ(texto(s(u"vendaCarrinhoResumo")), s(u"2 itens • R$\u00a045,00"));

    // Minus never goes below 1; the line discount reads in its mode, rejected text is zero.
    auto *cartao = m_janela.child<QWidget>(QStringLiteral("item-%1").arg(anel.id));
    // Searched inside this product's card, because the name itemMenos carries no product id.
    auto *menos = cartao->findChild<QPushButton *>(s(u"itemMenos"));
    QTest::mouseClick(menos, Qt::LeftButton);
    // The first click takes the quantity from 2 to 1 and the second must leave it there.
    QTest::mouseClick(menos, Qt::LeftButton);
    EXPECT_EQ(tela().venda().carrinho().itens()[0].quantidade, 1);
    auto *desconto = cartao->findChild<QLineEdit *>(s(u"itemDesconto"));
    EXPECT_EQ(desconto->placeholderText(), s(u"R$ 0,00"));
    struct Caso {
        const char16_t *modo, *texto, *valor;
    };
    // The line is now one ring at 10,00. "1.234,56" is rejected and shows no discount, "2,5" reads
    // as 2,50, and 150% would be 15,00, so it is held at the line's own 10,00.
    for (const Caso &c : {Caso{u"itemModoValor", u"1.234,56", u""}, Caso{u"itemModoValor", u"2,5", u"- R$\u00a02,50"},
                          Caso{u"itemModoPercentual", u"150", u"Maior que o item: - R$\u00a010,00"}}) {
        QTest::mouseClick(cartao->findChild<QPushButton *>(s(c.modo)), Qt::LeftButton);
        desconto->setFocus();
        // Selecting everything makes the new keys replace the previous case's text instead of
        // adding to it.
        desconto->selectAll();
        QTest::keyClicks(desconto, s(c.texto));
        auto *valor = cartao->findChild<QLabel *>(s(u"itemValorDesconto"));
        // A hidden label counts as empty text. isVisibleTo asks only about the label within its
        // card, so the result doesn't depend on whether the card itself is showing.
        EXPECT_EQ(valor->isVisibleTo(cartao) ? valor->text() : QString(), s(c.valor)) << s(c.texto).toStdString();
    }
    EXPECT_EQ(desconto->placeholderText(), s(u"0%"));
    EXPECT_TRUE(cartao->findChild<QLabel *>(s(u"itemBruto"))->isVisibleTo(cartao));

    // The seasonal field: off with an empty cart, its clear button keeps the mode.
    auto *sazonal = campo(s(u"sazonal"));
    EXPECT_TRUE(sazonal->isEnabled());
    m_janela.click(s(u"sazonalPercentual"));
    digitar(s(u"sazonal"), s(u"10"));
    m_janela.click(s(u"sazonalLimpar"));
    EXPECT_EQ(sazonal->text(), QString());
    EXPECT_EQ(tela().venda().modoSazonal(), DescontoModo::percentual);

    // Leaving the screen keeps the cart (it lives in the context), nothing else.
    delete m_janela.window().findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly)->takeWidget();
    m_tela = new ui::TelaVenda(ctx(), nullptr);
    m_janela.show(m_tela);
    EXPECT_EQ(tela().venda().carrinho().itens().size(), 2u);
    // The line discount text belongs to the cart item and survives. The seasonal text and its mode
    // do not: the mode was left on percentual and is back to valor.
    EXPECT_EQ(tela().venda().carrinho().itens()[0].descontoInput, s(u"150"));
    EXPECT_EQ(tela().venda().textoSazonal(), QString());
    EXPECT_EQ(tela().venda().modoSazonal(), DescontoModo::valor);

    // The first line is removed until none is left, so the index stays valid while the list
    // shrinks.
    while (!tela().venda().carrinho().vazio())
        tela().venda().remover(tela().venda().carrinho().itens()[0].produto.id);
    EXPECT_FALSE(campo(s(u"sazonal"))->isEnabled());
    EXPECT_FALSE(m_janela.find<QPushButton>(s(u"vendaPagar"))->isEnabled());
}

TEST_F(VendaTest, PayIsRefusedWithoutAnOpenShiftOrWithoutARegister)
{
    abrirTela(false);
    // The register's name arrives some time after the screen opens. Its status is read only once
    // the name is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return texto(s(u"vendaCaixaNome")) == s(u"Caixa Principal #1"); }, 15000));
    EXPECT_EQ(texto(s(u"vendaCaixaStatus")), s(u"Caixa fechado"));
    escanear(*anel.codigo_barras, 1); // items can be added while closed
    m_janela.trigger(s(u"acao-venda-pagar"));
    EXPECT_EQ(
        esperarAviso(),
        (Aviso{s(u"Caixa fechado"), s(u"O caixa está fechado. Abra o caixa em \"Gestão de Caixa\" antes de vender.")}));
    dispensarAviso();
    EXPECT_EQ(m_janela.focusName(), s(u"vendaBusca"));
    EXPECT_EQ(m_janela.find(s(u"painelPagamento")), nullptr);

    // The register opened from another screen is noticed when paying.
    CaixaService().abrirCaixa(1, 0);
    abrirPagamento();
    EXPECT_EQ(texto(s(u"vendaCaixaStatus")), s(u"Caixa aberto"));
    m_janela.key(Qt::Key_Escape);
    EXPECT_EQ(m_janela.find(s(u"painelPagamento")), nullptr);

    // No active register at all.
    sql(s(u"UPDATE caixas SET ativo = 0"));
    delete m_janela.window().findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly)->takeWidget();
    m_tela = new ui::TelaVenda(ctx(), nullptr);
    m_janela.show(m_tela);
    // The texts expected below could already be there before any loading ends, so they prove
    // nothing by themselves. The pause, the pool and the pending events are all run out first.
    QTest::qWait(300);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(texto(s(u"vendaCaixaNome")), s(u"Caixa"));
    // The shift opened above was never closed. The status reads closed because no active register
    // is left to own it.
    EXPECT_EQ(texto(s(u"vendaCaixaStatus")), s(u"Caixa fechado"));
    m_janela.trigger(s(u"acao-venda-pagar"));
    // Having no register gives its own notice, different from the one for a closed register.
    EXPECT_EQ(esperarAviso(), (Aviso{s(u"Caixa"), s(u"Nenhum caixa cadastrado no sistema.")}));
    dispensarAviso();
}

TEST_F(VendaTest, ACustomerNotYetEligibleSeesTheProgressAndNoReward)
{
    abrirTela(true, [] {
        sql(s(u"UPDATE fidelidade_config SET ativo = 1, tipo = 'selos', meta = 10 WHERE id = 1"));
        criarCliente(s(u"Caio Reis"));
    });
    m_janela.trigger(s(u"acao-venda-cliente"));
    // The keys go to whatever holds the focus, so this also checks that the action put the cursor
    // in the customer search.
    QTest::keyClicks(QApplication::focusWidget(), s(u"Caio"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.find(s(u"vendaClientes")) != nullptr; }, 15000));
    m_janela.key(Qt::Key_Down);
    m_janela.key(Qt::Key_Return);
    ASSERT_NE(m_janela.waitFor(s(u"fidelidadeBarra")), nullptr);
    EXPECT_EQ(texto(s(u"fidelidadePlano")), s(u"Selos"));
    EXPECT_EQ(texto(s(u"fidelidadeContagem")), s(u"0 / 10"));
    EXPECT_EQ(texto(s(u"fidelidadeFaltam")), s(u"Faltam 10 para o prêmio."));
    // Below the goal the redeem button is absent, not merely disabled.
    EXPECT_EQ(m_janela.find(s(u"fidelidadeResgatar")), nullptr);
    // F3 with a customer linked offers the search in her place; Escape brings her card back.
    m_janela.trigger(s(u"acao-venda-cliente"));
    EXPECT_EQ(m_janela.focusName(), s(u"vendaClienteBusca"));
    EXPECT_EQ(m_janela.find(s(u"vendaClienteCartao")), nullptr);
    m_janela.key(Qt::Key_Escape);
    EXPECT_EQ(texto(s(u"vendaClienteNome")), s(u"Caio Reis"));
    EXPECT_EQ(m_janela.focusName(), s(u"vendaBusca"));
}

TEST_F(VendaTest, AProductRewardOffersOnlyLinesWithinItsCeiling)
{
    abrirTela(true, [] {
        // A goal of 0 makes a new customer eligible with no stamps at all. The ceiling of 1500
        // centavos is R$ 15,00, between the ring at 10,00 and the earrings at 25,00.
        sql(s(u"UPDATE fidelidade_config SET ativo = 1, tipo = 'selos', meta = 0, premio_tipo = 'produto', "
              u"premio_valor = 1500 WHERE id = 1"));
        criarCliente(s(u"Bia Lima"));
    });
    escanear(*brinco.codigo_barras, 1);
    m_janela.trigger(s(u"acao-venda-cliente"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"Bia"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.find(s(u"vendaClientes")) != nullptr; }, 15000));
    // Enter alone links her, without an arrow key first.
    m_janela.key(Qt::Key_Return);
    ASSERT_NE(m_janela.waitFor(s(u"fidelidadeResgatar")), nullptr);
    EXPECT_EQ(texto(s(u"fidelidadeSemBrinde")),
              s(u"Adicione ao carrinho um produto de até R$\u00a015,00 para dar de brinde."));
    EXPECT_FALSE(m_janela.find<QPushButton>(s(u"fidelidadeResgatar"))->isEnabled());

    m_janela.trigger(s(u"acao-venda-buscar"));
    escanear(*anel.codigo_barras, 2);
    auto *escolha = m_janela.waitFor<QComboBox>(s(u"fidelidadeBrinde"));
    ASSERT_NE(escolha, nullptr);
    // The two entries are the prompt and the ring. The earrings are in the cart too but cost more
    // than the ceiling, so they are not offered.
    ASSERT_EQ(escolha->count(), 2);
    EXPECT_EQ(escolha->itemText(0), s(u"Escolha o produto brinde…"));
    EXPECT_EQ(escolha->itemText(1), s(u"Anel Dourado (R$\u00a010,00)"));
    // The prompt is still the current entry, and it doesn't count as a choice.
    EXPECT_FALSE(m_janela.find<QPushButton>(s(u"fidelidadeResgatar"))->isEnabled());
    escolha->setFocus();
    QTest::keyClick(escolha, Qt::Key_Down);
    m_janela.click(s(u"fidelidadeResgatar"));
    EXPECT_EQ(texto(s(u"fidelidadeAplicado")), s(u"Prêmio aplicado (- R$\u00a010,00)"));
    // The cart is worth 35,00 and the gift takes off the ring's 10,00. Cancelling below brings the
    // 35,00 back.
    EXPECT_EQ(texto(s(u"resumoTotal")), s(u"R$\u00a025,00"));
    m_janela.click(s(u"fidelidadeCancelar"));
    EXPECT_EQ(texto(s(u"resumoTotal")), s(u"R$\u00a035,00"));
    EXPECT_EQ(escolha->currentIndex(), 0); // the gift choice goes with the redemption

    // Removing the customer forgets the reward panel.
    m_janela.click(s(u"vendaClienteRemover"));
    EXPECT_EQ(m_janela.find(s(u"vendaFidelidade")), nullptr);
    EXPECT_NE(m_janela.find(s(u"vendaClienteBusca")), nullptr);
}

TEST_F(VendaTest, SplitPaymentShowsItsStatusAndRecordsEveryEntry)
{
    abrirTela();
    escanear(*anel.codigo_barras, 1);
    escanear(*brinco.codigo_barras, 2); // 35,00
    abrirPagamento();
    // With the panel open F2 picks the debit card, not the search field.
    m_janela.key(Qt::Key_F2);
    EXPECT_EQ(tela().venda().pagamento().forma(), s(u"cartao_debito"));
    m_janela.key(Qt::Key_F9);
    ASSERT_TRUE(tela().venda().pagamento().dividido());
    EXPECT_EQ(m_janela.find<QPushButton>(s(u"pagamentoDividir"))->text(), s(u"Voltar a pagamento único (F9)"));
    m_janela.key(Qt::Key_F1);
    // In split mode F1 moves the cursor to the cash entry.
    EXPECT_EQ(m_janela.focusName(), s(u"entrada-dinheiro-1"));

    struct Caso {
        const char16_t *campo, *texto, *status;
        bool confirma;
    };
    // The cases run in order on the same panel and build on each other. Cash stays at 20, so 15 of
    // the 35 is missing; 20 more by PIX passes the total by 5; unreadable or empty text counts as
    // nothing, and 15 is missing again.
    const Caso casos[] = {
        {u"entrada-dinheiro-1", u"20", u"Falta pagar: R$\u00a015,00", false},
        {u"entrada-pix-1", u"20", u"Passou do total: R$\u00a05,00", false},
        {u"entrada-pix-1", u"abc", u"Falta pagar: R$\u00a015,00", false},
        {u"entrada-pix-1", u"", u"Falta pagar: R$\u00a015,00", false},
    };
    for (const Caso &c : casos) {
        digitar(s(c.campo), s(c.texto));
        EXPECT_EQ(texto(s(u"pagamentoStatus")), s(c.status)) << s(c.texto).toStdString();
        EXPECT_EQ(m_janela.find<QPushButton>(s(u"pagamentoConfirmar"))->isEnabled(), c.confirma);
    }
    // "+" beside PIX puts there what is missing, with the cursor in it.
    m_janela.click(s(u"adicionar-pix"));
    EXPECT_EQ(m_janela.focusName(), s(u"entrada-pix-1"));
    // 35,00 less the 20,00 in cash. The emptied first PIX entry is filled again instead of a
    // second one being added.
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"entrada-pix-1"))->text(), s(u"15,00"));
    EXPECT_EQ(texto(s(u"pagamentoStatus")), s(u"Valor completo"));
    m_janela.key(Qt::Key_F10);
    EXPECT_EQ(esperarAviso(), (Aviso{s(u"Venda concluída"), s(u"Venda #1 registrada com sucesso.")}));
    dispensarAviso();
    EXPECT_EQ(m_janela.focusName(), s(u"vendaBusca"));

    EXPECT_EQ(texto(s(u"vendaCarrinhoContagem")), s(u"0 ITENS"));
    EXPECT_EQ(numero(s(u"SELECT COUNT(*) FROM pagamentos_venda WHERE forma_pagamento = 'pix'")), 1);
    EXPECT_EQ(texto(s(u"resumoTotal")), s(u"R$\u00a00,00"));
    // Qualified because the fixture's own texto, which reads a label, hides the one that runs SQL.
    // The inner query sorts by id, so the amounts join in the order they were recorded.
    EXPECT_EQ(*test::texto(s(u"SELECT group_concat(valor, ',') FROM (SELECT valor FROM pagamentos_venda ORDER BY id)")),
              s(u"2000,1500"));
    // Only the cash reaches the register's movements: 2000 centavos, not the sale's 3500.
    EXPECT_EQ(numero(s(u"SELECT valor FROM movimentos_caixa WHERE tipo = 'venda'")), 2000); // the cash part
}

} // namespace
} // namespace pdv::test
