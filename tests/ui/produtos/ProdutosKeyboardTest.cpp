// The catalogue by keys only: a new product with a category created on the spot, then
// found, opened and edited from the list. Runs again on a real X server.
#include "CatalogoApp.h"
#include "LojaTeste.h"

#include "ui/screens/produtos/TelaProdutos.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

using test::numero;
using test::texto;

// Text and keys go to whatever has the focus at that moment, so a change in the tab order sends
// them to another field and the test fails.
class ProdutosKeyboard : public test::CatalogoApp {
protected:
    void digitar(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    void tab(int vezes = 1)
    {
        for (int i = 0; i < vezes; ++i)
            app.key(Qt::Key_Tab);
    }
    // The focus may arrive only after a screen or dialog has opened, so it is polled; false means
    // it did not arrive within 15 seconds.
    bool focoEm(const QString &nome)
    {
        return QTest::qWaitFor([&] { return app.focusName() == nome; }, 15000);
    }
};

TEST_F(ProdutosKeyboard, NewProductWithANewCategoryThenFindAndEditIt)
{
    abrir(QStringLiteral("/produtos"));
    ASSERT_TRUE(focoEm(QStringLiteral("buscaProdutos")));

    app.key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(focoEm(QStringLiteral("nome"))) << app.focusName().toStdString();
    digitar(QStringLiteral("Brinco argola"));
    tab(3); // SKU, barcode, category
    ASSERT_EQ(app.focusName(), QStringLiteral("categoria"));
    tab();
    ASSERT_EQ(app.focusName(), QStringLiteral("novaCategoria"));
    // Space presses the focused button, which opens the prompt for the category's name.
    app.key(Qt::Key_Space);
    ASSERT_TRUE(focoEm(QStringLiteral("nomeNovaCategoria")));
    digitar(QStringLiteral("Brincos"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(focoEm(QStringLiteral("categoria")));
    auto *categoria = app.find<QComboBox>(QStringLiteral("categoria"));
    // The focus coming back does not prove that the new category is selected yet, so its name is
    // awaited separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return categoria->currentText() == u"Brincos"; }, 15000));
    tab(2); // "+", stock
    ASSERT_EQ(app.focusName(), QStringLiteral("estoque"));
    // Selects what the field already holds, so that the typed 2 replaces it instead of being added
    // to it.
    app.key(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("2"));
    tab();
    digitar(QStringLiteral("49,90"));
    tab();
    digitar(QStringLiteral("18"));
    // Return in the last field typed saves the form, and the return to the list marks the end of
    // the save.
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rota() == u"/produtos"; }, 15000));
    // The SKU field was tabbed over and left empty, so the product was numbered 1001.
    EXPECT_EQ(texto(QStringLiteral("SELECT categoria FROM produtos WHERE sku = '1001'")), QStringLiteral("Brincos"));
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE sku = '1001'")), 2);

    // Back on the list, typing where the cursor is; Enter goes into the rows, F2 edits.
    test::criarProduto(QStringLiteral("Colar"), 1000, 1);
    ASSERT_TRUE(focoEm(QStringLiteral("buscaProdutos")));
    digitar(QStringLiteral("argola"));
    auto *tela = app.find<ui::TelaProdutos>(QStringLiteral("telaProdutos"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->tabela()->model()->rowCount() == 1; }, 15000));
    app.key(Qt::Key_Return);
    ASSERT_EQ(app.focusName(), QStringLiteral("tabelaProdutos"));
    app.key(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rota().endsWith(u"/editar"); }, 15000));
    ASSERT_TRUE(focoEm(QStringLiteral("nome")));
    app.key(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("Brinco argola grande"));
    app.key(Qt::Key_S, Qt::ControlModifier);
    // Saving an edit leaves for a route that contains the product's id, which this test does not
    // know, so only the departure from the edit route is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rota().endsWith(u"/editar"); }, 15000));
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM produtos WHERE sku = '1001'")),
              QStringLiteral("Brinco argola grande"));
}

} // namespace
} // namespace pdv
