// A whole shift through the real window: opened, topped up and drained on "/caixa", a
// cash sale cancelled from "/relatorios", the drawer counted at closing, and the same
// shift audited on "/caixa/historico".
#include "AppHarness.h"
#include "LojaTeste.h"

#include "core/services/VendaService.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/HistoricoCaixaModel.h"
#include "ui/screens/caixa/TelaCaixa.h"
#include "ui/screens/caixa/TelaHistoricoCaixa.h"
#include "ui/screens/relatorios/TelaRelatorios.h"
#include "ui/screens/relatorios/VendasPeriodoModel.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

// Reads the literal up to its terminating zero, since no length is passed, and copies it into the
// returned string.
QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// Opens a route and waits for its screen by object name and type, then for its data. The result is
// null when no such screen turns up, so callers check it before use. The till test takes a new
// pointer on each visit instead of keeping the earlier one.
template <typename Tela> Tela *irPara(test::AppHarness &app, const QString &rota, const QString &nome)
{
    app.ctx().router.navigate(rota);
    Tela *tela = app.waitFor<Tela>(nome);
    if (tela) {
        // An ASSERT cannot be used here because the function returns a value. A load that outlasts
        // 15 seconds marks the test as failed, and the screen is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tela->carregando(); }, 15000));
    }
    return tela;
}

// The steps depend on each other: every amount checked later follows from the ones before it.
// Amounts typed in the window are in reais, while those passed to services and read from the
// summary are in cents.
TEST(TurnoCompleto, FromOpeningToTheAuditedClose)
{
    test::AppHarness app;
    const qint64 maria = test::AppHarness::addUser(s(u"Maria"), s(u"1234"), true);
    // At 1000 cents each, three pieces make the 3000 of sale A and two make the 2000 of sale B.
    const Produto colar = test::criarProduto(s(u"Colar"), 1000, 20);
    app.start();
    app.signIn(maria, s(u"1234"));

    auto *caixa = irPara<ui::TelaCaixa>(app, s(u"/caixa"), s(u"telaCaixa"));
    ASSERT_NE(caixa, nullptr);
    app.click(s(u"caixaAbrir"));
    app.type(s(u"aberturaValor"), s(u"100,00"));
    app.key(Qt::Key_Return);
    // The summary is null while no shift is open, so its presence shows that the opening went
    // through. The closing step waits for the reverse.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->resumo() && !caixa->carregando(); }, 15000));

    // Two cash sales rung up at the counter.
    const qint64 vendaA =
        VendaService().realizarVenda({1, {{colar, 3, 0}}, {{s(u"dinheiro"), 3000}}, {}, s(u"Maria"), 0, 0, {}, 5000});
    const qint64 vendaB = VendaService().realizarVenda({1, {{colar, 2, 0}}, {{s(u"dinheiro"), 2000}}, {}, s(u"Maria")});

    // The sales went through the service, behind the screen's back, so the till is opened again
    // before work goes on there.
    caixa = irPara<ui::TelaCaixa>(app, s(u"/caixa"), s(u"telaCaixa"));
    app.type(s(u"reforcoValor"), s(u"50"));
    app.click(s(u"reforcoRegistrar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->resumo() && caixa->resumo()->total_reforcos == 5000; }, 15000));
    // The new total can be in before loading ends, so the next entry waits for both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caixa->carregando(); }, 15000));
    app.type(s(u"sangriaValor"), s(u"120"));
    app.type(s(u"sangriaObservacao"), s(u"banco"));
    app.click(s(u"sangriaRegistrar"));
    // The typed "120" has no decimals and still means 120,00, which is 12000 cents.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->resumo() && caixa->resumo()->total_sangrias == 12000; }, 15000));

    // Sale A cancelled from the reports.
    auto *relatorios = irPara<ui::TelaRelatorios>(app, s(u"/relatorios"), s(u"telaRelatorios"));
    ASSERT_NE(relatorios, nullptr);
    ASSERT_EQ(relatorios->vendas()->rowCount(), 2);
    // The cancellation starts from the screen's method with the sale's id, so no row has to be
    // found and clicked.
    relatorios->cancelar(vendaA);
    ASSERT_NE(app.waitFor(s(u"formCancelarVenda")), nullptr);
    // The keys go to whatever has the focus, so the form must put it in the reason field when it
    // opens.
    QTest::keyClicks(QApplication::focusWidget(), s(u"cliente desistiu"));
    app.click(s(u"formConfirmar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->title(), s(u"Venda cancelada"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relatorios->carregando(); }, 15000));
    // Only sale B still counts: 5000 - 3000 = 2000.
    EXPECT_EQ(app.find<QLabel>(s(u"cartaoFaturamentoValor"))->text(), formatMoeda(2000));

    // Expected: 100 + 30 + 20 - 30 + 50 - 120 = 50,00. Counted 60,50.
    caixa = irPara<ui::TelaCaixa>(app, s(u"/caixa"), s(u"telaCaixa"));
    // The drawer differences below are all measured against this balance.
    ASSERT_EQ(caixa->resumo()->saldo_atual, 5000);
    app.key(Qt::Key_F9);
    ASSERT_NE(app.waitFor(s(u"formFechamentoCaixa")), nullptr);
    // Three notes of 20,00 make 6000, which is 1000 over the expected 5000. The labels follow the
    // typing, before anything is confirmed.
    app.type(s(u"fechar-qtd-n20"), s(u"3"));
    EXPECT_EQ(app.find<QLabel>(s(u"fecharDiferenca"))->text(), s(u"+") + formatMoeda(1000));
    app.type(s(u"fechar-qtd-c25"), s(u"2"));
    // Two coins of 0,25 add 50 cents: 6000 + 50 = 6050, so the surplus grows to 1050.
    EXPECT_EQ(app.find<QLabel>(s(u"fecharContado"))->text(), formatMoeda(6050));
    EXPECT_EQ(app.find<QLabel>(s(u"fecharDiferenca"))->text(), s(u"+") + formatMoeda(1050));
    EXPECT_EQ(app.find<QLabel>(s(u"fecharSituacao"))->text(), s(u"Sobra"));
    // Above R$ 5,00 the closing asks why.
    app.click(s(u"formConfirmar"));
    // The refusal is read straight after the click, with no wait. The text has no-break spaces
    // after "R$", and ordinary ones would not match.
    EXPECT_EQ(app.find<QLabel>(s(u"formErro"))->text(),
              s(u"Informe o motivo da sobra de R$\u00a010,50 (acima de R$\u00a05,00)."));
    app.type(s(u"fecharMotivo"), s(u"troco de ontem na gaveta"));
    app.click(s(u"formConfirmar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caixa->carregando() && !caixa->resumo(); }, 15000));
    // Joining with || gives NULL if any part is NULL, so this one comparison shows that all three
    // columns were filled.
    EXPECT_EQ(test::texto(s(u"SELECT valor_fechamento || '|' || fechado_por || '|' || motivo_diferenca FROM "
                            u"aberturas_caixa")),
              s(u"6050|Maria|troco de ontem na gaveta"));

    // The same shift in the history.
    app.click(s(u"caixaHistorico"));
    auto *historico = app.waitFor<ui::TelaHistoricoCaixa>(s(u"telaHistoricoCaixa"));
    ASSERT_NE(historico, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !historico->carregando(); }, 15000));
    ASSERT_EQ(historico->sessoes()->rowCount(), 1);
    // Reads the first row only, which the row count above has shown to exist.
    const auto celula = [&](int coluna) { return historico->sessoes()->index(0, coluna).data().toString(); };
    using M = ui::HistoricoCaixaModel;
    // The cancelled sale is left out of both the amount and the count.
    EXPECT_EQ(celula(M::Faturamento), formatMoeda(2000) + s(u"\n1 venda"));
    EXPECT_EQ(celula(M::Esperado), formatMoeda(5000));
    EXPECT_EQ(celula(M::Contado), formatMoeda(6050));
    EXPECT_EQ(celula(M::Diferenca), s(u"+") + formatMoeda(1050));
    EXPECT_EQ(celula(M::Status), s(u"Fechado"));
    EXPECT_EQ(app.find<QLabel>(s(u"cartaoDivergenciasLegenda"))->text(), s(u"Líquido: +") + formatMoeda(1050));

    // The first column carries the shift's id under UserRole, and the details are opened by that
    // id.
    historico->detalhar(historico->sessoes()->index(0, 0).data(Qt::UserRole).toLongLong());
    ASSERT_NE(app.waitFor(s(u"detalheSessao")), nullptr);
    EXPECT_EQ(app.find<QLabel>(s(u"detalheVendasDinheiro"))->text(), formatMoeda(2000));
    EXPECT_EQ(app.find<QLabel>(s(u"detalhePessoas"))->text(), s(u"Aberto por Maria · Fechado por Maria"));
    EXPECT_EQ(app.find<QLabel>(s(u"detalheMotivoDiferenca"))->text(),
              s(u"Motivo da diferença: troco de ontem na gaveta"));
    auto *movimentos = app.waitFor<QTableView>(s(u"detalheMovimentos"));
    ASSERT_NE(movimentos, nullptr);
    // Five fits two sales, one top-up, one withdrawal and one cancellation.
    EXPECT_EQ(movimentos->model()->rowCount(), 5);
    // Movements of the same second come in no set order.
    QStringList descricoes;
    for (int i = 0; i < movimentos->model()->rowCount(); ++i)
        descricoes << movimentos->model()->index(i, 2).data().toString();
    // The reason typed in the cancellation form must come through to the movement's description,
    // next to the id of sale A.
    EXPECT_TRUE(descricoes.contains(QStringLiteral("Cancelamento Venda #%1: cliente desistiu").arg(vendaA)))
        << descricoes.join(u'|').toStdString();
    app.key(Qt::Key_Escape);
    EXPECT_NE(vendaB, vendaA);
}

} // namespace
} // namespace pdv
