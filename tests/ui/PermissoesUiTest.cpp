// Who may do what, through the real window and real keys: an operator's cancellation
// authorised on the spot by an administrator's PIN (and one refused), a withdrawal above
// the drawer, a reversal, a sale of R$ 0,00, and the store settings opened on the spot.
#include "AppHarness.h"
#include "LojaTeste.h"
#include "Teclado.h"
#include "Solicitantes.h"

#include "core/auth/Permissoes.h"
#include "core/services/CaixaService.h"
#include "core/services/FidelidadeService.h"
#include "core/services/VendaService.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/DashboardCaixa.h"
#include "ui/screens/caixa/MovimentosModel.h"
#include "ui/screens/caixa/TelaCaixa.h"
#include "ui/screens/relatorios/PainelAutorizacoes.h"
#include "ui/screens/relatorios/TelaRelatorios.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/Overlay.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// Seeds an administrator (Dona), an operator (Caio), a product and an open till, but does not
// start the application. Each test first stores the rules or products it needs, then calls start()
// and signs in as one of the two.
class PermissoesUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        dona = test::AppHarness::addUser(s(u"Dona"), s(u"4321"), true);
        caio = test::AppHarness::addUser(s(u"Caio"), s(u"1111"), false);
        colar = test::criarProduto(s(u"Colar"), 3000, 20);
        // Amounts are in cents: the till opens with R$ 100,00 and the necklace above costs R$
        // 30,00.
        CaixaService().abrirCaixa(1, 10000);
    }

    // Keys as the keyboard sends them, to whatever has the focus when each arrives.
    void teclar(const QString &texto) { test::teclar(app.window(), texto); }
    void teclar(Qt::Key tecla) { test::teclar(app.window(), tecla); }

    // Waits for the PIN panel and returns null if it does not come, so callers must check the
    // result. The wait for the cursor matters because callers type straight afterwards, and a key
    // sent too early would land in the form underneath.
    QWidget *painelAutorizacao()
    {
        QWidget *painel = app.waitFor(s(u"painelAutorizacao"));
        if (painel) {
            // In front of the form that asked, with the PIN field's cursor.
            EXPECT_EQ(ui::OverlayStack::of(&app.window())->top(), painel);
            EXPECT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"autorizacaoPin"; }, 5000))
                << app.focusName().toStdString();
        }
        return painel;
    }
    // Gives an empty text for a null panel, for a missing label and for no error alike. Callers
    // therefore poll until it is not empty.
    QString erroEm(QWidget *painel)
    {
        auto *erro = painel ? painel->findChild<QLabel *>(s(u"formErro")) : nullptr;
        return erro ? erro->text() : QString();
    }
    // concedida = 0 covers both a wrong PIN and a request given up on, so in the cancellation test
    // the count goes from 1 to 2.
    qint64 registros(bool concedida)
    {
        return test::numero(s(u"SELECT COUNT(*) FROM autorizacoes WHERE concedida = ?"), {concedida ? 1 : 0});
    }

    test::AppHarness app;
    qint64 dona = 0;
    qint64 caio = 0;
    Produto colar;
};

TEST_F(PermissoesUi, AnOperatorsCancellationWaitsForAnAdministratorsPin)
{
    // Closes this act to operators before Caio signs in; the other rules keep their defaults.
    RegrasPermissao regras;
    regras.liberado[Ato::cancelarVenda] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    // Made straight through the service, one necklace paid with 3000 in cash, so that the reports
    // screen has a sale to cancel.
    const qint64 venda = VendaService().realizarVenda({1, {{colar, 1, 0}}, {{s(u"dinheiro"), 3000}}, {}, s(u"Caio")});
    app.start();
    app.signIn(caio, s(u"1111"));

    app.ctx().router.navigate(s(u"/relatorios"));
    auto *relatorios = app.waitFor<ui::TelaRelatorios>(s(u"telaRelatorios"));
    ASSERT_NE(relatorios, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relatorios->carregando(); }, 15000));
    // Calls the screen directly instead of clicking in the list; the form, the panel and the PIN
    // that follow are worked by real keys.
    relatorios->cancelar(venda);
    QWidget *form = app.waitFor(s(u"formCancelarVenda"));
    ASSERT_NE(form, nullptr);
    teclar(s(u"cliente desistiu"));
    // Tab has to leave the multi-line reason field, so that Return confirms the form instead of
    // adding a line. The reason read back further down, without a tab or line break, shows that
    // neither key ended up in the text.
    teclar(Qt::Key_Tab);
    teclar(Qt::Key_Return);

    QWidget *painel = painelAutorizacao();
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(app.find<QLabel>(s(u"autorizacaoAto"))->text(),
              s(u"Cancelar a venda #%1 (%2)").arg(venda).arg(formatMoeda(3000)));
    // A wrong PIN: said in the panel, the PIN typed again.
    teclar(s(u"0000"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erroEm(painel).isEmpty(); }, 15000));
    EXPECT_EQ(erroEm(painel), s(u"PIN incorreto para Dona."));
    // No wait here: by the time the panel shows the refusal, the attempt must already be recorded.
    EXPECT_EQ(registros(false), 1);
    // Escape: nothing done, the form as it was with the refusal in it, and the request
    // recorded as given up.
    teclar(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.find(s(u"painelAutorizacao")); }, 5000));
    // The form pointer from before the request is used again, as the form must have stayed open
    // under the panel. Its refusal text may arrive after the panel has gone, hence a second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erroEm(form).isEmpty(); }, 15000));
    EXPECT_TRUE(erroEm(form).startsWith(s(u"Esta ação exige a autorização de um administrador")));
    EXPECT_EQ(app.find<QPlainTextEdit>(s(u"cancelarMotivo"))->toPlainText(), s(u"cliente desistiu"));
    EXPECT_EQ(test::texto(s(u"SELECT status FROM vendas WHERE id = ?"), {venda}), s(u"concluida"));
    // One for the wrong PIN and one for the request given up on. The second may be written after
    // the panel has closed, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return registros(false) == 2; }, 15000));

    // Again, and the right PIN: cancelled, and recorded with who allowed it.
    app.click(s(u"formConfirmar"));
    // A new panel, since Escape removed the first one; the pointer held in painel must not be used
    // from here on.
    ASSERT_NE(painelAutorizacao(), nullptr);
    teclar(s(u"4321"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->title(), s(u"Venda cancelada"));
    EXPECT_EQ(test::texto(s(u"SELECT status FROM vendas WHERE id = ?"), {venda}), s(u"cancelada"));
    // Joining both names in one text checks the operator and the administrator with a single
    // comparison.
    EXPECT_EQ(test::texto(s(u"SELECT operador || '/' || administrador FROM autorizacoes WHERE concedida = 1")),
              s(u"Caio/Dona"));

    // The reports' record: the wrong PIN, the request given up on, the yes.
    teclar(Qt::Key_Return);
    app.click(s(u"relatoriosAutorizacoes"));
    auto *registro = app.waitFor<ui::PainelAutorizacoes>(s(u"painelAutorizacoes"));
    ASSERT_NE(registro, nullptr);
    // Two refused requests and one granted make three rows, listed oldest first. The one given up
    // on has a dash for the administrator because nobody entered a valid PIN, and its result
    // differs from that of the wrong PIN although both are stored with concedida = 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return registro->modelo()->rowCount() == 3; }, 15000));
    QStringList linhas;
    for (int linha = 0; linha < 3; ++linha) {
        const auto celula = [&](int coluna) { return registro->modelo()->index(linha, coluna).data().toString(); };
        linhas << celula(ui::AutorizacoesModel::Operador) + u'/' + celula(ui::AutorizacoesModel::Administrador) + u'/' +
                      celula(ui::AutorizacoesModel::Resultado);
    }
    EXPECT_EQ(linhas, QStringList({s(u"Caio/Dona/Recusada"), s(u"Caio/—/Cancelada"), s(u"Caio/Dona/Autorizada")}));
}

// The loyalty plan is an administrator's to change unless the owner hands it to operators:
// the screen asks for the PIN on the spot, as the other gated screens do.
TEST_F(PermissoesUi, AnOperatorChangesTheLoyaltyPlanOnlyWithAnAdministratorsPin)
{
    app.start();
    app.signIn(caio, s(u"1111"));
    app.ctx().router.navigate(s(u"/fidelidade"));
    QWidget *clube = app.waitFor(s(u"clubeAtivo"));
    ASSERT_NE(clube, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clube->isVisible(); }, 15000));
    app.click(s(u"clubeAtivo"));
    // Builds the same plan the screen is about to send: the stored one with the club switched on.
    // pedidoPlano() then yields the description expected in the panel, in the refusal and in the
    // record.
    FidelidadeConfig plano = FidelidadeService().getConfig();
    plano.ativo = true;
    // Used for both attempts. It hands back null if no panel came, which the callers assert on.
    const auto salvarPlano = [&] {
        app.click(s(u"salvarPlano"));
        QWidget *painel = painelAutorizacao();
        if (painel) {
            EXPECT_EQ(app.find<QLabel>(s(u"autorizacaoAto"))->text(), FidelidadeService::pedidoPlano(plano).descricao);
        }
        return painel;
    };

    ASSERT_NE(salvarPlano(), nullptr);
    teclar(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    // This screen reports the refusal in a dialog, where the cancellation showed it inside its
    // form.
    EXPECT_EQ(app.ctx().dialogs()->message(), mensagemSemPermissao(FidelidadeService::pedidoPlano(plano)));
    teclar(Qt::Key_Return);
    EXPECT_FALSE(FidelidadeService().getConfig().ativo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return registros(false) == 1; }, 15000));

    // The switch is not clicked again: the screen has kept the change that was refused, so saving
    // once more repeats the same request.
    ASSERT_NE(salvarPlano(), nullptr);
    teclar(s(u"4321"));
    teclar(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->message(), s(u"Plano de fidelidade salvo."));
    EXPECT_TRUE(FidelidadeService().getConfig().ativo);
    // The record keeps the description too, so it tells what was allowed as well as who allowed
    // it.
    EXPECT_EQ(test::texto(s(u"SELECT operador || '/' || administrador || '/' || descricao FROM autorizacoes "
                            "WHERE concedida = 1")),
              s(u"Caio/Dona/") + FidelidadeService::pedidoPlano(plano).descricao);
}

TEST_F(PermissoesUi, AWithdrawalAboveTheDrawerIsAskedAndATypoIsReversed)
{
    app.start();
    app.signIn(dona, s(u"4321"));
    app.ctx().router.navigate(s(u"/caixa"));
    auto *caixa = app.waitFor<ui::TelaCaixa>(s(u"telaCaixa"));
    ASSERT_NE(caixa, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->resumo() && !caixa->carregando(); }, 15000));

    // R$ 5.000,00 typed for R$ 50,00, with R$ 100,00 in the drawer.
    app.type(s(u"sangriaValor"), s(u"5000"));
    app.click(s(u"sangriaRegistrar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    // The field takes whole reais, so "5000" becomes 500000 cents, compared with the 10000 in the
    // drawer.
    EXPECT_TRUE(app.ctx().dialogs()->message().startsWith(CaixaService::mensagemAcimaDoSaldo(500000, 10000)));
    teclar(Qt::Key_Escape);
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM movimentos_caixa")), 0);

    // Confirmed by the administrator: recorded, and then reversed from its row.
    app.click(s(u"sangriaRegistrar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    teclar(Qt::Key_Return);
    // 10000 − 500000 = −490000: once confirmed, the drawer may go below zero. resumo() is tested
    // first because there may be no summary to read yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->resumo() && caixa->resumo()->saldo_atual == -490000; }, 15000));
    // The table must have settled before a row's position is measured for the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caixa->carregando(); }, 15000));

    auto *tabela = app.find<QTableView>(s(u"caixaMovimentos"));
    ASSERT_NE(tabela, nullptr);
    const QModelIndex acao = tabela->model()->index(0, ui::MovimentosModel::Acoes);
    auto *delegate = qobject_cast<ui::BotoesLinhaDelegate *>(tabela->itemDelegateForColumn(acao.column()));
    ASSERT_NE(delegate, nullptr);
    // The buttons in this column are painted by the delegate and are not widgets, so they cannot
    // be found by name. The delegate is asked for the rectangle of button 0, and the click goes to
    // the viewport because visualRect() uses its coordinates.
    const QRect alvo = delegate->retanguloDoBotao(acao, tabela->visualRect(acao), tabela->fontMetrics(), 0);
    ASSERT_TRUE(alvo.isValid());
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, alvo.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->title(), s(u"Estornar movimento"));
    teclar(Qt::Key_Return);
    // The reversal puts the 500000 back: −490000 + 500000 = 10000, the opening amount.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->resumo() && caixa->resumo()->saldo_atual == 10000; }, 15000));
    // Both rows must be loaded before the loop below. An index outside the model gives no data,
    // which would read as an empty button list and pass unnoticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caixa->carregando(); }, 15000));
    // Neither the withdrawal nor its reversal may be reversed again.
    for (int linha = 0; linha < 2; ++linha)
        EXPECT_TRUE(tabela->model()
                        ->index(linha, ui::MovimentosModel::Acoes)
                        .data(ui::BotoesLinhaDelegate::RotulosRole)
                        .toStringList()
                        .isEmpty());
}

TEST_F(PermissoesUi, ASaleOfNothingIsAskedBeforeThePaymentStep)
{
    // A price of zero makes the total R$ 0,00, and the code lets the product be entered from the
    // search field.
    const Produto brinde = test::criarProduto(s(u"Brinde"), 0, 5, s(u"7890000000017"));
    app.start();
    app.signIn(caio, s(u"1111"));
    // The sale screen must put the cursor in the search field by itself; the code typed next goes
    // to whatever has the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focusName() == u"vendaBusca"; }, 15000))
        << app.focusName().toStdString();
    teclar(s(u"7890000000017"));
    teclar(Qt::Key_Return);
    // The product reaches the cart some time after Return, and F12 needs it there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.ctx().carrinho.vazio(); }, 15000));
    teclar(Qt::Key_F12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    EXPECT_EQ(app.ctx().dialogs()->message(), s(u"O total desta venda é R$ 0,00. Confirmar mesmo assim?"));
    teclar(Qt::Key_Escape);
    // Not confirmed: the cart is as it was and no payment step opened.
    EXPECT_FALSE(app.ctx().carrinho.vazio());
    EXPECT_EQ(app.find(s(u"painelPagamento")), nullptr);
    // Declining is not remembered: F12 asks the same question again, and this time Return accepts
    // it.
    teclar(Qt::Key_F12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().dialogs()->isOpen(); }, 15000));
    teclar(Qt::Key_Return);
    EXPECT_NE(app.waitFor(s(u"painelPagamento")), nullptr);
    EXPECT_EQ(brinde.preco_venda, 0);
}

// The store's settings closed to operators: read only until an administrator's PIN opens
// them, and closed again once the screen is left.
TEST_F(PermissoesUi, TheStoreSettingsOpenToAnOperatorOnlyWithAnAdministratorsPin)
{
    RegrasPermissao regras;
    regras.liberado[Ato::configuracoesLoja] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    app.start();
    app.signIn(caio, s(u"1111"));

    // Opens the screen and waits for its lock notice, returning false if it does not show in time.
    // Visibility is tested as well because a widget may exist while hidden.
    const auto abrirConfiguracoes = [&] {
        app.ctx().router.navigate(s(u"/configuracoes"));
        return QTest::qWaitFor(
            [&] {
                QWidget *trava = app.find(s(u"travaConfiguracoesLoja"));
                return trava && trava->isVisible();
            },
            15000);
    };
    ASSERT_TRUE(abrirConfiguracoes());
    auto *nome = app.find<QLineEdit>(s(u"lojaNome"));
    ASSERT_NE(nome, nullptr);
    // A Qt widget also counts as disabled when one of its ancestors is, so these checks hold
    // whether the lock is on the field or on a section around it.
    EXPECT_FALSE(nome->isEnabled());
    EXPECT_FALSE(app.find(s(u"secaoTema"))->isEnabled());
    EXPECT_FALSE(app.find(s(u"validadeValeDias"))->isEnabled());

    // Escape on the administrator's panel: still closed, the request recorded as given up.
    app.click(s(u"desbloquearConfiguracoes"));
    ASSERT_NE(painelAutorizacao(), nullptr);
    EXPECT_EQ(app.find<QLabel>(s(u"autorizacaoAto"))->text(), s(u"Alterar as configurações da loja"));
    teclar(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.find(s(u"painelAutorizacao")); }, 5000));
    EXPECT_FALSE(nome->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return registros(false) == 1; }, 15000));
    // The table holds a single row here, so no filter is needed. In SQL, joining with a NULL gives
    // NULL, so the double slash means the administrator is stored as an empty text.
    EXPECT_EQ(test::texto(s(u"SELECT operador || '/' || administrador || '/' || descricao FROM autorizacoes")),
              s(u"Caio//Alterar as configurações da loja"));

    app.click(s(u"desbloquearConfiguracoes"));
    ASSERT_NE(painelAutorizacao(), nullptr);
    teclar(s(u"4321"));
    teclar(Qt::Key_Return);
    // The pointer from before the PIN still serves: the fields are enabled in place and the screen
    // is not rebuilt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nome->isEnabled(); }, 15000));
    EXPECT_TRUE(app.find(s(u"validadeValeDias"))->isEnabled());
    EXPECT_EQ(app.find(s(u"travaConfiguracoesLoja")), nullptr);
    // The keyboard goes on at the first setting, not down the screen.
    EXPECT_TRUE(app.find(s(u"secaoTema"))->isAncestorOf(QApplication::focusWidget()));
    nome->setFocus();
    teclar(s(u"Loja"));
    // What is typed reaches the shared record at once, with no save step and no second request for
    // the PIN.
    EXPECT_EQ(app.ctx().lojaConfig.value().nome, s(u"Loja"));
    EXPECT_EQ(test::texto(s(u"SELECT operador || '/' || administrador || '/' || descricao FROM autorizacoes "
                            "WHERE concedida = 1")),
              s(u"Caio/Dona/Alterar as configurações da loja"));

    // Left and opened again: closed again.
    app.ctx().router.navigate(s(u"/"));
    ASSERT_TRUE(abrirConfiguracoes());
    // The field is looked up again because the earlier pointer belonged to the screen that was
    // left.
    EXPECT_FALSE(app.find<QLineEdit>(s(u"lojaNome"))->isEnabled());
}

} // namespace
} // namespace pdv
