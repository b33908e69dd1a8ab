// Every screen and panel at the window's smallest size (1024 × 700, a counter PC's
// screen), light and dark, with the long names a real catalogue has: nothing to click,
// type in or read as money lies outside what the window shows. With PDV_SCREENSHOTS_1024
// set to a folder, each view is also saved there as a PNG.
#include "AppHarness.h"
#include "Solicitantes.h"
#include "ControlesCortados.h"
#include "LojaTeste.h"

#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/DevolucaoService.h"
#include "core/services/VendaService.h"
#include "ui/screens/venda/TelaVenda.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/Overlay.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

#include <functional>

namespace pdv {
namespace {

// Names the main product and also fills the confirmation question, so tables, forms, cart and
// dialog all meet the same long text.
const QString kNomeLongo = QStringLiteral("Conjunto Colar e Brincos Banhado a Ouro 18k com Zircônias Cravejadas");

// One view to check. An empty abrir means the route alone shows it, and an empty esperar means
// there is no object to wait for, so only the fixed pause in conferir() applies.
struct Vista {
    QString nome;                 // the screenshot's name
    QString rota;                 // where it is shown
    std::function<void(test::AppHarness &)> abrir; // what opens its panel, if any
    QString esperar;              // the object that shows it is ready
};

// Clicks a button once it exists. If it never appears the click is skipped, and the failure shows
// in conferir(), because each view that uses this also names an object to wait for.
void clicar(test::AppHarness &app, const QString &nome)
{
    if (auto *b = app.waitFor<QAbstractButton>(nome))
        b->click();
}

// Triggers an action only after it exists and is enabled, since screens enable actions as their
// data arrives. The wait lasts up to 10 seconds; a timeout is recorded as a failure but does not
// stop the view.
void acionar(test::AppHarness &app, const QString &nome)
{
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *a = app.root().findChild<QAction *>(nome);
            return a && a->isEnabled();
        },
        10000));
    app.trigger(nome);
}

// The parameter is the theme's code. It selects the theme in SetUp() and ends each screenshot's
// name, so the two runs do not overwrite each other's images.
class Tela1024 : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        // All the data is written before the application starts, so the screens find it at their
        // first read. The id is kept because the sign-in below needs it.
        const qint64 ana = test::AppHarness::addUser(QStringLiteral("Ana Beatriz Figueiredo Albuquerque"),
                                                     QStringLiteral("1234"), true);
        test::AppHarness::addUser(QStringLiteral("Bruno Henrique Cavalcanti"), QStringLiteral("4321"), false);
        CategoriaRepository().create(QStringLiteral("Conjuntos e Semijoias Folheadas"));
        m_produto = test::criarProduto(kNomeLongo, 129990, 40, QStringLiteral("7890000000011"));
        test::criarProduto(QStringLiteral("Brinco Argola Prata 925 Grande Cravejado Zircônia"), 4990, 3,
                           QStringLiteral("7890000000028"));
        PromocaoInput promo;
        // A fixed price of 119990 against the product's 129990, so the promotion screens have a
        // real reduction to show.
        promo.produto_id = m_produto.id;
        promo.tipo = QStringLiteral("preco_fixo");
        promo.valor_cents = 119990;
        PromocaoRepository().create(promo);
        const qint64 cliente = test::criarCliente(QStringLiteral("Maria Aparecida dos Santos Oliveira Albuquerque"));
        // Register 1 is opened before the sale, the returns and the withdrawal, which all belong
        // to its open session.
        CaixaService().abrirCaixa(1, 100000);
        // Two pieces at the list price, 2 × 129990 = 259980, paid in cash in full. Selling two is
        // what leaves one piece for each of the two returns below.
        const qint64 venda =
            VendaService().realizarVenda({1, {{m_produto, 2, 0}}, {{QStringLiteral("dinheiro"), 259980}}, cliente,
                                          QStringLiteral("Ana Beatriz Figueiredo Albuquerque")});
        // One piece back in cash and one for a vale-troca: the cash screen's fifth card and
        // the reports' returns.
        const DevolucaoService devolucoes;
        // The sale has a single line, so index 0 is that line. Its quantity of 2 covers both
        // passes of the loop: 2 - 1 leaves 1 for the second refund, and then nothing is left to
        // return.
        const qint64 linha = devolucoes.linhasDevolviveis(venda).at(0).item_venda_id;
        for (const FormaReembolso forma : {FormaReembolso::Dinheiro, FormaReembolso::ValeTroca})
            devolucoes.devolver({.vendaId = venda,
                                 .itens = {{linha, 1}},
                                 .motivo = QStringLiteral("Presente repetido"),
                                 .forma = forma,
                                 .caixaId = 1,
                                 .solicitante = test::administrador(QStringLiteral("Ana Beatriz Figueiredo Albuquerque"))});
        CaixaService().registrarSangria(1, 50000, QStringLiteral("Pagamento do fornecedor de embalagens"),
                                        test::administrador(QStringLiteral("Ana")));

        app.start();
        app.window().resize(1024, 700);
        app.signIn(ana, QStringLiteral("1234"));
        app.ctx().themePreference.set(temaDeCodigo(QString::fromLatin1(GetParam()))); // after the start-up applied the stored one
        // Sized again now that the signed-in frame and the theme are in place. A frame whose
        // minimum size is larger than 1024 × 700 would keep the window bigger, and the assertion
        // below stops the test instead of measuring at the wrong size.
        app.window().resize(1024, 700);
        ASSERT_EQ(app.window().size(), QSize(1024, 700));
        // Stays empty when the variable is not set, and conferir() then saves no image. mkpath()
        // creates missing parent folders too and accepts a folder that already exists.
        m_pasta = qEnvironmentVariable("PDV_SCREENSHOTS_1024");
        if (!m_pasta.isEmpty())
            QDir().mkpath(m_pasta);
    }

    // Takes one view through the whole cycle: navigate, open its panel, wait, measure, save the
    // image, close. The checks are non-fatal, so one bad view does not hide the ones after it, and
    // the trace puts the view's name in each failure message.
    void conferir(const Vista &v)
    {
        SCOPED_TRACE(v.nome.toStdString());
        app.ctx().router.navigate(v.rota);
        if (v.abrir) {
            QTest::qWait(300); // the screen's first reads
            v.abrir(app);
        }
        // Waiting for a named object proves that the intended panel opened; without it a panel
        // that failed to open would leave the plain screen to be measured and pass.
        if (!v.esperar.isEmpty()) {
            EXPECT_NE(app.waitFor(v.esperar), nullptr);
        }
        QTest::qWait(400); // the rest of its reads, and the layout settling
        // An empty list means nothing is cut off. Otherwise each entry is printed on its own line,
        // so a single run shows every control to correct in this view.
        const QStringList faltas = test::controlesCortados(&app.window());
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
        if (!m_pasta.isEmpty()) {
            // The name joins view and theme, for example venda-pagamento-light.png.
            app.window().grab().save(QStringLiteral("%1/%2-%3.png").arg(m_pasta, v.nome, QString::fromLatin1(GetParam())));
        }
        // Close whatever opened, top first, and come back to a plain screen.
        ui::OverlayStack *camadas = ui::OverlayStack::of(&app.window());
        // All views share one window, so a layer left open would cover the next one. The limit of
        // five rounds keeps a layer that does not close from looping forever.
        for (int i = 0; i < 5 && !camadas->empty(); ++i) {
            camadas->top()->close();
            // The top is read again because close() may have changed the stack. If the dialog host
            // is on top, it gets Escape, the key that cancels a question.
            if (ui::Overlay *topo = camadas->top(); topo == app.ctx().dialogs())
                QTest::keyClick(topo, Qt::Key_Escape);
            // Lets the event loop finish the closing before the stack is looked at again.
            QTest::qWait(50);
        }
    }

    // Declared first, so it is constructed before SetUp() writes any data and destroyed after the
    // other members. The test framework makes a new fixture for each theme, so each run has its
    // own harness.
    test::AppHarness app;
    Produto m_produto;
    QString m_pasta;
};

TEST_P(Tela1024, EveryScreenAndPanelKeepsItsControlsAndFiguresInside)
{
    const QString id = QString::number(m_produto.id);
    // The order matters: the first view puts two products in the cart, and the payment views after
    // it add none of their own. A view that empties the cart must not come between them.
    const std::vector<Vista> vistas = {
        {QStringLiteral("venda"), QStringLiteral("/"),
         [](test::AppHarness &a) {
             // Starts from an empty cart, then leaves for another route and returns, so that the
             // sale screen is shown afresh with nothing in it.
             a.ctx().carrinho.clear();
             a.ctx().router.navigate(QStringLiteral("/produtos"));
             a.ctx().router.navigate(QStringLiteral("/"));
             QTest::qWait(300);
             QLineEdit *busca = a.waitFor<QLineEdit>(QStringLiteral("vendaBusca"));
             for (const char *codigo : {"7890000000011", "7890000000028"}) {
                 // Codes go in as a barcode reader sends them, digits and then Return. Focus is
                 // set again for each code because adding an item may move it, and the pause lets
                 // the first product be added before the next code is typed.
                 busca->setFocus();
                 QTest::keyClicks(busca, QString::fromLatin1(codigo));
                 QTest::keyClick(busca, Qt::Key_Return);
                 QTest::qWait(400);
             }
         },
         QStringLiteral("item-%1").arg(m_produto.id)},
        {QStringLiteral("venda-pagamento"), QStringLiteral("/"),
         [](test::AppHarness &a) { acionar(a, QStringLiteral("acao-venda-pagar")); }, QStringLiteral("painelPagamento")},
        {QStringLiteral("venda-pagamento-dividido"), QStringLiteral("/"),
         [](test::AppHarness &a) {
             // Splitting is an action of the payment step, so paying comes first; acionar() waits
             // until the second action is enabled.
             acionar(a, QStringLiteral("acao-venda-pagar"));
             acionar(a, QStringLiteral("acao-pagamento-dividir"));
         },
         QStringLiteral("painelPagamento")},
        // The tallest payment step: two store credits, split mode, the card's instalments.
        {QStringLiteral("venda-pagamento-vales"), QStringLiteral("/"),
         [](test::AppHarness &a) {
             // The credits are added straight to the payment step, before its panel opens, so no
             // stored vale-troca is needed for them.
             ui::EtapaPagamento &etapa = a.waitFor<ui::TelaVenda>(QStringLiteral("telaVenda"))->venda().pagamento();
             etapa.adicionarVale({QStringLiteral("KMNP3467"), 1000});
             etapa.adicionarVale({QStringLiteral("QRST6789"), 2000});
             acionar(a, QStringLiteral("acao-venda-pagar"));
             acionar(a, QStringLiteral("acao-pagamento-dividir"));
             // The entry's id is read only after the split, from the entries then present. An
             // amount there brings up the split instalments, the object this view waits for.
             etapa.setEntrada(2, etapa.entradas()[2].front().id, QStringLiteral("10"));
         },
         QStringLiteral("pagamentoParcelasDividido")},
        {QStringLiteral("produtos"), QStringLiteral("/produtos"), {}, QStringLiteral("tabelaProdutos")},
        {QStringLiteral("produtos-importar"), QStringLiteral("/produtos"),
         [](test::AppHarness &a) { clicar(a, QStringLiteral("importarProdutos")); }, QStringLiteral("importarProdutosDialog")},
        {QStringLiteral("produtos-categorias"), QStringLiteral("/produtos"),
         [](test::AppHarness &a) { clicar(a, QStringLiteral("abrirCategorias")); }, QStringLiteral("categoriasDialog")},
        {QStringLiteral("produto-novo"), QStringLiteral("/produtos/novo"), {}, QStringLiteral("salvarProduto")},
        {QStringLiteral("produto-detalhe"), QStringLiteral("/produtos/") + id, {}, QStringLiteral("detalhesProduto")},
        {QStringLiteral("produto-editar"), QStringLiteral("/produtos/%1/editar").arg(id), {}, QStringLiteral("salvarProduto")},
        {QStringLiteral("promocoes"), QStringLiteral("/promocoes"), {}, {}},
        {QStringLiteral("promocao-nova"), QStringLiteral("/promocoes/nova"), {}, {}},
        {QStringLiteral("clientes"), QStringLiteral("/clientes"), {}, QStringLiteral("tabelaClientes")},
        {QStringLiteral("clientes-novo"), QStringLiteral("/clientes"),
         [](test::AppHarness &a) { clicar(a, QStringLiteral("novoCliente")); }, QStringLiteral("formCliente")},
        {QStringLiteral("fidelidade"), QStringLiteral("/fidelidade"), {}, {}},
        {QStringLiteral("caixa"), QStringLiteral("/caixa"), {}, QStringLiteral("caixaDashboard")},
        {QStringLiteral("caixa-fechar"), QStringLiteral("/caixa"),
         [](test::AppHarness &a) { clicar(a, QStringLiteral("caixaFechar")); }, QStringLiteral("formFechamentoCaixa")},
        {QStringLiteral("caixa-historico"), QStringLiteral("/caixa/historico"), {}, QStringLiteral("historicoSessoes")},
        {QStringLiteral("relatorios"), QStringLiteral("/relatorios"), {}, QStringLiteral("relatoriosVendas")},
        {QStringLiteral("relatorios-devolucoes"), QStringLiteral("/relatorios"),
         [](test::AppHarness &a) { acionar(a, QStringLiteral("acao-relatorios-listas")); },
         QStringLiteral("relatoriosDevolucoes")},
        {QStringLiteral("devolucao"), QStringLiteral("/devolucao"), {}, QStringLiteral("devolucaoConfirmar")},
        {QStringLiteral("usuarios"), QStringLiteral("/usuarios"), {}, {}},
        {QStringLiteral("usuarios-novo"), QStringLiteral("/usuarios"),
         [](test::AppHarness &a) { clicar(a, QStringLiteral("novoUsuario")); }, QStringLiteral("novoUsuarioNome")},
        {QStringLiteral("configuracoes"), QStringLiteral("/configuracoes"), {}, QStringLiteral("secaoImpressao")},
        {QStringLiteral("aviso"), QStringLiteral("/"),
         [](test::AppHarness &a) {
             // Opens the question directly, with no callback, so nothing is deleted whatever the
             // answer. The long name and the blank line make it wrap over several lines.
             a.ctx().dialogs()->showConfirm(QStringLiteral("Excluir a categoria \"%1\"?\n\nEla some da lista de "
                                                           "seleção. Os produtos que já a usam mantêm o nome.")
                                                .arg(kNomeLongo));
         },
         QStringLiteral("dialogBox")},
    };
    for (const Vista &v : vistas)
        conferir(v);
}

// Each theme runs the whole list of views on newly seeded data.
INSTANTIATE_TEST_SUITE_P(Temas, Tela1024, ::testing::Values("light", "dark"));

} // namespace
} // namespace pdv

namespace pdv {
namespace {

// At 1024 the products' row actions fold into "Ações ▾"; its menu does what the buttons do.
TEST(Tela1024Acoes, AFoldedRowOffersItsActionsInAMenu)
{
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(QStringLiteral("Ana"), QStringLiteral("1234"), true);
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 1500, 3);
    app.start();
    app.signIn(ana, QStringLiteral("1234"));
    app.window().resize(1024, 700);
    app.ctx().router.navigate(QStringLiteral("/produtos"));
    auto *tabela = app.waitFor<QTableView>(QStringLiteral("tabelaProdutos"));
    ASSERT_NE(tabela, nullptr);
    // The rows arrive after the screen does. The wait for exactly one row, the only product
    // created, makes sure that row 0 exists before its cell is measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabela->model()->rowCount() == 1; }, 15000));
    const QRect celula = tabela->visualRect(tabela->model()->index(0, tabela->model()->columnCount() - 1));
    // The width tells the folded cell from the row of buttons. Stopping here gives a clear
    // message, where the click below would otherwise land on some button and the menu would simply
    // never come.
    ASSERT_LT(celula.width(), 150) << "not folded";

    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // table. The point is 20 pixels in from the left edge, at half the row's height.
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, celula.topLeft() + QPoint(20, celula.height() / 2));
    QMenu *menu = nullptr;
    // The lambda assigns as well as tests: the wait ends when the menu is found, and the pointer
    // is then ready for use.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = app.root().findChild<QMenu *>(QStringLiteral("menuAcoesLinha"))); },
                                5000));
    QStringList rotulos;
    for (QAction *a : menu->actions())
        rotulos << a->text();
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Editar produto"), QStringLiteral("Inativar produto"),
                                    QStringLiteral("Ver detalhes")}));
    // Index 1 is "Inativar produto", as the list just compared shows; a change in the menu's order
    // must be followed here.
    menu->actions().at(1)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 5000));
    app.key(Qt::Key_Return);
    // Reads the table itself and not the screen, repeatedly, because the write may finish after
    // the dialog has closed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return test::numero(QStringLiteral("SELECT ativo FROM produtos WHERE id = ?"), {brinco.id}) == 0; }, 15000));
}

} // namespace
} // namespace pdv
