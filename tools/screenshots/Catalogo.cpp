// The catalogue screens for the README: product list, product form, import preview and
// promotion form, over the throw-away data folder of main.cpp (signed in).
#include "Catalogo.h"

#include "Fotografia.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/PromocaoRepository.h"
#include "ui/common/FindVisible.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/MainWindow.h"
#include "ui/screens/produtos/ImportarProdutosDialog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <cstdio>

namespace pdv {

namespace {

// Writes straight through the repositories, without the screens. The prices are in cents: 8990 is
// R$ 89,90.
void semearCatalogo()
{
    // Holds character pointers instead of QString so that the table can be constexpr; the loop
    // below makes the strings.
    struct Item {
        const char16_t *nome, *sku, *categoria;
        Cents preco, custo;
        qint64 estoque;
    };
    // The sku 2002 comes back in the CSV file further down, there at 54,90 against the 4990 here,
    // so the import has a product that already exists. Change the two together.
    static constexpr Item itens[] = {
        {u"Anel solitário prata", u"2001", u"Anéis", 8990, 3200, 12},
        {u"Brinco argola dourado", u"2002", u"Brincos", 4990, 1800, 3},
        {u"Brinco gota cristal", u"2003", u"Brincos", 5990, 2100, 9},
        {u"Colar choker pérolas", u"2004", u"Colares", 12900, 4800, 0},
        {u"Pulseira elos", u"2005", u"Pulseiras", 7490, 2600, 5},
        {u"Tornozeleira conchas", u"2006", u"Pulseiras", 3990, 1200, 21},
    };
    const ProdutoRepository produtos;
    for (const Item &i : itens) {
        ProdutoInput p;
        p.nome = QString::fromUtf16(i.nome);
        p.sku = QString::fromUtf16(i.sku);
        p.categoria = QString::fromUtf16(i.categoria);
        p.preco_venda = i.preco;
        p.custo = i.custo;
        p.estoque_atual = i.estoque;
        produtos.create(p);
        // Called once per product, so "Brincos" and "Pulseiras" are passed twice. The dereference
        // holds because categoria was filled a few lines above.
        CategoriaRepository().create(*p.categoria);
    }
    PromocaoInput leve;
    // A fixed id, not one returned by the loop above: it depends on the products created earlier
    // in the run. The offer is three units for the price of two.
    leve.produto_id = 2;
    leve.tipo = TipoPromocao::levePague;
    leve.leve_qtd = 3;
    leve.pague_qtd = 2;
    PromocaoRepository().create(leve);
}

} // namespace

// Seeds first, then goes from screen to screen. Each picture waits for a widget of its own screen;
// when that does not show in time, the picture is skipped and the next one is still tried. The ids
// in the routes are literals and rely on the records made before.
void screenshotsCatalogo(ui::AppContext &ctx, ui::MainWindow &window, const QString &folder)
{
    semearCatalogo();
    ctx.themePreference.set(Tema::Claro);

    ctx.router.navigate(QStringLiteral("/produtos"));
    if (pronto(&window, QStringLiteral("tabelaProdutos")))
        gravar(window, folder, QStringLiteral("produtos-lista"));

    ctx.router.navigate(QStringLiteral("/produtos/2/editar"));
    if (pronto(&window, QStringLiteral("salvarProduto")))
        gravar(window, folder, QStringLiteral("produtos-form"));

    ctx.router.navigate(QStringLiteral("/produtos"));
    if (pronto(&window, QStringLiteral("tabelaProdutos"))) {
        // Opening for writing empties a file left by an earlier run, so the preview holds just
        // these rows.
        QFile arquivo(QDir::temp().filePath(QStringLiteral("produtos-exemplo.csv")));
        if (arquivo.open(QIODevice::WriteOnly)) {
            // The rows differ on purpose of the preview: one with a known sku, two without a sku
            // and one without a name. The semicolon separates the columns because the prices use
            // the comma, and the bytes are UTF-8 for the accents.
            arquivo.write(QStringLiteral("Nome;SKU;Categoria;Preço de venda;Custo;Estoque\r\n"
                                         "Brinco argola dourado;2002;Brincos;54,90;18,00;3\r\n"
                                         "Anel trançado;;Anéis;69,90;25,00;4\r\n"
                                         "Colar veneziana;;Colares;39,90;14,00;10\r\n"
                                         ";;;1,00;1,00;\r\n")
                              .toUtf8());
            arquivo.close();
        }
        ui::findVisible<QAbstractButton>(&window, QStringLiteral("importarProdutos"))->click();
        // Looked up right after the click, so the button has to open the dialog without blocking;
        // a dialog run in its own loop would hold click() until it was closed.
        auto *dialogo = window.findChild<ui::ImportarProdutosDialog *>(QStringLiteral("importarProdutosDialog"));
        if (dialogo) {
            // Hands over the path directly, which avoids a file chooser that nobody would answer
            // here.
            dialogo->lerArquivo(arquivo.fileName());
            if (pronto(&window, QStringLiteral("contadorNovos")))
                gravar(window, folder, QStringLiteral("importar-previa"));
            dialogo->close();
        }
    }

    ctx.router.navigate(QStringLiteral("/promocoes/1/editar"));
    if (pronto(&window, QStringLiteral("previaPromocao")))
        gravar(window, folder, QStringLiteral("promocao-form"));
}

} // namespace pdv
