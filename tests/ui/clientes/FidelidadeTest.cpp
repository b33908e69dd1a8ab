// The loyalty plan screen over a fresh data folder.
#include "LojaTeste.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/data/Database.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/services/CaixaService.h"
#include "ui/screens/fidelidade/TelaFidelidade.h"
#include "ui/widgets/Switch.h"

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

// Signs in an administrator, shows the screen and waits for its save button before each test. The
// helpers reach widgets by object name, and plano() reads what is really stored, so the form and
// the database can be checked apart.
class FidelidadeTela : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The plan is an administrator's to change (PermissoesUi covers an operator's PIN).
        Usuario dona;
        dona.nome = s(u"Dona");
        dona.is_admin = true;
        // The user is set before the screen is built, so the screen meets an administrator from
        // the start.
        janela.ctx().usuarioAtual.set(dona);
        tela = new ui::TelaFidelidade(janela.ctx(), nullptr);
        janela.show(tela);
        ASSERT_NE(janela.waitFor(s(u"salvarPlano")), nullptr);
    }

    QLineEdit *campo(const char16_t *nome) { return janela.child<QLineEdit>(s(nome)); }
    QComboBox *lista(const char16_t *nome) { return janela.child<QComboBox>(s(nome)); }
    // Picks the entry by its stored value and not by its label. An unknown value gives index -1,
    // which leaves nothing selected.
    void escolher(const char16_t *nome, const QString &valor)
    {
        QComboBox *l = lista(nome);
        l->setCurrentIndex(l->findData(valor));
    }

    // Saves and answers the alert's message, dismissing it.
    QString salvar()
    {
        janela.click(s(u"salvarPlano"));
        // If no alert opens, this text is returned in place of a message, so the caller's
        // comparison fails with a readable reason.
        if (!QTest::qWaitFor([&] { return janela.dialogs().isOpen(); }, 15000))
            return s(u"(sem aviso)");
        EXPECT_EQ(janela.dialogs().title(), s(u"Fidelidade"));
        // The message is taken before Return closes the alert.
        const QString mensagem = janela.dialogs().message();
        janela.key(Qt::Key_Return);
        return mensagem;
    }

    // Queries again on each call, so it shows the state after the latest save. Row 1 must exist
    // even before the first save, as the refusal test reads it then.
    SqlRow plano() { return getDb().select(s(u"SELECT * FROM fidelidade_config WHERE id = 1")).at(0); }

    test::TempHome home;
    test::ScreenWindow janela;
    ui::TelaFidelidade *tela = nullptr;
};

TEST_F(FidelidadeTela, FreshDatabaseShowsTheDefaultPlan)
{
    EXPECT_FALSE(janela.child<ui::Switch>(s(u"clubeAtivo"))->isChecked());
    EXPECT_EQ(lista(u"tipoPlano")->currentText(), s(u"Selos por valor gasto"));
    EXPECT_EQ(campo(u"valorPorSelo")->text(), s(u"30,00"));
    EXPECT_EQ(campo(u"metaSelos")->text(), s(u"10"));
    EXPECT_EQ(lista(u"tipoPremio")->currentText(), s(u"Desconto em %"));
    EXPECT_EQ(campo(u"percentual")->text(), s(u"10"));
    // The fields of the other plan and reward kinds exist from the start and are only hidden, so
    // they can be looked up by name at any time.
    EXPECT_TRUE(campo(u"valorPorSelo")->isVisible());
    EXPECT_FALSE(campo(u"valorMinimo")->isVisible());
    EXPECT_FALSE(campo(u"valorPremio")->isVisible());
    EXPECT_TRUE(janela.child<QWidget>(s(u"blocoSelos"))->property("destacado").toBool());
}

TEST_F(FidelidadeTela, RefusalsSaveNothingAndHiddenFieldsKeepTheirText)
{
    // Zero and text that is not a number are refused with the same message.
    for (const QString &porSelo : {s(u"0"), s(u"abc")}) {
        campo(u"valorPorSelo")->setText(porSelo);
        EXPECT_EQ(salvar(), s(u"Informe um valor por selo válido (maior que zero).")) << porSelo.toStdString();
    }
    // The stamp value still holds "abc" here, yet the message is about the goal: the goal is
    // checked first.
    campo(u"metaSelos")->clear();
    EXPECT_EQ(salvar(), s(u"A meta deve ser de pelo menos 1."));
    // The stored plan still has the default values, so none of the three refused saves wrote
    // anything.
    EXPECT_EQ(plano().integer(u"meta"), 10);
    EXPECT_EQ(plano().integer(u"valor_por_selo"), 3000);

    // Switching kinds swaps the fields; what was typed stays for the way back.
    campo(u"valorPorSelo")->setText(s(u"12,50"));
    escolher(u"tipoPlano", TipoPlano::compras);
    EXPECT_FALSE(campo(u"valorPorSelo")->isVisible());
    EXPECT_EQ(campo(u"metaCompras")->text(), QString()); // one goal, shown in either field
    EXPECT_TRUE(janela.child<QWidget>(s(u"blocoCompras"))->property("destacado").toBool());
    escolher(u"tipoPlano", TipoPlano::selos);
    EXPECT_EQ(campo(u"valorPorSelo")->text(), s(u"12,50"));

    // One field serves both kinds of reward, and its label tells whether the amount is a product's
    // ceiling or a discount.
    escolher(u"tipoPremio", TipoPremio::produto);
    EXPECT_EQ(janela.child<QLabel>(s(u"rotuloValorPremio"))->text(), s(u"Teto do produto (R$)"));
    escolher(u"tipoPremio", TipoPremio::valor);
    EXPECT_EQ(janela.child<QLabel>(s(u"rotuloValorPremio"))->text(), s(u"Valor do desconto (R$)"));
}

TEST_F(FidelidadeTela, SavedPlanStoresTheChosenKindsAndOffersTheReward)
{
    // The club starts switched off, so one click turns it on.
    janela.click(s(u"clubeAtivo"));
    escolher(u"tipoPlano", TipoPlano::compras);
    campo(u"metaCompras")->setText(s(u"2"));
    // Zero is accepted as a minimum, unlike the value per stamp, so purchases of any amount can
    // count.
    campo(u"valorMinimo")->setText(s(u"0"));
    escolher(u"tipoPremio", TipoPremio::produto);
    campo(u"valorPremio")->setText(s(u"25,00"));
    EXPECT_EQ(salvar(), s(u"Plano de fidelidade salvo."));

    const SqlRow p = plano();
    EXPECT_EQ(p.integer(u"ativo"), 1);
    EXPECT_EQ(p.text(u"tipo"), s(u"compras"));
    EXPECT_EQ(p.integer(u"meta"), 2);
    EXPECT_EQ(p.integer(u"valor_minimo_compra"), 0);
    // The stamp field showed 30,00, but a plan by purchases stores 0 for it.
    EXPECT_EQ(p.integer(u"valor_por_selo"), 0);
    EXPECT_EQ(p.text(u"premio_tipo"), s(u"produto"));
    EXPECT_EQ(p.integer(u"premio_valor"), 2500);

    // A customer with two purchases is now offered the reward.
    const qint64 abertura = CaixaService().abrirCaixa(1, 0);
    const qint64 ana = test::criarCliente(s(u"Ana"));
    // Two purchases meet the goal of 2. Their totals of 0 are enough because the minimum is 0 as
    // well.
    for (int i = 0; i < 2; ++i)
        test::sql(s(u"INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final) "
                    u"VALUES (1, ?, ?, 0, 0)"),
                  {abertura, ana});
    const std::optional<ProgressoFidelidade> progresso = FidelidadeRepository().getProgresso(ana);
    // Progress is optional, so it is checked before being read.
    ASSERT_TRUE(progresso);
    EXPECT_TRUE(progresso->elegivel);

    // The next visit reads the plan back, the stamp value of the other kind as 0,00.
    delete tela;
    tela = new ui::TelaFidelidade(janela.ctx(), nullptr);
    janela.show(tela);
    // A new screen may show other values until the stored plan is in, so the test waits for the
    // saved kind to be selected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista(u"tipoPlano")->currentData() == TipoPlano::compras; }, 15000));
    EXPECT_EQ(campo(u"valorPorSelo")->text(), s(u"0,00"));
    EXPECT_EQ(campo(u"valorPremio")->text(), s(u"25,00"));
    // The percentage plays no part in a product reward and still shows its default.
    EXPECT_EQ(campo(u"percentual")->text(), s(u"10"));
}

// The same fixture under a separate suite name, so the keyboard test can be run alone.
class FidelidadeKeyboard : public FidelidadeTela {};

TEST_F(FidelidadeKeyboard, SwitchKindsTypeAndSaveByKeys)
{
    // On a real X server the window takes the keyboard a moment after it is shown.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela.window()));
    ASSERT_EQ(janela.focusName(), s(u"clubeAtivo"));
    janela.key(Qt::Key_Space);
    janela.key(Qt::Key_Tab);
    EXPECT_EQ(janela.focusName(), s(u"tipoPlano"));
    // Down moves from stamps to purchases, so this step depends on the order of the entries in the
    // list.
    janela.key(Qt::Key_Down);
    EXPECT_EQ(lista(u"tipoPlano")->currentData(), TipoPlano::compras);
    janela.key(Qt::Key_Tab);
    // Tab goes straight to the goal for purchases and passes over the hidden stamp fields.
    EXPECT_EQ(janela.focusName(), s(u"metaCompras"));
    // Selecting everything first makes the typed digit replace the goal already there. Without it
    // "5" would be added to the old number.
    janela.key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), s(u"5"));
    janela.key(Qt::Key_Tab);
    EXPECT_EQ(janela.focusName(), s(u"valorMinimo"));
    janela.key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), s(u"20"));
    janela.key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(janela.dialogs().message(), s(u"Plano de fidelidade salvo."));
    janela.key(Qt::Key_Return);
    // Closing the alert gives the focus back to the field that had it when Ctrl+S was pressed.
    EXPECT_EQ(janela.focusName(), s(u"valorMinimo"));
    const SqlRow p = plano();
    // The space bar pressed on the switch turned the club on.
    EXPECT_EQ(p.integer(u"ativo"), 1);
    EXPECT_EQ(p.integer(u"meta"), 5);
    // The typed "20" is stored in cents.
    EXPECT_EQ(p.integer(u"valor_minimo_compra"), 2000);
}

} // namespace
} // namespace pdv
