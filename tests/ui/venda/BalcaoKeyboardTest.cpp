// What a week at a boutique's counter asks of the sale screen, through the real window and
// real keys: a promoted piece sold by an operator under a discount limit, an exchange's
// credit that pays the whole sale and acts once, the customer kept from the previous sale
// shown as such, the scanner's keys after the last line is removed, the split payment's
// "+" and Enter in the cash field.
#include "AppHarness.h"
#include "LojaTeste.h"
#include "Teclado.h"
#include "Solicitantes.h"

#include "core/auth/Permissoes.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/services/CaixaService.h"
#include "core/text/MoneyText.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace pdv {
namespace {

QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

class BalcaoKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        dona = test::AppHarness::addUser(s(u"Dona"), s(u"4321"), true);
        caio = test::AppHarness::addUser(s(u"Caio"), s(u"1111"), false);
        anel = test::criarProduto(s(u"Anel"), 3000, 10, s(u"7891000000024"));
        CaixaService().abrirCaixa(1, 10000);
    }

    void teclar(const QString &texto) { test::teclar(app.window(), texto); }
    void teclar(Qt::Key tecla) { test::teclar(app.window(), tecla); }
    void entrar(qint64 usuario, const QString &pin)
    {
        if (!iniciado) {
            app.start();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&app.window()));
            iniciado = true;
        }
        app.signIn(usuario, pin);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000))
            << app.focusName().toStdString();
    }
    void sair()
    {
        app.ctx().usuarioAtual.set(std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"frame")) == nullptr; }, 15000));
    }
    QString rotulo(const char16_t *nome)
    {
        const auto *label = app.find<QLabel>(s(nome));
        return label ? label->text() : QString();
    }
    // A code typed as the scanner does, then its line in the cart.
    void escanear(const QString &codigo, Cents totalEsperado)
    {
        teclar(codigo);
        teclar(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo(u"resumoTotal") == formatMoeda(totalEsperado); }, 15000))
            << rotulo(u"resumoTotal").toStdString();
    }
    void abrirPagamento()
    {
        teclar(Qt::Key_F12);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"painelPagamento")) != nullptr; }, 15000));
    }
    // The sale's closing message, answered with Enter; the title of what was shown.
    QString concluir()
    {
        ui::DialogHost *dialogos = app.ctx().dialogs();
        if (!QTest::qWaitFor([&] { return dialogos->isOpen(); }, 15000))
            return {};
        const QString titulo = dialogos->title();
        teclar(Qt::Key_Return);
        return titulo;
    }

    test::AppHarness app;
    bool iniciado = false;
    qint64 dona = 0;
    qint64 caio = 0;
    Produto anel;
};

TEST_F(BalcaoKeyboard, APromotedPieceSoldByAnOperatorUnderATenPercentLimitNeedsNoPin)
{
    RegrasPermissao regras = lerRegrasPermissao();
    regras.limiteDescontoPct = 10;
    regras.liberado[Ato::descontoAcimaDoLimite] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    const Produto vestido = test::criarProduto(s(u"Vestido"), 4990, 5, s(u"7891000000048"));
    PromocaoInput promocao;
    promocao.produto_id = vestido.id;
    promocao.tipo = TipoPromocao::precoFixo;
    promocao.valor_cents = 3990;
    PromocaoRepository().create(promocao);
    entrar(caio, s(u"1111"));

    escanear(s(u"7891000000048"), 3990);
    abrirPagamento();
    teclar(Qt::Key_F4); // PIX
    teclar(Qt::Key_F10);
    EXPECT_EQ(concluir(), s(u"Venda concluída"));
    EXPECT_EQ(test::numero(s(u"SELECT total_final FROM vendas")), 3990);
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM autorizacoes")), 0);

    // A discount typed above her limit is flagged as it is typed, on the line and on the sale.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000));
    escanear(*anel.codigo_barras, 3000);
    struct Caso {
        const char16_t *campo, *texto;
        const char16_t *aviso;
        bool acima;
    };
    const Caso casos[] = {
        {u"itemDesconto", u"4", u"itemAcimaDoLimite", true},  // R$ 4,00 of R$ 30,00
        {u"itemDesconto", u"3", u"itemAcimaDoLimite", false}, // 10 %
        {u"sazonal", u"2,71", u"sazonalAcimaDoLimite", true}, // of the R$ 27,00 left
        {u"sazonal", u"2,70", u"sazonalAcimaDoLimite", false},
    };
    for (const Caso &c : casos) {
        app.type(s(c.campo), s(c.texto));
        EXPECT_EQ(app.find(s(c.aviso)) != nullptr, c.acima)
            << s(c.campo).toStdString() << " " << s(c.texto).toStdString();
    }
}

TEST_F(BalcaoKeyboard, AnExchangesCreditPaysTheWholeSaleWithF10AndTheNextSignInStartsEmpty)
{
    const qint64 ana = test::criarCliente(s(u"Ana"));
    const QString codigo = test::valeDeUmaDevolucao(test::criarProduto(s(u"Bolsa"), 8000, 10), ana);
    entrar(dona, s(u"4321"));
    // Where "Trocar por outros produtos" leaves the cashier: the credit and its customer on the sale.
    app.ctx().router.navigate(s(u"/?vale=") + codigo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"resumoVales")) != nullptr; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo(u"vendaClienteNome") == u"Ana"; }, 15000));

    // The credit pays the whole ring: the methods are off and F10 confirms at once.
    escanear(*anel.codigo_barras, 3000);
    abrirPagamento();
    EXPECT_EQ(rotulo(u"pagamentoRestante"), s(u"Os vales pagam o total."));
    teclar(Qt::Key_F10);
    EXPECT_EQ(concluir(), s(u"Venda concluída"));
    EXPECT_EQ(test::numero(s(u"SELECT saldo FROM vales_troca")), 5000);

    // Ana stays for the next sale, and the screen says so until its first item; Del lets her go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000));
    EXPECT_EQ(rotulo(u"vendaClienteAnterior"), s(u"Cliente da venda anterior: Ana — Del remove"));
    teclar(Qt::Key_Delete);
    EXPECT_EQ(app.find(s(u"vendaClienteCartao")), nullptr);

    // The next cashier starts an empty sale: the credit and the customer are not applied again.
    sair();
    entrar(caio, s(u"1111"));
    QTest::qWait(500);
    EXPECT_EQ(app.find(s(u"resumoVales")), nullptr);
    EXPECT_EQ(app.find(s(u"vendaClienteCartao")), nullptr);
    EXPECT_FALSE(app.ctx().dialogs()->isOpen()) << app.ctx().dialogs()->message().toStdString();
}

TEST_F(BalcaoKeyboard, ACreditSpentElsewhereLeavesThePaymentStepWhenTheSaleIsRefused)
{
    const QString codigo = test::valeDeUmaDevolucao(test::criarProduto(s(u"Bolsa"), 8000, 10));
    entrar(dona, s(u"4321"));
    escanear(*anel.codigo_barras, 3000);
    abrirPagamento();
    teclar(Qt::Key_F5);
    teclar(codigo);
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"vale-") + codigo) != nullptr; }, 15000));
    // Another counter spends it meanwhile.
    test::sql(s(u"UPDATE vales_troca SET saldo = 0"));
    teclar(Qt::Key_F10);
    EXPECT_EQ(concluir(), s(u"Erro na venda"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"vale-") + codigo) == nullptr; }, 15000));
    // The methods pay again.
    auto *dinheiro = app.find<QPushButton>(s(u"forma-dinheiro"));
    ASSERT_NE(dinheiro, nullptr);
    EXPECT_TRUE(dinheiro->isEnabled());
}

TEST_F(BalcaoKeyboard, AfterTheLastLineIsRemovedByMouseTheScannerStillRingsUp)
{
    entrar(dona, s(u"4321"));
    escanear(*anel.codigo_barras, 3000);

    // F6 over a cart says why it does not open the return.
    teclar(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->title(), s(u"Troca/Devolução"));
    teclar(Qt::Key_Return);

    auto *remover = app.waitFor<QPushButton>(s(u"itemRemover"));
    ASSERT_NE(remover, nullptr);
    QTest::mouseClick(remover, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().carrinho.vazio(); }, 15000));
    // Whatever holds the cursor now, the scanner's digits and Enter reach the search.
    escanear(*anel.codigo_barras, 3000);
    EXPECT_EQ(app.ctx().carrinho.itens().size(), 1u);
}

TEST_F(BalcaoKeyboard, SplitPlusCompletesTheMissingAmountAndEnterInTheCashFieldConfirms)
{
    entrar(dona, s(u"4321"));
    escanear(*anel.codigo_barras, 3000);
    abrirPagamento();
    teclar(Qt::Key_F9);
    teclar(Qt::Key_F1);
    teclar(s(u"10"));
    auto *mais = app.waitFor<QPushButton>(s(u"adicionar-pix"));
    ASSERT_NE(mais, nullptr);
    QTest::mouseClick(mais, Qt::LeftButton);
    EXPECT_EQ(app.find<QLineEdit>(s(u"entrada-pix-1"))->text(), s(u"20,00"));
    EXPECT_EQ(app.find(s(u"entrada-pix-2")), nullptr);
    EXPECT_EQ(rotulo(u"pagamentoStatus"), s(u"Valor completo"));
    teclar(Qt::Key_F10);
    EXPECT_EQ(concluir(), s(u"Venda concluída"));
    EXPECT_EQ(test::texto(s(u"SELECT group_concat(forma_pagamento || ' ' || valor, ' | ') FROM pagamentos_venda")),
              s(u"dinheiro 1000 | pix 2000"));

    // Single cash payment: the amount handed over, then Enter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000));
    escanear(*anel.codigo_barras, 3000);
    abrirPagamento(); // a new payment step starts single
    teclar(Qt::Key_F1);
    EXPECT_EQ(app.focusName(), s(u"pagamentoRecebido"));
    teclar(s(u"50"));
    teclar(Qt::Key_Return);
    EXPECT_EQ(concluir(), s(u"Venda concluída"));
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM vendas")), 2);
}

} // namespace
} // namespace pdv
