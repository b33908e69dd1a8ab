// pdv_screenshots <folder>: draws the main screens, light and dark, into PNG files for the
// README. Runs over a throw-away data folder; scripts/screenshots.sh starts it under xvfb-run.

#include "Catalogo.h"
#include "Fotografia.h"
#include "TelasBackup.h"
#include "TelasCaixa.h"

#include "core/auth/Login.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/repositories/UsuarioRepository.h"
#include "core/services/CaixaService.h"
#include "ui/common/FindVisible.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Appearance.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartupTasks.h"
#include "ui/screens/Routes.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <cstdio>
#include <functional>

using namespace pdv;

namespace {

// Keeps events running for up to 20 s and answers whether the condition came true. Where a caller
// ignores the answer, the picture is taken anyway, with whatever the window shows by then.
bool waitFor(const std::function<bool()> &ready)
{
    return QTest::qWaitFor(ready, 20000);
}

// Answers the id of the new product, for promotions and the cart. The cost is half the price in
// whole cents: 4990 gives 2495.
qint64 produto(const QString &nome, const QString &sku, Cents preco, qint64 estoque)
{
    ProdutoInput p;
    p.nome = nome;
    p.sku = sku;
    p.preco_venda = preco;
    p.custo = preco / 2;
    p.estoque_atual = estoque;
    return ProdutoRepository().create(p);
}

// A missing or disabled action is passed over in silence, so a renamed one shows up as a wrong
// picture and not as an error.
void acionar(ui::MainWindow &window, const QString &acao)
{
    if (auto *a = window.findChild<QAction *>(acao); a && a->isEnabled())
        a->trigger();
}

// Types key by key, as a user would, so the field's own input handling runs. The text already in
// the field is not cleared first.
void digitar(ui::MainWindow &window, const QString &campo, const QString &texto)
{
    if (auto *f = ui::findVisible<QLineEdit>(&window, campo)) {
        f->setFocus();
        QTest::keyClicks(f, texto);
    }
}

// The sale screen with a cart (light and dark), then its payment panel in both modes.
void fotografarVenda(ui::AppContext &ctx, ui::MainWindow &window, const QString &folder)
{
    const qint64 anel = produto(QStringLiteral("Anel Dourado Folheado"), QStringLiteral("1001"), 1000, 12);
    const qint64 brinco = produto(QStringLiteral("Brinco Argola Prata"), QStringLiteral("1002"), 2500, 4);
    produto(QStringLiteral("Colar Pérola"), QStringLiteral("1003"), 4990, 8);
    // Brings the ring from 1000 to 790 cents. It is stored before the cart is filled, so the
    // promotion already exists when the product is added.
    PromocaoInput fixo;
    fixo.produto_id = anel;
    fixo.tipo = QStringLiteral("preco_fixo");
    fixo.valor_cents = 790;
    PromocaoRepository().create(fixo);
    // The sale screen reports "Caixa aberto" only with a shift open, which caixaAberto below waits
    // for. The shift is left open at the end; desenharTelasCaixa closes it.
    CaixaService().abrirCaixa(1, 10000, std::nullopt, QStringLiteral("Ana"));
    ctx.carrinho.clear();
    ctx.carrinho.addItem(*ProdutoRepository().getById(anel), 3);
    // The discount is set by product id, so the item has to be in the cart already. The text is
    // read according to the mode: "10" as a percentage here, "5,00" as an amount for the earring.
    ctx.carrinho.setDescontoItem(anel, DescontoModo::percentual, QStringLiteral("10"));
    ctx.carrinho.addItem(*ProdutoRepository().getById(brinco), 1);
    ctx.carrinho.setDescontoItem(brinco, DescontoModo::valor, QStringLiteral("5,00"));

    // The label is looked up anew on each try, because changing route may replace the screen;
    // until it is there the answer is false.
    const auto caixaAberto = [&] {
        auto *status = ui::findVisible<QLabel>(&window, QStringLiteral("vendaCaixaStatus"));
        return status && status->text() == QStringLiteral("Caixa aberto");
    };
    for (const char16_t *theme : {u"light", u"dark"}) {
        ctx.themePreference.set(temaDeCodigo(QString::fromUtf16(theme)));
        // Going to the settings and back enters the sale screen again, now with the new theme and
        // with the shift that was opened through the service and not on the screen.
        ctx.router.navigate(QStringLiteral("/configuracoes"));
        ctx.router.navigate(QStringLiteral("/"));
        waitFor(caixaAberto);
        gravar(window, folder, QStringLiteral("venda-") + QString::fromUtf16(theme));
    }
    ctx.themePreference.set(Tema::Claro);
    ctx.router.navigate(QStringLiteral("/configuracoes"));
    ctx.router.navigate(QStringLiteral("/"));
    waitFor(caixaAberto);
    // The shop takes PIX: the payment step shows its QR code.
    LojaConfig loja = ctx.lojaConfig.value();
    loja.chavePix = QStringLiteral("+55 11 91234-5678");
    loja.cidadePix = QStringLiteral("São Paulo");
    ctx.lojaConfig.set(loja);
    acionar(window, QStringLiteral("acao-venda-pagar"));
    // The pictures below all show this panel, so without it the function ends here.
    if (!waitFor([&] { return ui::findVisible(&window, QStringLiteral("painelPagamento")) != nullptr; }))
        return;
    acionar(window, QStringLiteral("acao-pagamento-pix"));
    gravar(window, folder, QStringLiteral("venda-pagamento-pix"));
    acionar(window, QStringLiteral("acao-pagamento-dinheiro"));
    digitar(window, QStringLiteral("pagamentoRecebido"), QStringLiteral("50"));
    gravar(window, folder, QStringLiteral("venda-pagamento-unico"));
    acionar(window, QStringLiteral("acao-pagamento-dividir"));
    // The parts, 20 in cash and 30 by PIX, add up to the 50 typed as received in the picture
    // before.
    digitar(window, QStringLiteral("entrada-dinheiro-1"), QStringLiteral("20"));
    digitar(window, QStringLiteral("entrada-pix-1"), QStringLiteral("30"));
    gravar(window, folder, QStringLiteral("venda-pagamento-dividido"));
    // Closed, so that no later picture shows it under another panel.
    if (QWidget *painel = ui::findVisible(&window, QStringLiteral("painelPagamento")))
        painel->close();
}

} // namespace

// Follows the life of a new shop: first access, users, sign-in, then the screens. Data made by one
// step is used by the next, so moving a call changes later pictures. Answers 1 when the access
// screen does not get as far as needed.
int main(int argc, char *argv[])
{
    // Declared first and so destroyed last, after the window, the context and the application that
    // may still use files in it. The folder is removed with it.
    QTemporaryDir home;
    // Both variables must be set before anything asks Qt for the data or settings folder;
    // otherwise the run would work on the real data of whoever starts it.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(folder);

    ui::AppContext ctx(new ui::FixedColorScheme(false));
    // The routes are registered before the window is built and before the first navigation.
    ui::registerRoutes(ctx);
    ui::applyStoredDensityEarly(ctx.preferences);
    ui::MainWindow window(ctx);
    window.show();

    // With an empty data folder the window opens on the first-access form, and setupNome is its
    // sign. Not finding it ends the run.
    const auto acessoPronto = [&] { return ui::findVisible(&window, QStringLiteral("setupNome")) != nullptr; };
    if (!waitFor(acessoPronto))
        return 1;
    gravar(window, folder, QStringLiteral("acesso-primeiro-acesso"));

    // Created through the repository, not by filling in the form. Ana comes first, which the
    // look-up of "usuario-1" below relies on.
    UsuarioRepository().create(NovoUsuario{QStringLiteral("Ana"), QStringLiteral("1234"), true});
    UsuarioRepository().create(NovoUsuario{QStringLiteral("Bruno"), QStringLiteral("4321"), false});
    // Changes one field of the current settings and sets the whole back, so the other fields keep
    // their values.
    LojaConfig loja = ctx.lojaConfig.value();
    loja.nome = QStringLiteral("Orvalina da Ana");
    ctx.lojaConfig.set(loja);

    // A fresh access screen lists the users just created.
    ctx.usuarioAtual.set(login(QStringLiteral("Ana"), QStringLiteral("1234")));
    waitFor([&] { return ui::findVisible(&window, QStringLiteral("frame")) != nullptr; });
    // Signing in and out again makes the window build a new access screen.
    ctx.usuarioAtual.set(std::nullopt);
    if (!waitFor([&] { return ui::findVisible(&window, QStringLiteral("usuario-1")) != nullptr; }))
        return 1;
    gravar(window, folder, QStringLiteral("acesso-entrar"));

    // The button is known to be visible, since the wait just above ended on it. The click leads to
    // the PIN step, which is photographed but not filled in.
    ui::findVisible<QAbstractButton>(&window, QStringLiteral("usuario-1"))->click();
    gravar(window, folder, QStringLiteral("acesso-pin"));

    // Signs in by code instead of typing the PIN. The wait for "frame" matters because the steps
    // below navigate inside it.
    ctx.usuarioAtual.set(login(QStringLiteral("Ana"), QStringLiteral("1234")));
    waitFor([&] { return ui::findVisible(&window, QStringLiteral("frame")) != nullptr; });
    // "pdv_screenshots <folder> backups" draws only the backups section and the
    // damaged-database page.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == u"backups") {
        desenharTelasBackup(ctx, window, folder);
        return 0;
    }
    // The theme goes into the file name, so the two rounds do not overwrite each other:
    // "frame-light.png", then "frame-dark.png".
    for (const char16_t *theme : {u"light", u"dark"}) {
        const QString suffix = QStringLiteral("-") + QString::fromUtf16(theme);
        ctx.themePreference.set(temaDeCodigo(QString::fromUtf16(theme)));
        ctx.router.navigate(QStringLiteral("/"));
        gravar(window, folder, QStringLiteral("frame") + suffix);
        ctx.router.navigate(QStringLiteral("/configuracoes"));
        gravar(window, folder, QStringLiteral("configuracoes") + suffix);
    }
    // Comes before the catalogue and the register: it creates the first products and promotion,
    // which their fixed ids rely on, and leaves the shift that desenharTelasCaixa closes.
    fotografarVenda(ctx, window, folder);

    // Customers with the club on, the loyalty plan and the users, light.
    ctx.themePreference.set(Tema::Claro);
    const ClienteRepository clientes;
    clientes.create({QStringLiteral("Ana Paula Souza"), QStringLiteral("(11) 98765-4321"),
                     QStringLiteral("ana.paula@exemplo.com"), QStringLiteral("Prefere PIX")});
    clientes.create({QStringLiteral("Bruno Lima"), QStringLiteral(""), std::nullopt, std::nullopt});
    clientes.create({QStringLiteral("Mariana Castro"), QStringLiteral("(11) 91234-5678"), std::nullopt,
                     QStringLiteral("Cliente desde a inauguração")});
    // Starts from the stored plan and only switches it on, which keeps its other values. It is
    // saved before the customers are opened, so their list is drawn with the club active.
    FidelidadeConfig plano = FidelidadeRepository().getConfig();
    plano.ativo = true;
    FidelidadeRepository().saveConfig(plano);
    ctx.router.navigate(QStringLiteral("/clientes"));
    // Waits for an absence: the picture is due once the notice is no longer visible.
    waitFor([&] { return ui::findVisible(&window, QStringLiteral("clientesAviso")) == nullptr; });
    gravar(window, folder, QStringLiteral("clientes"));
    ctx.router.navigate(QStringLiteral("/fidelidade"));
    waitFor([&] { return ui::findVisible(&window, QStringLiteral("salvarPlano")) != nullptr; });
    gravar(window, folder, QStringLiteral("fidelidade"));
    ctx.router.navigate(QStringLiteral("/usuarios"));
    // The table may show before its rows are loaded, so the wait is for the two users created
    // above and not just for the widget.
    waitFor([&] {
        auto *tabela = ui::findVisible<QTableView>(&window, QStringLiteral("tabelaUsuarios"));
        return tabela && tabela->model()->rowCount() >= 2;
    });
    gravar(window, folder, QStringLiteral("usuarios"));
    screenshotsCatalogo(ctx, window, folder);
    ctx.themePreference.set(Tema::Claro);
    desenharTelasCaixa(ctx, window, folder);
    // Has to stay last: it signs out and leaves the database damaged, so no other screen could be
    // drawn after it.
    desenharTelasBackup(ctx, window, folder);
    return 0;
}
