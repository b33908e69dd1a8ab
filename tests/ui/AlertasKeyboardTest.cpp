// What the cashier must see comes to the front, and what the cashier types is not lost:
// an alert raised inside a panel is drawn above it with the keyboard, a message at the end
// of a sale lets the next scan through, a code that finds nothing says so. Keyboard suites
// also run on a real X server, where focus and stacking are real.
#include "produtos/CatalogoApp.h"
#include "LojaTeste.h"
#include "Teclado.h"

#include "core/repositories/CategoriaRepository.h"
#include "core/services/CaixaService.h"
#include "ui/screens/venda/TelaVenda.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/ModalPanel.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv {
namespace {

using test::numero;

class AlertasKeyboard : public test::CatalogoApp {
protected:
    // The alert is the topmost open layer, is what the window shows at its middle (not
    // hidden under a panel), and has the keyboard.
    void esperarAlertaNaFrente()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos().isOpen(); }, 15000)) << "nenhum alerta";
        EXPECT_EQ(ui::OverlayStack::of(&app.window())->top(), &dialogos());
        QWidget *caixa = app.find(QStringLiteral("dialogBox"));
        ASSERT_NE(caixa, nullptr);
        const QPoint meio = app.window().mapFromGlobal(caixa->mapToGlobal(caixa->rect().center()));
        QWidget *visivel = app.window().childAt(meio);
        EXPECT_TRUE(visivel == caixa || caixa->isAncestorOf(visivel))
            << "no meio da janela: " << (visivel ? visivel->objectName().toStdString() : "nada");
        QWidget *foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && caixa->isAncestorOf(foco)) << app.focusName().toStdString();
    }

    // Keys as the keyboard sends them: to the window, reaching whatever has the focus at
    // the moment each one arrives (so a key that closes a message hands the next ones on).
    void teclar(const QString &texto) { test::teclar(app.window(), texto); }
    void teclar(Qt::Key tecla) { test::teclar(app.window(), tecla); }

    ui::TelaVenda *telaVenda() { return app.waitFor<ui::TelaVenda>(QStringLiteral("telaVenda")); }
    size_t linhas() { return telaVenda()->venda().carrinho().itens().size(); }

    void escanear(const QString &codigo, size_t linhasDepois)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 5000)) << app.focusName().toStdString();
        teclar(codigo);
        teclar(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return linhas() == linhasDepois; }, 15000));
    }
};

TEST_F(AlertasKeyboard, TheStockRefusalOfF10ShowsAboveThePaymentPanelAndGivesTheFieldBack)
{
    // One in stock, two scanned: the sale refuses it when sent.
    const Produto anel = test::criarProduto(QStringLiteral("Anel"), 1000, 1, QStringLiteral("7890000000011"));
    CaixaService().abrirCaixa(1, 10000);
    abrir(QStringLiteral("/"));
    escanear(*anel.codigo_barras, 1);
    escanear(*anel.codigo_barras, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return telaVenda()->venda().carrinho().itens()[0].quantidade == 2; }, 5000));

    teclar(Qt::Key_F12);
    ASSERT_NE(app.waitFor(QStringLiteral("painelPagamento")), nullptr);
    teclar(Qt::Key_F1);
    teclar(QStringLiteral("20"));
    teclar(Qt::Key_F10);
    esperarAlertaNaFrente();
    EXPECT_EQ(dialogos().title(), QStringLiteral("Erro na venda"));
    EXPECT_TRUE(dialogos().message().contains(QStringLiteral("Estoque insuficiente"))) << dialogos().message().toStdString();
    teclar(Qt::Key_Return);
    EXPECT_FALSE(dialogos().isOpen());
    EXPECT_NE(app.find(QStringLiteral("painelPagamento")), nullptr);
    EXPECT_EQ(app.focusName(), QStringLiteral("pagamentoRecebido"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM vendas")), 0);
}

TEST_F(AlertasKeyboard, TheImportRefusalShowsAboveTheImportPanel)
{
    abrir(QStringLiteral("/produtos"));
    app.click(QStringLiteral("importarProdutos"));
    QWidget *dialogo = app.waitFor(QStringLiteral("importarProdutosDialog"));
    ASSERT_NE(dialogo, nullptr);
    const QString caminho = app.home().path() + QStringLiteral("/sem-nome.csv");
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("Preço;Estoque\n10,00;3\n");
    arquivo.close();

    // Dropped on the panel, as from the file manager.
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(caminho)});
    const QPoint meio = dialogo->rect().center();
    QDragEnterEvent entrar(meio, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialogo, &entrar);
    QDropEvent soltar(QPointF(meio), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialogo, &soltar);

    esperarAlertaNaFrente();
    EXPECT_TRUE(dialogos().message().contains(QStringLiteral("Nome"))) << dialogos().message().toStdString();
    teclar(Qt::Key_Return);
    EXPECT_EQ(ui::OverlayStack::of(&app.window())->top(), dialogo);
    QWidget *foco = QApplication::focusWidget();
    EXPECT_TRUE(foco && (foco == dialogo || dialogo->isAncestorOf(foco))) << app.focusName().toStdString();
}

TEST_F(AlertasKeyboard, TheCategoryDeleteQuestionShowsAboveItsPanelAndItsAnswerIsKept)
{
    const Categoria brincos = CategoriaRepository().create(QStringLiteral("Brincos"));
    abrir(QStringLiteral("/produtos"));
    app.click(QStringLiteral("abrirCategorias"));
    ASSERT_NE(app.waitFor(QStringLiteral("categoriasDialog")), nullptr);
    app.waitFor(QStringLiteral("excluir-%1").arg(brincos.id));
    app.click(QStringLiteral("excluir-%1").arg(brincos.id));
    esperarAlertaNaFrente();
    EXPECT_EQ(dialogos().title(), QStringLiteral("Excluir categoria"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return numero(QStringLiteral("SELECT ativo FROM categorias WHERE id = ?"), {brincos.id}) == 0; }, 15000));
    EXPECT_NE(app.find(QStringLiteral("categoriasDialog")), nullptr);
}

TEST_F(AlertasKeyboard, AnAlertStaysAboveAFormWhicheverOpenedFirst)
{
    abrir(QStringLiteral("/clientes"));
    app.click(QStringLiteral("novoCliente"));
    ASSERT_NE(app.waitFor(QStringLiteral("formCliente")), nullptr);
    teclar(QStringLiteral("Ana"));
    ASSERT_EQ(app.focusName(), QStringLiteral("clienteNome"));
    dialogos().showAlert(QStringLiteral("Algo aconteceu."));
    esperarAlertaNaFrente();
    teclar(Qt::Key_Return);
    EXPECT_EQ(app.focusName(), QStringLiteral("clienteNome"));

    // A panel that opens while an alert is up goes under it; its field has the cursor
    // once the alert is answered.
    dialogos().showAlert(QStringLiteral("Outro aviso."));
    auto *painel = new ui::ModalPanel(QStringLiteral("Depois"), &app.window());
    auto *campo = new QLineEdit(painel);
    campo->setObjectName(QStringLiteral("campoDepois"));
    painel->body()->addWidget(campo);
    painel->open(campo);
    esperarAlertaNaFrente();
    teclar(Qt::Key_Return);
    EXPECT_EQ(ui::OverlayStack::of(&app.window())->top(), painel);
    EXPECT_EQ(app.focusName(), QStringLiteral("campoDepois"));
    painel->close();
}

TEST_F(AlertasKeyboard, AScanRightAfterASaleGoesIntoTheNextCart)
{
    const Produto anel = test::criarProduto(QStringLiteral("Anel"), 1000, 10, QStringLiteral("7890000000011"));
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 2000, 10, QStringLiteral("7890000000028"));
    CaixaService().abrirCaixa(1, 10000);
    abrir(QStringLiteral("/"));
    escanear(*anel.codigo_barras, 1);
    teclar(Qt::Key_F12);
    ASSERT_NE(app.waitFor(QStringLiteral("painelPagamento")), nullptr);
    teclar(Qt::Key_F1);

    // Too little first: the digits typed right after the refusal replace the amount.
    teclar(QStringLiteral("5"));
    teclar(Qt::Key_F10);
    esperarAlertaNaFrente();
    EXPECT_EQ(dialogos().title(), QStringLiteral("Pagamento em dinheiro"));
    teclar(QStringLiteral("20"));
    EXPECT_FALSE(dialogos().isOpen());
    EXPECT_EQ(app.find<QLineEdit>(QStringLiteral("pagamentoRecebido"))->text(), QStringLiteral("20"));
    teclar(Qt::Key_F10);
    esperarAlertaNaFrente();
    EXPECT_EQ(dialogos().message(), QStringLiteral("Venda #1 registrada com sucesso."));

    // The next customer's item, scanned before anyone read the message.
    teclar(*brinco.codigo_barras);
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhas() == 1; }, 15000));
    EXPECT_EQ(telaVenda()->venda().carrinho().itens()[0].produto.id, brinco.id);
    EXPECT_FALSE(dialogos().isOpen());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM vendas")), 1);
}

TEST_F(AlertasKeyboard, ACodeThatFindsNothingSaysSoAndTheOwnerRegistersItOnTheSpot)
{
    CaixaService().abrirCaixa(1, 10000);
    abrir(QStringLiteral("/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 5000));
    teclar(QStringLiteral("7899999999999"));
    teclar(Qt::Key_Return);
    QLabel *linha = app.waitFor<QLabel>(QStringLiteral("vendaBuscaNaoEncontrado"));
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->text(), QStringLiteral("Nenhum produto com o código 7899999999999."));
    EXPECT_FALSE(dialogos().isOpen()); // a line, not a message in the way
    teclar(Qt::Key_Backspace);
    EXPECT_EQ(app.find(QStringLiteral("vendaBuscaNaoEncontrado")), nullptr);
    teclar(QStringLiteral("9"));
    teclar(Qt::Key_Return);
    ASSERT_NE(app.waitFor(QStringLiteral("vendaCadastrarProduto")), nullptr);

    // Ana is an administrator: the form comes with the code, and saving goes back to the sale.
    app.click(QStringLiteral("vendaCadastrarProduto"));
    ASSERT_NE(app.waitFor(QStringLiteral("telaNovoProduto")), nullptr);
    auto *codigo = app.root().findChild<QLineEdit *>(QStringLiteral("codigoBarras"));
    ASSERT_NE(codigo, nullptr);
    EXPECT_EQ(codigo->text(), QStringLiteral("7899999999999"));
    app.type(QStringLiteral("nome"), QStringLiteral("Pulseira"));
    app.type(QStringLiteral("precoVenda"), QStringLiteral("35,00"));
    app.type(QStringLiteral("custo"), QStringLiteral("20,00"));
    app.type(QStringLiteral("estoque"), QStringLiteral("4"));
    app.click(QStringLiteral("salvarProduto"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(QStringLiteral("telaVenda")) != nullptr; }, 15000))
        << rota().toStdString() << " " << app.child<QLabel>(QStringLiteral("erroProduto"))->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhas() == 1; }, 15000));
    EXPECT_EQ(telaVenda()->venda().carrinho().itens()[0].produto.nome, QStringLiteral("Pulseira"));
}

} // namespace
} // namespace pdv
