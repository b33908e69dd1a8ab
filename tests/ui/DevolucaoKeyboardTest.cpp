// Returns and exchanges through the real window and real keys: F6 from the sale screen,
// the sale's number typed, units chosen in the table, the reason, then cash (F10) or an
// exchange (F8) whose credit pays the new pieces; a store credit scanned at a later sale
// (F5). Receipts and slips are read back at a real CUPS raw queue.
#include "AppHarness.h"
#include "EscPosText.h"
#include "LojaTeste.h"
#include "Teclado.h"
#include "RawPrinterQueue.h"
#include "Solicitantes.h"

#include "core/data/Database.h"
#include "core/services/CaixaService.h"
#include "core/services/DevolucaoService.h"
#include "core/services/VendaService.h"
#include "core/text/MoneyText.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

class DevolucaoKeyboard : public ::testing::Test {
protected:
    void teclar(const QString &texto) { test::teclar(app.window(), texto); }
    void teclar(Qt::Key tecla) { test::teclar(app.window(), tecla); }
    // The window up and active (on a real X server keys reach it only then), signed in.
    void entrar(qint64 usuario)
    {
        app.start();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app.window()));
        app.signIn(usuario, s(u"4321"));
    }
    // A label's text while it is shown; empty while it is hidden.
    QString rotulo(const char16_t *nome)
    {
        const auto *label = app.find<QLabel>(s(nome));
        return label ? label->text() : QString();
    }

    // The receipts go to the raw queue, customer copies only.
    void imprimirNaFila()
    {
        PrinterConfig config;
        config.printerName = fila.name();
        config.autoPrint = true;
        config.printStoreCopy = false;
        app.ctx().printerConfig.set(config);
    }
    bool esperarDialogo(const QString &titulo)
    {
        return QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen() && app.ctx().dialogs()->title() == titulo; },
                               15000);
    }
    QString pagamentos(qint64 venda) const
    {
        QStringList lidos;
        for (const SqlRow &p : getDb().select(s(u"SELECT forma_pagamento, valor, parcelas FROM pagamentos_venda "
                                                u"WHERE venda_id = ? ORDER BY id"),
                                              {venda}))
            lidos
                << s(u"%1 %2 %3x").arg(p.text(u"forma_pagamento")).arg(p.integer(u"valor")).arg(p.integer(u"parcelas"));
        return lidos.join(s(u" | "));
    }

    test::AppHarness app;
    test::RawPrinterQueue fila;
};

TEST_F(DevolucaoKeyboard, OnePieceOfASaleComesBackInCashFromTheDrawer)
{
    const qint64 dona = test::AppHarness::addUser(s(u"Dona"), s(u"4321"), true);
    const Produto colar = test::criarProduto(s(u"Colar"), 3000, 10);
    const Produto brinco = test::criarProduto(s(u"Brinco"), 2000, 10);
    CaixaService().abrirCaixa(1, 10000);
    const qint64 venda =
        VendaService().realizarVenda({1, {{colar, 2, 0}, {brinco, 1, 0}}, {{s(u"dinheiro"), 8000}}, {}, s(u"Dona")});
    entrar(dona);
    // The store opens the drawer for cash: the refund comes out of it too.
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    imprimirNaFila();
    PrinterConfig gaveta = app.ctx().printerConfig.value();
    gaveta.openDrawerOnCash = true;
    app.ctx().printerConfig.set(gaveta);

    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"telaVenda")) != nullptr; }, 15000));
    teclar(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"devolucaoVenda"; }, 15000))
        << app.focusName().toStdString();
    teclar(QString::number(venda));
    teclar(Qt::Key_Return);
    // The table takes the cursor on the first line's quantity: a digit starts the edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo(u"devolucaoResumoVenda") == s(u"Venda #%1").arg(venda); }, 15000));
    teclar(s(u"5")); // more than sold: held to the two left
    teclar(Qt::Key_Return);
    EXPECT_EQ(rotulo(u"devolucaoTotal"), s(u"Valor da devolução: %1").arg(formatMoeda(6000)));
    // Typed again: the new figure replaces it.
    teclar(s(u"1"));
    teclar(Qt::Key_Return);
    EXPECT_EQ(rotulo(u"devolucaoTotal"), s(u"Valor da devolução: %1").arg(formatMoeda(3000)));

    // Tab leaves the table for the reason.
    teclar(Qt::Key_Tab);
    EXPECT_EQ(app.focusName(), s(u"devolucaoMotivo"));
    teclar(s(u"tamanho errado"));
    auto *forma = app.find<QComboBox>(s(u"devolucaoForma"));
    forma->setCurrentIndex(forma->findData(s(u"dinheiro")));
    teclar(Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->title(), s(u"Devolução registrada"));
    EXPECT_TRUE(app.ctx().dialogs()->message().startsWith(s(u"Devolução #1 registrada: %1.").arg(formatMoeda(3000))))
        << app.ctx().dialogs()->message().toStdString();
    EXPECT_EQ(test::numero(s(u"SELECT estoque_atual FROM produtos WHERE id = ?"), {colar.id}), 9);
    EXPECT_EQ(test::numero(s(u"SELECT valor FROM movimentos_caixa WHERE tipo = 'devolucao'")), -3000);
    EXPECT_EQ(test::texto(s(u"SELECT motivo FROM devolucoes")), s(u"tamanho errado"));
    // The drawer's pulse as a job of its own, then the return's receipt.
    const auto impressos = fila.waitForJobs(2);
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(impressos[0], QByteArray("\x1bp\x00\x19\xfa", 5));
    EXPECT_TRUE(test::renderEscPos(impressos[1], 48).contains(s(u"COMPROVANTE DE DEVOLUCAO")));
}

// A customer without her receipt: her name lists her sales, newest first, and Enter on
// one opens it for the return.
TEST_F(DevolucaoKeyboard, ASaleIsFoundByTheCustomersNameWithoutTheReceipt)
{
    const qint64 dona = test::AppHarness::addUser(s(u"Dona"), s(u"4321"), true);
    const Produto colar = test::criarProduto(s(u"Colar"), 3000, 10);
    const qint64 fernanda = test::criarCliente(s(u"Fernanda Lima"));
    CaixaService().abrirCaixa(1, 10000);
    const VendaService vendas;
    vendas.realizarVenda({1, {{colar, 1, 0}}, {{s(u"dinheiro"), 3000}}, {}, s(u"Dona")});
    const qint64 antiga = vendas.realizarVenda({1, {{colar, 1, 0}}, {{s(u"pix"), 3000}}, fernanda, s(u"Dona")});
    const qint64 recente = vendas.realizarVenda({1, {{colar, 2, 0}}, {{s(u"pix"), 6000}}, fernanda, s(u"Dona")});
    entrar(dona);

    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"telaVenda")) != nullptr; }, 15000));
    teclar(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"devolucaoVenda"; }, 15000))
        << app.focusName().toStdString();
    teclar(s(u"fernanda"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"devolucaoResultados"; }, 15000))
        << app.focusName().toStdString();
    auto *resultados = app.find<QTableView>(s(u"devolucaoResultados"));
    ASSERT_NE(resultados, nullptr);
    ASSERT_EQ(resultados->model()->rowCount(), 2);
    EXPECT_EQ(resultados->model()->index(0, 0).data(Qt::UserRole).toLongLong(), recente);
    EXPECT_EQ(resultados->model()->index(0, 2).data().toString(), s(u"Fernanda Lima"));
    teclar(Qt::Key_Down);
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo(u"devolucaoResumoVenda") == s(u"Venda #%1").arg(antiga); }, 15000))
        << rotulo(u"devolucaoResumoVenda").toStdString();
}

TEST_F(DevolucaoKeyboard, AnExchangeTakesItsCreditToTheSaleAndTheDifferenceIsPaidInPix)
{
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    const qint64 dona = test::AppHarness::addUser(s(u"Dona"), s(u"4321"), true);
    const Produto colar = test::criarProduto(s(u"Colar"), 3000, 10);
    const Produto pulseira = test::criarProduto(s(u"Pulseira"), 5000, 10, s(u"7891000000017"));
    CaixaService().abrirCaixa(1, 10000);
    const qint64 ana = test::criarCliente(s(u"Ana"));
    const qint64 venda = VendaService().realizarVenda({1, {{colar, 1, 0}}, {{s(u"dinheiro"), 3000}}, ana, s(u"Dona")});
    entrar(dona);
    imprimirNaFila();

    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"telaVenda")) != nullptr; }, 15000));
    teclar(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"devolucaoVenda"; }, 15000));
    teclar(QString::number(venda));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"devolucaoItens"; }, 15000))
        << app.focusName().toStdString();
    teclar(s(u"1"));
    teclar(Qt::Key_Return);
    teclar(Qt::Key_Tab);
    teclar(s(u"nao combinou"));
    teclar(Qt::Key_F8);
    ASSERT_TRUE(esperarDialogo(s(u"Troca"))) << app.ctx().dialogs()->message().toStdString();
    const QString codigo = test::texto(s(u"SELECT codigo FROM vales_troca")).value_or(QString());
    EXPECT_TRUE(app.ctx().dialogs()->message().contains(s(u"O vale já está na venda: passe os produtos novos.")));

    // The return's receipt and the credit's slip, as printed.
    const auto impressos = fila.waitForJobs(2);
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_TRUE(test::renderEscPos(impressos[0], 48).contains(s(u"COMPROVANTE DE DEVOLUCAO")));
    const QString vale = test::renderEscPos(impressos[1], 48);
    EXPECT_TRUE(vale.contains(s(u"VALE-TROCA")) && vale.contains(s(u"<CODE128 %1>").arg(codigo))) << vale.toStdString();

    // On the sale screen the credit waits in the summary; the new piece is scanned.
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000))
        << app.focusName().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"resumoVales")) != nullptr; }, 15000));
    teclar(s(u"7891000000017"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo(u"resumoRestante") == formatMoeda(2000); }, 15000));

    // The difference in PIX.
    teclar(Qt::Key_F12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"painelPagamento")) != nullptr; }, 15000));
    EXPECT_EQ(rotulo(u"pagamentoRestante"), s(u"Restante a pagar: %1").arg(formatMoeda(2000)));
    teclar(Qt::Key_F4);
    teclar(Qt::Key_F10);
    ASSERT_TRUE(esperarDialogo(s(u"Venda concluída"))) << app.ctx().dialogs()->message().toStdString();
    const qint64 nova = test::numero(s(u"SELECT MAX(id) FROM vendas"));
    EXPECT_EQ(pagamentos(nova), s(u"vale_troca 3000 1x | pix 2000 1x"));
    EXPECT_EQ(test::numero(s(u"SELECT cliente_id FROM vendas WHERE id = ?"), {nova}), ana); // the same customer
    EXPECT_EQ(test::numero(s(u"SELECT saldo FROM vales_troca")), 0);
    EXPECT_EQ(test::numero(s(u"SELECT estoque_atual FROM produtos WHERE id = ?"), {pulseira.id}), 9);
    // The sale's receipt only: nothing is left on the credit, so no slip.
    const auto todos = fila.waitForJobs(4, 3000);
    ASSERT_EQ(todos.size(), 3u);
    EXPECT_TRUE(test::renderEscPos(todos[2], 48).contains(s(u"Vale-troca")));
}

TEST_F(DevolucaoKeyboard, AStoreCreditScannedAtLaterSalesPaysPartAndKeepsTheRestThenUsesItUp)
{
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    const qint64 dona = test::AppHarness::addUser(s(u"Dona"), s(u"4321"), true);
    const Produto bolsa = test::criarProduto(s(u"Bolsa"), 8000, 10);
    test::criarProduto(s(u"Anel"), 3000, 10, s(u"7891000000024"));
    test::criarProduto(s(u"Relógio"), 10000, 10, s(u"7891000000031"));
    CaixaService().abrirCaixa(1, 10000);
    const qint64 venda = VendaService().realizarVenda({1, {{bolsa, 1, 0}}, {{s(u"dinheiro"), 8000}}, {}, s(u"Dona")});
    DevolucaoService devolucoes;
    const QString codigo = devolucoes
                               .devolver({.vendaId = venda,
                                          .itens = {{devolucoes.linhasDevolviveis(venda).front().item_venda_id, 1}},
                                          .motivo = s(u"Presente repetido"),
                                          .forma = FormaReembolso::ValeTroca,
                                          .caixaId = 1,
                                          .solicitante = test::administrador()})
                               .vale->codigo;
    entrar(dona);
    imprimirNaFila();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000));

    // A ring of R$ 30,00: an unknown code is refused under the field, then the credit pays.
    teclar(s(u"7891000000024"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo(u"resumoTotal") == formatMoeda(3000); }, 15000));
    teclar(Qt::Key_F12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"painelPagamento")) != nullptr; }, 15000));
    teclar(Qt::Key_F5);
    EXPECT_EQ(app.focusName(), s(u"pagamentoValeCodigo"));
    teclar(s(u"XYZW2345"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"pagamentoValeErro")) != nullptr; }, 15000));
    EXPECT_EQ(rotulo(u"pagamentoValeErro"), s(u"Vale-troca XYZW2345 não encontrado."));
    EXPECT_EQ(app.focusName(), s(u"pagamentoValeCodigo"));
    teclar(codigo.toLower()); // the selected text is replaced
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"vale-") + codigo) != nullptr; }, 15000));
    EXPECT_EQ(rotulo(u"pagamentoRestante"), s(u"Os vales pagam o total."));
    teclar(Qt::Key_F10);
    ASSERT_TRUE(esperarDialogo(s(u"Venda concluída"))) << app.ctx().dialogs()->message().toStdString();
    EXPECT_EQ(pagamentos(test::numero(s(u"SELECT MAX(id) FROM vendas"))), s(u"vale_troca 3000 1x"));
    // The receipt, then the slip with what is left on the credit.
    const auto impressos = fila.waitForJobs(2);
    ASSERT_EQ(impressos.size(), 2u);
    const QString slip = test::renderEscPos(impressos[1], 48);
    EXPECT_TRUE(slip.contains(s(u"Saldo")) && slip.contains(s(u"R$ 50,00"))) << slip.toStdString();
    teclar(Qt::Key_Return);

    // A watch of R$ 100,00: the R$ 50,00 left, the rest on the credit card in 3 instalments.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000))
        << app.focusName().toStdString();
    teclar(s(u"7891000000031"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo(u"resumoTotal") == formatMoeda(10000); }, 15000));
    teclar(Qt::Key_F12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"painelPagamento")) != nullptr; }, 15000));
    teclar(Qt::Key_F5);
    teclar(codigo);
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"vale-") + codigo) != nullptr; }, 15000));
    teclar(Qt::Key_F3);
    EXPECT_EQ(app.focusName(), s(u"pagamentoParcelas"));
    teclar(s(u"3"));
    teclar(Qt::Key_F10);
    ASSERT_TRUE(esperarDialogo(s(u"Venda concluída"))) << app.ctx().dialogs()->message().toStdString();
    EXPECT_EQ(pagamentos(test::numero(s(u"SELECT MAX(id) FROM vendas"))),
              s(u"vale_troca 5000 1x | cartao_credito 5000 3x"));
    EXPECT_EQ(test::numero(s(u"SELECT saldo FROM vales_troca")), 0);
    const auto todos = fila.waitForJobs(4, 3000);
    ASSERT_EQ(todos.size(), 3u); // the receipt only: the credit is used up
    EXPECT_TRUE(test::renderEscPos(todos[2], 48).contains(s(u"Cartao Credito 3x")) ||
                test::renderEscPos(todos[2], 48).contains(s(u"Cartão Crédito 3x")))
        << test::renderEscPos(todos[2], 48).toStdString();
}

} // namespace
} // namespace pdv
