// The promotion screens over a fresh data folder: the form's refusals and questions, the
// live preview, and the list's one-active-promotion-per-product rule.
#include "../produtos/CatalogoApp.h"
#include "LojaTeste.h"

#include "core/repositories/PromocaoRepository.h"
#include "ui/screens/promocoes/PromocoesModel.h"
#include "ui/screens/promocoes/TelaPromocoes.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

using test::numero;

// Drives the promotion form and list the way a user would: helpers open a route, type into widgets
// found by object name, and read back labels, dialogs and rows of the promocoes table. Each test
// starts with one product, "Anel dourado" at 1000 cents, and no promotion. Saving runs
// asynchronously from the test's view, so a test first waits for the route to change back to the
// list and only then queries the database.
class PromocoesTela : public test::CatalogoApp {
protected:
    // "/promocoes/nova" with the product found by its name and chosen.
    void novaPara(const QString &busca)
    {
        abrir(QStringLiteral("/promocoes/nova"));
        // ASSERT_* leaves only the function it stands in, so a failure here ends the helper and
        // the test body still carries on after the call.
        ASSERT_NE(app.waitFor<QLineEdit>(QStringLiteral("buscaProdutoPromocao")), nullptr);
        app.type(QStringLiteral("buscaProdutoPromocao"), busca);
        // The result list has to be up before Return is pressed, because Return picks from it.
        ASSERT_NE(app.waitFor(QStringLiteral("resultadosProduto")), nullptr);
        app.key(Qt::Key_Return);
        // The kind selector comes with a chosen product, so its arrival tells that the choice was
        // taken.
        ASSERT_NE(app.waitFor(QStringLiteral("tipoPromocao")), nullptr);
    }
    void tipo(const QString &codigo)
    {
        // Selects by the code held as item data, not by the visible label. An unknown code gives
        // index -1, which leaves the combo with nothing selected.
        auto *combo = app.find<QComboBox>(QStringLiteral("tipoPromocao"));
        combo->setCurrentIndex(combo->findData(codigo));
    }
    QString erro() { return textoDe(QStringLiteral("erroPromocao")); }

    Produto anel;
    void SetUp() override
    {
        CatalogoApp::SetUp();
        anel = test::criarProduto(QStringLiteral("Anel dourado"), 1000, 10);
    }
};

TEST_F(PromocoesTela, PreviewFollowsTheFieldsAndLevePagueThreeAndThreeIsRefused)
{
    // Two letters are the shortest search that lists anything.
    novaPara(QStringLiteral("an"));
    EXPECT_EQ(app.find(QStringLiteral("previaPromocao")), nullptr); // no price typed yet
    tipo(TipoPromocao::levePague);
    ASSERT_NE(app.find(QStringLiteral("previaPromocao")), nullptr);
    // Nothing was typed, so these figures come from the form's starting values, take 3 and pay 2:
    // 3 x 10,00 = 30,00 gross, 2 x 10,00 = 20,00 to pay, 10,00 off.
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("previaQuantidade"))->text(), QStringLiteral("Levando 3 un."));
    // Money text has a no-break space (U+00A0) after "R$"; an ordinary space in the expected
    // string would not match.
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("previaBruto"))->text(), QStringLiteral("R$\u00A030,00"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("previaTotal"))->text(), QStringLiteral("R$\u00A020,00"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("previaDesconto"))->text(), QStringLiteral("(-R$\u00A010,00)"));

    // The take quantity is shared with the package kind.
    app.type(QStringLiteral("leveQtd"), QStringLiteral("4"));
    tipo(TipoPromocao::precoQtd);
    EXPECT_EQ(app.find<QLineEdit>(QStringLiteral("pacoteQtd"))->text(), QStringLiteral("4"));
    tipo(TipoPromocao::levePague);

    // Paying for as many units as are taken gives no discount, so the preview goes away before any
    // attempt to save.
    app.type(QStringLiteral("leveQtd"), QStringLiteral("3"));
    app.type(QStringLiteral("pagueQtd"), QStringLiteral("3"));
    EXPECT_EQ(app.find(QStringLiteral("previaPromocao")), nullptr);
    // Return in the field submits the form just as the save button does.
    app.key(Qt::Key_Return);
    EXPECT_EQ(erro(), QStringLiteral("O \"Pague\" deve ser inteiro, no mínimo 1 e menor que o \"Leve\"."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM promocoes")), 0);

    app.type(QStringLiteral("pagueQtd"), QStringLiteral("2"));
    app.click(QStringLiteral("salvarPromocao"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rota() == u"/promocoes"; }, 15000));
    // This kind is described by its two quantities alone, so the price column stays NULL.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM promocoes WHERE tipo = 'leve_pague' AND leve_qtd = 3 "
                                    "AND pague_qtd = 2 AND valor_cents IS NULL AND ativo = 1")),
              1);
}

TEST_F(PromocoesTela, AFixedPriceAboveTheCurrentOneAsksAndNoSavesNothing)
{
    novaPara(QStringLiteral("dourado"));
    // The kind is left untouched: a new promotion starts as a fixed price.
    app.type(QStringLiteral("precoFixo"), QStringLiteral("12,00"));
    app.click(QStringLiteral("salvarPromocao"));
    // responder() gives the answer to the question and returns the text that was asked. 12,00
    // against a current price of 10,00 triggers it.
    EXPECT_EQ(responder(false), QStringLiteral("O preço promocional (R$\u00A012,00) é maior ou igual ao preço atual "
                                               "(R$\u00A010,00), então não vai gerar desconto. Salvar mesmo assim?"));
    EXPECT_EQ(dialogos().title(), QStringLiteral("Promoção"));
    // Leaves time for an unwanted save or change of route to show up before the checks that
    // nothing happened.
    QTest::qWait(50);
    EXPECT_EQ(rota(), QStringLiteral("/promocoes/nova"));
    EXPECT_EQ(app.find(QStringLiteral("erroPromocao")), nullptr);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM promocoes")), 0);
}

TEST_F(PromocoesTela, ASecondActivePromotionAsksThenSwitchesTheFirstOffAndTheListToggles)
{
    // Written through the repository, without the form, so that an active promotion already exists
    // when the screen opens.
    PromocaoInput primeira;
    primeira.produto_id = anel.id;
    primeira.tipo = TipoPromocao::precoFixo;
    primeira.valor_cents = 790;
    PromocaoRepository().create(primeira);
    // The table holds a single row at this point, so no WHERE is needed.
    const qint64 idPrimeira = numero(QStringLiteral("SELECT id FROM promocoes"));

    novaPara(QStringLiteral("anel"));
    // Saved without typing a percentage; the 50 checked below is the form's starting value.
    tipo(TipoPromocao::segundaUnidade);
    app.click(QStringLiteral("salvarPromocao"));
    EXPECT_EQ(responder(true), QStringLiteral("Já existe uma promoção ativa para \"Anel dourado\". Ativar esta vai "
                                              "desligar a anterior. Continuar?"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rota() == u"/promocoes"; }, 15000));
    // The earlier promotion is switched off, not deleted, and can be turned on again from the
    // list.
    EXPECT_EQ(numero(QStringLiteral("SELECT ativo FROM promocoes WHERE id = ?"), {idPrimeira}), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM promocoes WHERE ativo = 1 AND desconto_pct = 50")), 1);

    auto *tela = app.waitFor<ui::TelaPromocoes>(QStringLiteral("telaPromocoes"));
    ASSERT_NE(tela, nullptr);
    // The rows arrive after the route has changed, so the count is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->model()->rowCount() == 2; }, 15000));
    // Stays attached for the rest of the test, so the model changes caused by the click below are
    // checked too. Fatal mode aborts at the first broken model rule.
    QAbstractItemModelTester verificador(tela->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto celula = [&](int linha, int coluna) { return tela->model()->index(linha, coluna).data().toString(); };
    EXPECT_EQ(celula(0, ui::PromocoesModel::Status), QStringLiteral("● Ativa"));
    EXPECT_EQ(celula(0, ui::PromocoesModel::Oferta), QStringLiteral("2ª unid. -50%"));
    EXPECT_EQ(celula(1, ui::PromocoesModel::Status), QStringLiteral("● Inativa"));
    EXPECT_EQ(celula(1, ui::PromocoesModel::Oferta), QStringLiteral("De R$\u00A010,00 por R$\u00A07,90"));
    EXPECT_EQ(celula(1, ui::PromocoesModel::Produto), QStringLiteral("Anel dourado\nPreço normal: R$\u00A010,00"));

    // A click on "Inativa" switches that one on and the other off.
    const QModelIndex status = tela->model()->index(1, ui::PromocoesModel::Status);
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    QTest::mouseClick(tela->tabela()->viewport(), Qt::LeftButton, {}, tela->tabela()->visualRect(status).center());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return numero(QStringLiteral("SELECT ativo FROM promocoes WHERE id = ?"), {idPrimeira}) == 1; }, 15000));
    // Still exactly one active: turning the first on has turned the second off.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM promocoes WHERE ativo = 1")), 1);

    // Editing a promotion deleted meanwhile says so.
    test::sql(QStringLiteral("DELETE FROM promocoes WHERE id = ?"), {idPrimeira});
    abrir(QStringLiteral("/promocoes/%1/editar").arg(idPrimeira));
    EXPECT_EQ(textoDe(QStringLiteral("erroCarregarPromocao")), QStringLiteral("Promoção não encontrada."));
}

TEST_F(PromocoesTela, ProductSearchNeedsTwoCharactersAndListsActiveProductsOnly)
{
    // Its name also matches "anel", so a result of one row proves that inactive products are left
    // out.
    const Produto inativo = test::criarProduto(QStringLiteral("Anel antigo"), 500, 1);
    test::sql(QStringLiteral("UPDATE produtos SET ativo = 0 WHERE id = ?"), {inativo.id});
    abrir(QStringLiteral("/promocoes/nova"));
    ASSERT_NE(app.waitFor<QLineEdit>(QStringLiteral("buscaProdutoPromocao")), nullptr);
    app.type(QStringLiteral("buscaProdutoPromocao"), QStringLiteral("a"));
    // Gives a search started by the single letter time to show its list, which would fail the next
    // check.
    QTest::qWait(100);
    EXPECT_EQ(app.find(QStringLiteral("resultadosProduto")), nullptr);
    app.type(QStringLiteral("buscaProdutoPromocao"), QStringLiteral("anel"));
    auto *lista = app.waitFor<QListView>(QStringLiteral("resultadosProduto"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->model()->rowCount(), 1);
    EXPECT_TRUE(lista->model()->index(0, 0).data().toString().startsWith(QStringLiteral("Anel dourado")));
    app.type(QStringLiteral("buscaProdutoPromocao"), QStringLiteral("xyz"));
    // The message quotes only "xyz", as app.type replaces the field's text instead of adding to
    // it.
    EXPECT_EQ(textoDe(QStringLiteral("nenhumProduto")), QStringLiteral("Nenhum produto encontrado para \"xyz\"."));
}

} // namespace
} // namespace pdv
