// The product screens driven as the owner drives them, over a fresh data folder.
#include "CatalogoApp.h"
#include "LojaTeste.h"

#include "ui/screens/produtos/FiltroProdutos.h"
#include "ui/screens/produtos/ProdutosModel.h"
#include "ui/screens/produtos/TelaProdutos.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

using test::numero;
using test::texto;

// The form cases fill and save through the first two helpers; the list cases wait for the rows and
// read them through the other two.
class ProdutosTela : public test::CatalogoApp {
protected:
    // Fills the new-product form's required fields and saves with the button.
    void preencherNovo(const QString &nome, const QString &sku, const QString &preco)
    {
        // The form is left filled but not saved: the callers click the button themselves, because
        // they expect different outcomes. An empty SKU asks for an automatic number.
        abrir(QStringLiteral("/produtos/novo"));
        ASSERT_NE(app.waitFor<QLineEdit>(QStringLiteral("nome")), nullptr);
        app.type(QStringLiteral("nome"), nome);
        app.type(QStringLiteral("sku"), sku);
        app.type(QStringLiteral("precoVenda"), preco);
        app.type(QStringLiteral("custo"), QStringLiteral("18,00"));
    }
    // Only for a save that succeeds without a question. A refused save or an open question keeps
    // the route on the form, and the wait then runs out.
    void salvarEVoltar()
    {
        app.click(QStringLiteral("salvarProduto"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return rota() == u"/produtos"; }, 15000)) << rota().toStdString();
    }
    // Waits until the table's notice no longer says it is loading, so the rows can be read. EXPECT
    // is used because ASSERT cannot return from a function with a result; callers check for null
    // instead.
    ui::TelaProdutos *listaCarregada()
    {
        auto *tela = app.waitFor<ui::TelaProdutos>(QStringLiteral("telaProdutos"));
        if (tela) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return tela->tabela()->textoDoAviso() != QStringLiteral("Carregando…"); },
                                        15000));
        }
        return tela;
    }
    // Reads the model the table shows, so the category filter and the low-stock view apply.
    // EditRole gives the name alone, while the display text may carry the category on a second
    // line.
    QStringList nomesVisiveis(ui::TelaProdutos *tela)
    {
        QStringList nomes;
        auto *modelo = tela->tabela()->model();
        for (int i = 0; i < modelo->rowCount(); ++i)
            nomes << modelo->index(i, ui::ProdutosModel::Produto_).data(Qt::EditRole).toString();
        return nomes;
    }
};

TEST_F(ProdutosTela, NewProductNumbersAnEmptySkuUppercasesATypedOneAndRefusesBadText)
{
    // The price ends in the letter O, not a zero, so it is not a number.
    preencherNovo(QStringLiteral("Brinco argola"), {}, QStringLiteral("12,9O"));
    app.click(QStringLiteral("salvarProduto"));
    EXPECT_EQ(textoDe(QStringLiteral("erroProduto")), QStringLiteral("Preço de venda inválido."));
    // The price as a spreadsheet for the import writes it.
    app.type(QStringLiteral("precoVenda"), QStringLiteral("R$ 1.299,00"));
    // The same notation that is good for a price is refused here, because stock is counted in
    // whole units.
    app.type(QStringLiteral("estoque"), QStringLiteral("1.234,56"));
    app.click(QStringLiteral("salvarProduto"));
    // textoDe returns as soon as the label holds something, and it still held the price error
    // before this click. The new sentence therefore has to be in place when the click returns.
    EXPECT_EQ(textoDe(QStringLiteral("erroProduto")), QStringLiteral("Estoque deve ser um número inteiro ≥ 0."));
    EXPECT_EQ(app.find<QLineEdit>(QStringLiteral("nome"))->text(), QStringLiteral("Brinco argola")); // kept
    app.type(QStringLiteral("estoque"), QStringLiteral("3"));
    salvarEVoltar();
    EXPECT_EQ(texto(QStringLiteral("SELECT sku FROM produtos WHERE nome = 'Brinco argola'")), QStringLiteral("1001"));
    // "R$ 1.299,00" is read with the dot as thousands separator and stored in cents: 129900.
    EXPECT_EQ(numero(QStringLiteral("SELECT preco_venda FROM produtos WHERE sku = '1001'")), 129900);
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE sku = '1001'")), 3);
    // Fields left empty are stored as NULL, not as empty text.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE sku = '1001' AND descricao IS NULL "
                                    "AND codigo_barras IS NULL")),
              1);

    // A price of nothing is asked before it is saved.
    preencherNovo(QStringLiteral("Anel"), QStringLiteral(" ab-1 "), QStringLiteral("0"));
    app.click(QStringLiteral("salvarProduto"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->message(), QStringLiteral("O preço de venda é R$ 0,00. Salvar mesmo assim?"));
    // Escape answers no: the form stays open with the cursor back in the price.
    app.key(Qt::Key_Escape);
    EXPECT_EQ(app.focusName(), QStringLiteral("precoVenda"));
    EXPECT_EQ(rota(), QStringLiteral("/produtos/novo"));
    // The refusal is not remembered, so saving again asks again, and this time Return accepts.
    app.click(QStringLiteral("salvarProduto"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rota() == u"/produtos"; }, 15000)) << rota().toStdString();
    // The SKU typed as " ab-1 " was stored without its blanks and in capitals.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE sku = 'AB-1' AND preco_venda = 0")), 1);

    // A typed SKU that is taken is refused as it is, with no second try.
    preencherNovo(QStringLiteral("Outro anel"), QStringLiteral("AB-1"), QStringLiteral("20"));
    app.click(QStringLiteral("salvarProduto"));
    EXPECT_EQ(textoDe(QStringLiteral("erroProduto")), QStringLiteral("SKU ou código de barras já cadastrado."));
    EXPECT_EQ(rota(), QStringLiteral("/produtos/novo"));
    // Still only Brinco argola and Anel: the refused product left no row.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos")), 2);
}

TEST_F(ProdutosTela, EditKeepsADeactivatedCategoryClearsTheDescriptionAndUnknownIdsAreNotFound)
{
    const Produto colar = test::criarProduto(QStringLiteral("Colar"), 1990, 4);
    // Antiga is inactive from the start. Products hold the category's name as text, so the update
    // below can give it to the product by name alone.
    test::sql(QStringLiteral("INSERT INTO categorias (nome, ativo) VALUES ('Antiga', 0), ('Brincos', 1)"));
    test::sql(QStringLiteral("UPDATE produtos SET descricao = 'Banhado', categoria = 'Antiga' WHERE id = ?"),
              {colar.id});

    abrir(QStringLiteral("/produtos/%1/editar").arg(colar.id));
    auto *preco = app.waitFor<QLineEdit>(QStringLiteral("precoVenda"));
    ASSERT_NE(preco, nullptr);
    EXPECT_EQ(preco->text(), QStringLiteral("19,90"));
    auto *categoria = app.find<QComboBox>(QStringLiteral("categoria"));
    // The categories arrive after the form, so the count is awaited: Antiga, which is inactive but
    // still belongs to this product, and the active Brincos.
    ASSERT_TRUE(QTest::qWaitFor([&] { return categoria->count() == 2; }, 15000));
    EXPECT_EQ(categoria->itemText(0), QStringLiteral("Antiga"));
    EXPECT_EQ(categoria->currentText(), QStringLiteral("Antiga"));

    app.find<QPlainTextEdit>(QStringLiteral("descricao"))->clear();
    app.type(QStringLiteral("estoque"), QStringLiteral("12"));
    app.click(QStringLiteral("salvarProduto"));
    // An edit ends on the product's own page, whereas a new product goes back to the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rota() == QStringLiteral("/produtos/%1").arg(colar.id); }, 15000));
    EXPECT_EQ(textoDe(QStringLiteral("detalheEstoque")), QStringLiteral("12 unidades"));
    // The cleared description is stored as NULL, which texto reports as nullopt.
    EXPECT_EQ(texto(QStringLiteral("SELECT descricao FROM produtos WHERE id = ?"), {colar.id}), std::nullopt);
    EXPECT_EQ(texto(QStringLiteral("SELECT categoria FROM produtos WHERE id = ?"), {colar.id}),
              QStringLiteral("Antiga"));

    // Zero, a text that is no number, and an id that no product has, each tried on the detail and
    // on the edit route: six addresses in all.
    for (const QString &id : {QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("999")}) {
        for (const QString &sufixo : {QString(), QStringLiteral("/editar")}) {
            SCOPED_TRACE((id + sufixo).toStdString());
            abrir(QStringLiteral("/produtos/") + id + sufixo);
            EXPECT_NE(app.waitFor(QStringLiteral("produtoNaoEncontrado")), nullptr);
        }
    }
}

TEST_F(ProdutosTela, ListSearchesFiltersByCategoryShowsLowStockAndDeactivates)
{
    // The stocks lie on both sides of the limit: 5 is the highest that counts as low, 6 the first
    // that does not, and 0 belongs to the product made inactive below.
    const Produto anel = test::criarProduto(QStringLiteral("Anel prata"), 1000, 5);
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 1500, 6);
    const Produto colar = test::criarProduto(QStringLiteral("Colar"), 2000, 0);
    test::sql(QStringLiteral("UPDATE produtos SET categoria = 'Anéis' WHERE id = ?"), {anel.id});
    test::sql(QStringLiteral("UPDATE produtos SET categoria = 'Brincos' WHERE id = ?"), {brinco.id});
    test::sql(QStringLiteral("UPDATE produtos SET ativo = 0 WHERE id = ?"), {colar.id});
    test::sql(QStringLiteral("INSERT INTO categorias (nome) VALUES ('Anéis'), ('Brincos')"));

    // The low-stock view: 5 units or fewer, an inactive product included.
    abrir(QStringLiteral("/produtos?estoque=baixo"));
    auto *tela = listaCarregada();
    ASSERT_NE(tela, nullptr);
    EXPECT_NE(app.find(QStringLiteral("faixaEstoqueBaixo")), nullptr);
    EXPECT_EQ(nomesVisiveis(tela), (QStringList{QStringLiteral("Anel prata"), QStringLiteral("Colar")}));
    // The screen's own model keeps all three rows whatever the table shows. Colar is therefore row
    // 2 here, although it is the second name in the filtered table.
    EXPECT_EQ(tela->model()->index(0, ui::ProdutosModel::Estoque).data().toString(), QStringLiteral("5 UN"));
    EXPECT_TRUE(tela->model()->index(0, 0).data(ui::ProdutosModel::EstoqueBaixoRole).toBool());
    EXPECT_FALSE(tela->model()->index(1, 0).data(ui::ProdutosModel::EstoqueBaixoRole).toBool());
    EXPECT_EQ(tela->model()->index(2, ui::ProdutosModel::Status).data().toString(), QStringLiteral("Inativo"));
    // From here on the tester follows the model's signals and aborts the run when a change breaks
    // the rules of Qt's item models, so later reloads are checked too for as long as the screen
    // keeps this model.
    QAbstractItemModelTester verificador(tela->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    app.click(QStringLiteral("limparFiltro"));
    // Clearing the filter may bring up another screen, so the pointer is fetched again and the
    // rows awaited.
    tela = listaCarregada();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(nomesVisiveis(tela).size(), 3);

    // The category filter works on the loaded rows.
    auto *filtro = app.find<QComboBox>(QStringLiteral("filtroCategoria"));
    // Three entries: the first, which filters nothing, and the two categories. Without the wait,
    // findText could return -1 and no entry would be selected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return filtro->count() == 3; }, 15000));
    filtro->setCurrentIndex(filtro->findText(QStringLiteral("Brincos")));
    EXPECT_EQ(nomesVisiveis(tela), QStringList{QStringLiteral("Brinco")});
    filtro->setCurrentIndex(0);

    // A search lists active products only; clearing it brings the inactive one back.
    app.type(QStringLiteral("buscaProdutos"), QStringLiteral("o"));
    // "Colar" contains an "o" as well but is inactive, and "Anel prata" has none, so Brinco alone
    // remains.
    EXPECT_TRUE(QTest::qWaitFor([&] { return nomesVisiveis(tela) == QStringList{QStringLiteral("Brinco")}; }, 15000));
    app.find<QLineEdit>(QStringLiteral("buscaProdutos"))->clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return nomesVisiveis(tela).size() == 3; }, 15000));

    // "Inativar" among the row's actions, reached from the keyboard and by its name (Shift+F10
    // opens them as a menu), asks first; "no" changes nothing.
    tela->tabela()->setFocus();
    // With no filter or search left, row 1 is Brinco both in the table and in the screen's model.
    tela->tabela()->setCurrentIndex(tela->tabela()->model()->index(1, 0));
    QTest::keyClick(tela->tabela(), Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = app.find<QMenu>(QStringLiteral("menuAcoesLinha"));
    ASSERT_NE(menu, nullptr);
    QAction *inativar = nullptr;
    // Looks the action up by its text, so its position in the menu does not matter.
    for (QAction *acao : menu->actions())
        if (acao->text() == QStringLiteral("Inativar produto"))
            inativar = acao;
    ASSERT_NE(inativar, nullptr);
    inativar->trigger();
    EXPECT_EQ(responder(false), QStringLiteral("Inativar \"Brinco\"?\n\nO produto some da lista e da busca do PDV, "
                                               "mas o histórico de vendas é mantido."));
    EXPECT_EQ(numero(QStringLiteral("SELECT ativo FROM produtos WHERE id = ?"), {brinco.id}), 1);
    // The same action clicked in its row.
    auto *acoes =
        qobject_cast<ui::BotoesLinhaDelegate *>(tela->tabela()->itemDelegateForColumn(ui::ProdutosModel::Acoes));
    const QModelIndex celula = tela->tabela()->model()->index(1, ui::ProdutosModel::Acoes);
    // The buttons are drawn by the delegate and are not widgets, so they cannot be found by name.
    // The delegate is asked for the rectangle instead, with the last argument choosing the button.
    const QRect botao =
        acoes->retanguloDoBotao(celula, tela->tabela()->visualRect(celula), tela->tabela()->fontMetrics(), 1);
    // visualRect works in the viewport's coordinates, so the click goes to the viewport and not to
    // the table.
    QTest::mouseClick(tela->tabela()->viewport(), Qt::LeftButton, {}, botao.center());
    responder(true);
    // The product stays in this list and only its status changes; the wait also ensures that the
    // database is read after the change.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tela->model()->index(1, ui::ProdutosModel::Status).data().toString() == u"Inativo"; }, 15000));
    EXPECT_EQ(numero(QStringLiteral("SELECT ativo FROM produtos WHERE id = ?"), {brinco.id}), 0);
}

TEST_F(ProdutosTela, CategoryNamesAreOneWhateverTheirCaseAndRenamingReachesEveryProduct)
{
    test::sql(QStringLiteral("INSERT INTO categorias (nome) VALUES ('Anel'), ('Colares')"));
    // The rename buttons are named after the category's id, so the id is needed to find the right
    // one.
    const qint64 anel = numero(QStringLiteral("SELECT id FROM categorias WHERE nome = 'Anel'"));
    for (const QString &nome : {QStringLiteral("Anel 1"), QStringLiteral("Anel 2"), QStringLiteral("Colar")}) {
        const Produto p = test::criarProduto(nome, 1000, 9);
        test::sql(QStringLiteral("UPDATE produtos SET categoria = ? WHERE id = ?"),
                  {nome.startsWith(u"Anel") ? QStringLiteral("Anel") : QStringLiteral("Colares"), p.id});
    }
    abrir(QStringLiteral("/produtos"));
    auto *tela = listaCarregada();
    ASSERT_NE(tela, nullptr);
    app.click(QStringLiteral("abrirCategorias"));
    // Once this button exists, the dialog has loaded its categories.
    ASSERT_NE(app.waitFor(QStringLiteral("renomear-%1").arg(anel)), nullptr);

    // "anel" beside "Anel" is refused under the field, and nothing is added.
    app.type(QStringLiteral("novaCategoria"), QStringLiteral("anel"));
    EXPECT_EQ(app.find<QPushButton>(QStringLiteral("adicionarCategoria"))->text(), QStringLiteral("Adicionar"));
    app.click(QStringLiteral("adicionarCategoria"));
    EXPECT_EQ(textoDe(QStringLiteral("erroCategorias")), QStringLiteral("Já existe a categoria \"Anel\"."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM categorias")), 2);

    // A taken name, in any letter case, is refused and the rename stays open.
    app.click(QStringLiteral("renomear-%1").arg(anel));
    ASSERT_NE(app.waitFor(QStringLiteral("renomearCampo")), nullptr);
    EXPECT_EQ(app.focusName(), QStringLiteral("renomearCampo"));
    app.type(QStringLiteral("renomearCampo"), QStringLiteral("COLARES"));
    app.key(Qt::Key_Return);
    // While adding shows its error under the field, renaming reports a taken name in a dialog,
    // which has to be answered before the field can be used again.
    EXPECT_EQ(responder(true), QStringLiteral("Já existe uma categoria com esse nome."));
    ASSERT_NE(app.find(QStringLiteral("renomearCampo")), nullptr);

    app.find<QLineEdit>(QStringLiteral("renomearCampo"))->setText(QStringLiteral("Anéis")); // typed keys are ASCII only
    app.key(Qt::Key_Return);
    // The field goes away once the rename is accepted, so its absence marks the end of the save.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(QStringLiteral("renomearCampo")) == nullptr; }, 15000));
    // Both products that held the old name now hold the new one, since each keeps the name as text
    // and not a reference to the category.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE categoria = 'Anéis'")), 2);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE categoria = 'Anel'")), 0);

    // The list behind follows: its filter offers the new name and the rows show it.
    app.key(Qt::Key_Escape);
    auto *filtro = app.find<QComboBox>(QStringLiteral("filtroCategoria"));
    // findText gives -1 until the filter has been filled again with the new name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return filtro->findText(QStringLiteral("Anéis")) >= 0; }, 15000));
    // The display text of the first column is the name, a line break and the category.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tela->model()->index(0, 0).data().toString() == QStringLiteral("Anel 1\nAnéis"); }, 15000));
}

} // namespace
} // namespace pdv
