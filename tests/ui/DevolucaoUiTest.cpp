// A return through the real window and real keys: F6 from the sale screen, the sale's
// number typed, one unit of a line chosen in the table, the reason, cash, F10.
#include "AppHarness.h"
#include "LojaTeste.h"

#include "core/services/CaixaService.h"
#include "core/services/VendaService.h"
#include "core/text/MoneyText.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace pdv {
namespace {

QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

class DevolucaoUi : public ::testing::Test {
protected:
    void teclar(const QString &texto)
    {
        for (const QChar c : texto)
            QTest::keyClick(app.window().windowHandle(), c.toLatin1());
    }
    void teclar(Qt::Key tecla) { QTest::keyClick(app.window().windowHandle(), tecla); }

    test::AppHarness app;
};

TEST_F(DevolucaoUi, OnePieceOfASaleComesBackInCashFromTheDrawer)
{
    const qint64 dona = test::AppHarness::addUser(s(u"Dona"), s(u"4321"), true);
    const Produto colar = test::criarProduto(s(u"Colar"), 3000, 10);
    const Produto brinco = test::criarProduto(s(u"Brinco"), 2000, 10);
    CaixaService().abrirCaixa(1, 10000);
    const qint64 venda = VendaService().realizarVenda(
        {1, {{colar, 2, 0}, {brinco, 1, 0}}, {{s(u"dinheiro"), 8000}}, {}, s(u"Dona")});
    app.start();
    app.signIn(dona, s(u"4321"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(s(u"telaVenda")) != nullptr; }, 15000));
    teclar(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"devolucaoVenda"; }, 15000)) << app.focusName().toStdString();
    teclar(QString::number(venda));
    teclar(Qt::Key_Return);
    // The table takes the cursor on the first line's quantity: a digit starts the edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find<QLabel>(s(u"devolucaoResumoVenda"))->text() ==
                                             s(u"Venda #%1").arg(venda); }, 15000));
    teclar(s(u"5")); // more than sold: held to the two left
    teclar(Qt::Key_Return);
    EXPECT_EQ(app.find<QLabel>(s(u"devolucaoTotal"))->text(),
              s(u"Valor da devolução: %1").arg(formatMoeda(6000)));
    // Typed again: the new figure replaces it.
    teclar(s(u"1"));
    teclar(Qt::Key_Return);
    EXPECT_EQ(app.find<QLabel>(s(u"devolucaoTotal"))->text(),
              s(u"Valor da devolução: %1").arg(formatMoeda(3000)));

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
}

} // namespace
} // namespace pdv
