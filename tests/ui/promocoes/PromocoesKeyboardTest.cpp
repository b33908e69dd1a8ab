// A promotion by keys only: from the list, a new one for a product found by typing, its
// price typed and saved with Enter, then switched off from the list. Runs again on X.
#include "../produtos/CatalogoApp.h"
#include "LojaTeste.h"

#include "ui/screens/promocoes/TelaPromocoes.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

using test::numero;

// Needs nothing beyond the catalogue fixture: the same signed-in window and route helpers serve
// the promotion screens.
class PromocoesKeyboard : public test::CatalogoApp {};

TEST_F(PromocoesKeyboard, NewFixedPricePromotionThenSwitchItOff)
{
    test::criarProduto(QStringLiteral("Anel dourado"), 1000, 10);
    abrir(QStringLiteral("/promocoes"));
    // The empty-list notice shows that loading is over before the shortcut is sent. The label is
    // looked up again on each poll because it may not exist at first.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *aviso = app.find<QLabel>(QStringLiteral("promocoesAviso"));
            return aviso && aviso->text().startsWith(QStringLiteral("Nenhuma promoção cadastrada"));
        },
        15000));
    app.key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"buscaProdutoPromocao"; }, 15000))
        << app.focusName().toStdString() << " " << rota().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("anel"));
    ASSERT_NE(app.waitFor(QStringLiteral("resultadosProduto")), nullptr);
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"tipoPromocao"; }, 15000));
    // No type is chosen, and the next field is the fixed price, so that is the type a new
    // promotion starts with.
    app.key(Qt::Key_Tab);
    ASSERT_EQ(app.focusName(), QStringLiteral("precoFixo"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7,90"));
    // The amount follows the currency sign after a no-break space (U+00A0); an ordinary space
    // would not match.
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("previaTotal"))->text(), QStringLiteral("R$\u00A07,90"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rota() == u"/promocoes"; }, 15000));
    // 7,90 is stored in cents as 790.
    EXPECT_EQ(numero(QStringLiteral("SELECT valor_cents FROM promocoes WHERE ativo = 1")), 790);

    auto *tela = app.waitFor<ui::TelaPromocoes>(QStringLiteral("telaPromocoes"));
    ASSERT_NE(tela, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"tabelaPromocoes"; }, 15000));
    // Focus alone is not enough: the shortcut is sent only once the table has a current row for it
    // to act on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->tabela()->currentIndex().isValid(); }, 15000));
    app.key(Qt::Key_T, Qt::ControlModifier);
    // The promotion is kept with ativo = 0 rather than deleted, and the database is polled until
    // the change arrives.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return numero(QStringLiteral("SELECT COUNT(*) FROM promocoes WHERE ativo = 0")) == 1; }, 15000));
}

} // namespace
} // namespace pdv
