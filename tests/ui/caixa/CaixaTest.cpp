// The cash-register screen over a fresh data folder: opening, top-up, withdrawal and the
// closing count, driven as the operator drives it.
#include "LojaTeste.h"
#include "Solicitantes.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/domain/ContagemGaveta.h"
#include "core/services/CaixaService.h"
#include "core/services/DevolucaoService.h"
#include "core/services/VendaService.h"
#include "core/settings/ContagemCega.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/FormFechamentoCaixa.h"
#include "ui/screens/caixa/MovimentosModel.h"
#include "ui/screens/caixa/TelaCaixa.h"
#include "ui/widgets/CartaoIndicador.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace pdv {
namespace {

// No length is passed, so the text is read up to its terminating zero. u"" gives an empty string,
// which the closing count uses to clear a field.
QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own TempHome and
// window. A test first writes its data through the services, then calls abrirTela, because the
// screen shows the register as it stood when it was read. After that it acts by widget name and
// checks both the labels and the database.
class CaixaTest : public ::testing::Test {
protected:
    // May be called twice in one test: m_tela then points at the newest screen, which has read the
    // register afresh.
    void abrirTela()
    {
        m_tela = new ui::TelaCaixa(m_janela.ctx(), nullptr);
        m_janela.show(m_tela);
        esperarCarga();
    }
    // qWaitFor keeps the event loop running while it polls, so the load can finish, and returns as
    // soon as the condition holds; 15 seconds is only the upper limit. ASSERT_ macros need a
    // function that returns void, so this helper and the others that use them return nothing.
    void esperarCarga()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_tela->carregando(); }, 15000));
    }

    // A label that is not found gives "(oculto)" instead of a null pointer, so a wrong expectation
    // fails with readable text and the test goes on.
    QString texto(const QString &nome)
    {
        auto *label = m_janela.find<QLabel>(nome);
        return label ? label->text() : QStringLiteral("(oculto)");
    }
    // Types into the focused widget, as the keyboard does.
    // Replaces a count as typed: select, erase, type.
    void contar(const QString &campo, const QString &t)
    {
        auto *field = m_janela.find<QLineEdit>(campo);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // keyClicks inserts at the cursor, so the old digits have to go first: "1" typed over "3"
        // must give 1, not 31 or 13. With an empty t the Backspace alone does the work and the
        // field stays blank.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, t);
    }
    // Empty means either no message or no error label yet, so a test can poll this until the
    // refusal arrives.
    QString erroDoForm()
    {
        auto *erro = m_janela.find<QLabel>(s(u"formErro"));
        return erro ? erro->text() : QString();
    }
    // Waits for the form to close and the summary to be read again.
    void esperarFechar(const QString &form)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.find<QWidget>(form) == nullptr; }, 15000));
        esperarCarga();
    }

    // Members are built in this order and destroyed in reverse, so the temporary home exists
    // before the window and its context and outlives them. Keep it first.
    test::TempHome m_home;
    test::ScreenWindow m_janela;
    ui::TelaCaixa *m_tela = nullptr;
};

TEST_F(CaixaTest, OpensTopsUpWithdrawsAndShowsTheMovements)
{
    // The user is set before anything is registered: the name is expected later in aberto_por and
    // in the movements' user column.
    Usuario maria;
    maria.nome = s(u"Maria");
    m_janela.ctx().usuarioAtual.set(maria);
    abrirTela();
    // A closed register offers the opening and has neither the closing button nor the top-up
    // panel.
    EXPECT_NE(m_janela.find<QWidget>(s(u"caixaFechado")), nullptr);
    EXPECT_NE(m_janela.find<QWidget>(s(u"caixaAbrir")), nullptr);
    EXPECT_EQ(m_janela.find<QWidget>(s(u"caixaFechar")), nullptr);
    EXPECT_EQ(m_janela.find<QWidget>(s(u"reforco")), nullptr);
    EXPECT_EQ(texto(s(u"caixaNumero")), s(u"Caixa #1"));

    // Opening: unreadable and negative floats are refused in the form, which keeps them.
    m_janela.click(s(u"caixaAbrirAgora"));
    ASSERT_NE(m_janela.waitFor(s(u"formAberturaCaixa")), nullptr);
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"aberturaValor"))->text(), s(u"0"));
    // "abc" cannot be read as an amount; "-5" can, but lies below zero. Both get the same sentence
    // and stay in the field, and the row count after the loop proves that neither reached the
    // database.
    for (const char16_t *ruim : {u"abc", u"-5"}) {
        m_janela.type(s(u"aberturaValor"), s(ruim));
        m_janela.click(s(u"formConfirmar"));
        EXPECT_EQ(erroDoForm(), s(u"Informe um valor inicial válido (≥ 0)."));
        EXPECT_EQ(m_janela.find<QLineEdit>(s(u"aberturaValor"))->text(), s(ruim));
    }
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM aberturas_caixa")), 0);
    m_janela.type(s(u"aberturaValor"), s(u"100,00"));
    // The blanks around the text are deliberate: the row read back below holds it trimmed.
    m_janela.find<QPlainTextEdit>(s(u"aberturaObservacao"))->setPlainText(s(u"  troco do cofre "));
    m_janela.click(s(u"formConfirmar"));
    esperarFechar(s(u"formAberturaCaixa"));
    // Joining the columns checks them in one comparison. In SQL a NULL in any of them would make
    // the whole result NULL, so a missing user or note fails here too. Amounts are stored in
    // cents: 100,00 is 10000.
    EXPECT_EQ(test::texto(s(u"SELECT observacao || '|' || aberto_por || '|' || valor_abertura FROM aberturas_caixa")),
              s(u"troco do cofre|Maria|10000"));
    ASSERT_NE(m_janela.find<QWidget>(s(u"caixaDashboard")), nullptr);
    EXPECT_EQ(texto(s(u"cartaoSaldoValor")), formatMoeda(10000));
    // After the opening the cursor waits in the top-up amount, so the next value can be typed
    // without the mouse.
    EXPECT_EQ(m_janela.focusName(), s(u"reforcoValor"));

    // A zero or unreadable amount does nothing and says nothing.
    for (const char16_t *ruim : {u"0,00", u"x"}) {
        m_janela.type(s(u"reforcoValor"), s(ruim));
        m_janela.click(s(u"reforcoRegistrar"));
    }
    // Something that must not happen cannot be waited for. The short pause lets the event loop
    // run, so that a dialog or a write would have the chance to show up before the two checks.
    QTest::qWait(50);
    EXPECT_FALSE(m_janela.dialogs().isOpen());
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM movimentos_caixa")), 0);

    // Blank observations become the panel's title.
    m_janela.type(s(u"reforcoValor"), s(u"50"));
    // Return in the amount field registers the top-up; the withdrawal further down goes through
    // its button, so both ways are covered.
    m_janela.key(Qt::Key_Return);
    // resumo() is tested before it is dereferenced, since it can be empty. Waiting for the
    // movement itself proves that the summary was read again after the write.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_tela->resumo() && m_tela->resumo()->movimentos.size() == 1; }, 15000));
    esperarCarga();
    // A successful top-up empties the amount and keeps the cursor there, ready for another.
    EXPECT_EQ(m_janela.focusName(), s(u"reforcoValor"));
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"reforcoValor"))->text(), QString());
    // One decimal digit is read as tens of cents: "20,5" is 20,50, or 2050. The note holds blanks
    // only, so the description expected below is the panel's title, "Sangria".
    m_janela.type(s(u"sangriaValor"), s(u"20,5"));
    m_janela.type(s(u"sangriaObservacao"), s(u"   "));
    m_janela.click(s(u"sangriaRegistrar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_tela->resumo() && m_tela->resumo()->movimentos.size() == 2; }, 15000));
    esperarCarga();

    // 10000 of float + 5000 of top-up - 2050 of withdrawal = 12950.
    EXPECT_EQ(texto(s(u"cartaoSaldoValor")), formatMoeda(12950));
    EXPECT_EQ(texto(s(u"cartaoReforcosValor")), formatMoeda(5000));
    EXPECT_EQ(texto(s(u"cartaoSangriasValor")), formatMoeda(2050));
    EXPECT_EQ(m_janela.find<QWidget>(s(u"cartaoDevolucoes")), nullptr); // no return, no credit
    // Neither the float nor the top-up counts as a cash sale, although both put cash in the
    // drawer.
    EXPECT_EQ(texto(s(u"cartaoVendasDinheiroLegenda")), s(u"0 entradas em espécie"));
    EXPECT_EQ(texto(s(u"caixaMovimentosContagem")), s(u"2 movimentos"));
    auto *tabela = m_janela.find<QTableView>(s(u"caixaMovimentos"));
    ASSERT_NE(tabela, nullptr);
    QAbstractItemModel *modelo = tabela->model();
    ASSERT_EQ(modelo->rowCount(), 2);
    // Returns the raw QVariant, so one lambda serves for text, numbers and colours, depending on
    // the role.
    const auto celula = [&](int linha, int coluna, int papel = Qt::DisplayRole) {
        return modelo->index(linha, coluna).data(papel);
    };
    EXPECT_EQ(celula(0, ui::MovimentosModel::Tipo).toString(), s(u"REFORÇO"));
    EXPECT_EQ(celula(0, ui::MovimentosModel::Descricao).toString(), s(u"Reforço"));
    EXPECT_EQ(celula(0, ui::MovimentosModel::Usuario).toString(), s(u"Maria"));
    EXPECT_EQ(celula(1, ui::MovimentosModel::Descricao).toString(), s(u"Sangria"));
    EXPECT_EQ(celula(1, ui::MovimentosModel::Valor).toString(), formatMoeda(-2050));
    // The edit role carries the signed amount in cents as a number, while the display role above
    // gives the formatted text. A withdrawal is negative in both.
    EXPECT_EQ(celula(1, ui::MovimentosModel::Valor, Qt::EditRole).toLongLong(), -2050);
    EXPECT_EQ(celula(1, ui::MovimentosModel::Valor, Qt::ForegroundRole).value<QColor>(), QColor(0xdc, 0x26, 0x26));
    // Only the difference between the two backgrounds is fixed, so the colours themselves can
    // change without touching this test.
    EXPECT_NE(celula(0, ui::MovimentosModel::Tipo, Qt::BackgroundRole),
              celula(1, ui::MovimentosModel::Tipo, Qt::BackgroundRole));
}

// CaixaService plays the other window: it changes the register behind the screen, which still
// shows what it read before. The three parts share one database and leave three shifts, with ids 1
// to 3, so their order matters to the id and the count checked below.
TEST_F(CaixaTest, FailuresKeepWhatWasTyped)
{
    CaixaService().abrirCaixa(1, 1000);
    abrirTela();
    ASSERT_NE(m_janela.find<QWidget>(s(u"caixaDashboard")), nullptr);

    // Another window closes the shift: the top-up answers with the rule and keeps its fields.
    CaixaService().fecharCaixa(1, 1000);
    m_janela.type(s(u"reforcoValor"), s(u"10"));
    m_janela.type(s(u"reforcoObservacao"), s(u"troco"));
    m_janela.click(s(u"reforcoRegistrar"));
    // A refused top-up answers in a dialog, whereas the opening and closing forms show the refusal
    // in their own error label.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(m_janela.dialogs().title(), s(u"Reforço"));
    EXPECT_EQ(m_janela.dialogs().message(), s(u"Caixa fechado."));
    m_janela.key(Qt::Key_Return);
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"reforcoValor"))->text(), s(u"10"));
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"reforcoObservacao"))->text(), s(u"troco"));
    // The button must be usable again after the refusal, or the operator could not retry with the
    // values that were kept.
    EXPECT_TRUE(m_janela.find<QPushButton>(s(u"reforcoRegistrar"))->isEnabled());

    // Closing a shift already closed elsewhere: the rule's sentence, nothing written twice.
    CaixaService().abrirCaixa(1, 500);
    m_janela.trigger(s(u"acao-caixa-fechar"));
    ASSERT_NE(m_janela.waitFor(s(u"formFechamentoCaixa")), nullptr);
    CaixaService().fecharCaixa(1, 400);
    // The first shift's float was 1000 cents and one R$ 10,00 note makes the same 1000, so the
    // difference is zero and the form goes straight to the service.
    contar(s(u"fechar-qtd-n10"), s(u"1")); // what the screen expects, so no reason is asked
    m_janela.click(s(u"formConfirmar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erroDoForm().isEmpty(); }, 15000));
    EXPECT_EQ(erroDoForm(), s(u"Este caixa não está aberto."));
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"fechar-qtd-n10"))->text(), s(u"1"));
    // The second shift has id 2. It keeps the 400 written by the service; the 1000 counted in the
    // form must not replace it.
    EXPECT_EQ(test::numero(s(u"SELECT valor_fechamento FROM aberturas_caixa WHERE id = 2")), 400);

    // Opening while another window already opened one.
    m_janela.key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_janela.find<QWidget>(s(u"formFechamentoCaixa")); }, 5000));
    // The new screen has to read the register while it is closed. Were the 700 shift opened first,
    // the screen would load it as open and there would be no outdated view to test.
    abrirTela();
    CaixaService().abrirCaixa(1, 700);
    m_janela.click(s(u"caixaAbrir")); // the screen shows the register as it was read
    ASSERT_NE(m_janela.waitFor(s(u"formAberturaCaixa")), nullptr);
    // Confirmed without typing: the form starts at "0", which is a valid float, so the refusal can
    // only come from the register's state.
    m_janela.click(s(u"formConfirmar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erroDoForm().isEmpty(); }, 15000));
    EXPECT_EQ(erroDoForm(), s(u"Este caixa já está aberto."));
    // Two closed shifts plus the one opened with 700; the refused form added no row.
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM aberturas_caixa")), 3);
}

// With a float of zero and one cash sale of 6000, the drawer should hold R$ 60,00. The steps after
// that build on each other: a count left in one field is still there in the next check.
TEST_F(CaixaTest, ClosingCountFollowsEveryChangeAndStartsFromZeroEachTime)
{
    const Produto p = test::criarProduto(s(u"Anel"), 6000, 10);
    CaixaService().abrirCaixa(1, 0);
    VendaService().realizarVenda({1, {{p, 1, 0}}, {{s(u"dinheiro"), 6000}}, {}, {}});
    abrirTela();
    m_janela.click(s(u"caixaFechar"));
    ASSERT_NE(m_janela.waitFor(s(u"formFechamentoCaixa")), nullptr);
    // Nothing is counted yet, so the difference is 0 - 6000 = -6000, a shortage.
    EXPECT_EQ(texto(s(u"fecharEsperado")), formatMoeda(6000));
    EXPECT_EQ(texto(s(u"fecharDiferenca")), formatMoeda(-6000));
    EXPECT_EQ(texto(s(u"fecharSituacao")), s(u"Falta"));
    // With every count at zero there is nothing to reset, and minus has no lower number to go to.
    EXPECT_FALSE(m_janela.find<QPushButton>(s(u"fecharZerar"))->isEnabled());
    EXPECT_FALSE(m_janela.find<QToolButton>(s(u"fechar-menos-n20"))->isEnabled());

    // One change to one field and the four labels expected after it. The text goes through contar,
    // so u"" leaves the field blank, which counts as zero.
    struct Passo {
        const char16_t *campo;
        const char16_t *texto; // typed, or nothing for the plus button
        const char16_t *contado, *pecas, *diferenca, *situacao;
    };
    const Passo passos[] = {
        {u"fechar-qtd-n20", u"3", u"R$\u00a060,00", u"3 peças", u"R$\u00a00,00", u"Confere"},
        {u"fechar-qtd-c25", u"2.9", u"R$\u00a060,50", u"5 peças", u"+R$\u00a00,50", u"Sobra"},
        {u"fechar-qtd-c1", u"-1", u"R$\u00a060,50", u"5 peças", u"+R$\u00a00,50", u"Sobra"},
        {u"fechar-qtd-n2", u"abc", u"R$\u00a060,50", u"5 peças", u"+R$\u00a00,50", u"Sobra"},
        {u"fechar-qtd-c25", u"", u"R$\u00a060,00", u"3 peças", u"R$\u00a00,00", u"Confere"},
        {u"fechar-qtd-n20", u"1", u"R$\u00a020,00", u"1 peça", u"-R$\u00a040,00", u"Falta"},
    };
    for (const Passo &passo : passos) {
        // A failure inside the loop reports the same line for each row; the trace adds the field
        // and the typed text, so the failing row can be told.
        SCOPED_TRACE(QString::fromUtf16(passo.campo).toStdString() + " " +
                     QString::fromUtf16(passo.texto).toStdString());
        contar(s(passo.campo), s(passo.texto));
        EXPECT_EQ(texto(s(u"fecharContado")), s(passo.contado));
        EXPECT_EQ(texto(s(u"fecharPecas")), s(passo.pecas));
        EXPECT_EQ(texto(s(u"fecharDiferenca")), s(passo.diferenca));
        EXPECT_EQ(texto(s(u"fecharSituacao")), s(passo.situacao));
    }
    // Leaving a field shows the whole count that was read.
    contar(s(u"fechar-qtd-c5"), s(u"2.9"));
    // The rewriting happens when the field loses focus, hence the Tab. The two coins of 5 centavos
    // stay counted and reappear in the total below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"fechar-qtd-c5"))->text(), s(u"2"));
    // A count too large to hold is refused as it is typed.
    contar(s(u"fechar-qtd-n200"), s(u"99999999999"));
    // Eleven digits are typed and six remain. The field is then blanked, or its amount would swamp
    // the totals that follow.
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"fechar-qtd-n200"))->text(), s(u"999999"));
    contar(s(u"fechar-qtd-n200"), QString());

    // The table left one R$ 20,00 note here, so plus, plus, minus gives 1 + 1 + 1 - 1 = 2. The
    // subtotal is 40,00, and the two coins of 5 centavos bring the total to 40,10.
    m_janela.click(s(u"fechar-mais-n20"));
    m_janela.click(s(u"fechar-mais-n20"));
    m_janela.click(s(u"fechar-menos-n20"));
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"fechar-qtd-n20"))->text(), s(u"2"));
    EXPECT_EQ(texto(s(u"fechar-subtotal-n20")), s(u"= R$\u00a040,00"));
    EXPECT_EQ(texto(s(u"fecharContado")), s(u"R$\u00a040,10"));

    m_janela.click(s(u"fecharZerar"));
    EXPECT_EQ(texto(s(u"fecharContado")), formatMoeda(0));
    EXPECT_EQ(texto(s(u"fecharPecas")), s(u"0 peças"));
    // The reset disables itself again once there is nothing left to clear.
    EXPECT_FALSE(m_janela.find<QPushButton>(s(u"fecharZerar"))->isEnabled());

    // Closed and opened again: the count starts from zero.
    contar(s(u"fechar-qtd-n50"), s(u"1"));
    // Cancelling drops the R$ 50,00 note just counted; the form opened next must not remember it.
    m_janela.click(s(u"formCancelar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_janela.find<QWidget>(s(u"formFechamentoCaixa")); }, 5000));
    m_janela.click(s(u"caixaFechar"));
    ASSERT_NE(m_janela.waitFor(s(u"formFechamentoCaixa")), nullptr);
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"fechar-qtd-n50"))->text(), s(u"0"));
    EXPECT_EQ(texto(s(u"fecharContado")), formatMoeda(0));

    // All zeros: a shortage of R$ 60,00 asks why before the shift closes.
    ASSERT_NE(m_janela.find<QLineEdit>(s(u"fecharMotivo")), nullptr);
    // The first confirmation has no reason yet: it is refused in the form, the cursor moves to the
    // reason field, and the shift stays open. That focus move is what lets the following keys land
    // in the right field.
    m_janela.click(s(u"formConfirmar"));
    EXPECT_EQ(erroDoForm(), s(u"Informe o motivo da falta de R$\u00a060,00 (acima de R$\u00a05,00)."));
    EXPECT_EQ(m_janela.focusName(), s(u"fecharMotivo"));
    EXPECT_EQ(test::texto(s(u"SELECT status FROM aberturas_caixa")), s(u"aberto"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"levado ao cofre"));
    m_janela.click(s(u"formConfirmar"));
    esperarFechar(s(u"formFechamentoCaixa"));
    // A count of zero is a valid closing value once the shortage is explained, and it is stored as
    // 0 together with the reason.
    EXPECT_EQ(test::numero(s(u"SELECT valor_fechamento FROM aberturas_caixa")), 0);
    EXPECT_EQ(test::texto(s(u"SELECT motivo_diferenca FROM aberturas_caixa")), s(u"levado ao cofre"));
    EXPECT_NE(m_janela.find<QWidget>(s(u"caixaFechado")), nullptr);
    EXPECT_NE(m_janela.find<QWidget>(s(u"caixaAbrir")), nullptr);
}

// A blind count ("Contagem às cegas no fechamento" in Settings) shows the expected cash and
// the difference only once the drawer is counted; with a printer set, the closing offers
// the shift's summary.
TEST_F(CaixaTest, ABlindCountShowsTheExpectedCashOnlyOnceCounted)
{
    salvarContagemCega(m_janela.ctx().preferences, true);
    // The current settings are copied, changed and set back, so only the printer's name differs.
    // The print question at the end is answered with Escape, so the test needs no queue of that
    // name.
    PrinterConfig impressora = m_janela.ctx().printerConfig.value();
    impressora.printerName = s(u"fila-sem-impressora");
    m_janela.ctx().printerConfig.set(impressora);
    CaixaService().abrirCaixa(1, 1000);
    abrirTela();
    m_janela.trigger(s(u"acao-caixa-fechar"));
    ASSERT_NE(m_janela.waitFor(s(u"formFechamentoCaixa")), nullptr);
    EXPECT_EQ(texto(s(u"fecharEsperado")), s(u"Oculto até a contagem"));
    // One R$ 5,00 note against 1000 expected. The difference has to stay hidden as well: 500
    // counted and -500 shown would give the expected 1000 away.
    contar(s(u"fechar-qtd-n5"), s(u"1"));
    EXPECT_EQ(texto(s(u"fecharContado")), formatMoeda(500));
    EXPECT_EQ(texto(s(u"fecharEsperado")), s(u"Oculto até a contagem"));
    EXPECT_EQ(texto(s(u"fecharDiferenca")), s(u"—"));
    EXPECT_EQ(texto(s(u"fecharSituacao")), QString());
    // Confirming takes two presses here, and the button's text tells which one is next: the first
    // only reveals the figures, the second closes the shift.
    EXPECT_EQ(m_janela.find<QPushButton>(s(u"formConfirmar"))->text(), s(u"Conferir contagem"));

    // The count is in: now the figures, and the shift is still open.
    m_janela.click(s(u"formConfirmar"));
    EXPECT_EQ(texto(s(u"fecharEsperado")), formatMoeda(1000));
    // 500 - 1000 = -500, exactly at the limit. A reason is asked only above R$ 5,00, so the field
    // is absent and the second press is enough.
    EXPECT_EQ(texto(s(u"fecharDiferenca")), formatMoeda(-500));
    EXPECT_EQ(m_janela.find<QPushButton>(s(u"formConfirmar"))->text(), s(u"Confirmar fechamento"));
    EXPECT_EQ(m_janela.find<QLineEdit>(s(u"fecharMotivo")), nullptr); // R$ 5,00 is within the tolerance
    EXPECT_EQ(test::texto(s(u"SELECT status FROM aberturas_caixa")), s(u"aberto"));

    m_janela.click(s(u"formConfirmar"));
    esperarFechar(s(u"formFechamentoCaixa"));
    EXPECT_EQ(test::numero(s(u"SELECT valor_fechamento FROM aberturas_caixa")), 500);
    // The print question comes after the closing is stored, so dismissing it does not undo the
    // closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 5000));
    EXPECT_EQ(m_janela.dialogs().title(), s(u"Resumo do caixa"));
    EXPECT_EQ(m_janela.dialogs().message(), s(u"Caixa fechado. Imprimir o resumo do caixa?"));
    m_janela.key(Qt::Key_Escape);
}

// Returns and store credits on the open shift: the fifth card appears once there are any,
// with the cash paid back (taken off the drawer's balance) and the credits issued and
// taken; the return's movement is named as a word.
TEST_F(CaixaTest, TheShiftShowsReturnsInCashAndStoreCredits)
{
    const Produto colar = test::criarProduto(s(u"Colar"), 2000, 10);
    CaixaService().abrirCaixa(1, 10000);
    const VendaService vendas;
    // Three necklaces at 2000 are paid with 6000 in cash, which also leaves enough pieces on the
    // sale for the return that follows.
    const qint64 venda = vendas.realizarVenda({1, {{colar, 3, 0}}, {{s(u"dinheiro"), 6000}}, {}, {}});

    // The helper returns the code of the credit it issued. It needs the sale above, and the next
    // sale spends the code, so the three calls cannot change places.
    const QString codigo = test::devolverEmDinheiroEEmVale(venda);
    // One necklace at 2000, paid with 1500 from the credit and 500 in cash. Only the cash part
    // enters the drawer.
    vendas.realizarVenda({.caixaId = 1,
                          .itens = {{colar, 1, 0}},
                          .pagamentos = {{s(u"vale_troca"), 1500, 1, codigo}, {s(u"dinheiro"), 500}}});
    abrirTela();
    EXPECT_NE(m_janela.find<QWidget>(s(u"cartaoDevolucoes")), nullptr);
    // The card's main figure is the cash paid back alone; the credits, 2000 issued and 1500 taken,
    // appear only in its legend.
    EXPECT_EQ(texto(s(u"cartaoDevolucoesValor")), formatMoeda(2000));
    EXPECT_EQ(texto(s(u"cartaoDevolucoesLegenda")),
              s(u"Vales: %1 emitidos · %2 recebidos").arg(formatMoeda(2000), formatMoeda(1500)));
    EXPECT_EQ(texto(s(u"cartaoSaldoValor")), formatMoeda(10000 + 6000 + 500 - 2000));

    ui::MovimentosModel *movimentos = m_tela->findChild<ui::MovimentosModel *>();
    ASSERT_NE(movimentos, nullptr);
    QStringList tipos;
    for (int i = 0; i < movimentos->rowCount(); ++i)
        tipos << movimentos->index(i, ui::MovimentosModel::Tipo).data().toString();
    tipos.sort(); // movements of the same second come in any order
    // Two sales and one return. The opening float and the credit have no movement of their own.
    EXPECT_EQ(tipos, (QStringList{s(u"DEVOLUÇÃO"), s(u"VENDA"), s(u"VENDA")}));
}

TEST(CaixaModel, PassesTheModelChecks)
{
    ui::MovimentosModel modelo;
    // The tester is attached before the rows are set, so it also watches the model while they
    // change. In Fatal mode the first broken model rule stops the run.
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    MovimentoCaixa m;
    m.tipo = s(u"cancelamento");
    m.valor = -300;
    m.data_hora = s(u"2025-03-05 17:05:09");
    modelo.setRows({m, m});
    // The stored 17:05:09 is shown three hours earlier and without seconds. The movement has no
    // description, so a dash stands in its place.
    EXPECT_EQ(modelo.index(0, ui::MovimentosModel::Hora).data().toString(), s(u"14:05"));
    EXPECT_EQ(modelo.index(0, ui::MovimentosModel::Descricao).data().toString(), s(u"—"));
    // "cancelamento" gets the same background as the word "outro".
    EXPECT_EQ(modelo.index(0, ui::MovimentosModel::Tipo).data(Qt::BackgroundRole).value<QColor>(),
              ui::corTipoMovimento(s(u"outro")));
}

// The whole shift by keys alone: open, top up, count the drawer walking the fields with
// Tab, Escape out of the count and back in, confirm.
TEST(CaixaKeyboard, OpenTopUpAndCloseWithTheDrawerCount)
{
    test::TempHome home;
    test::ScreenWindow janela;
    auto *tela = new ui::TelaCaixa(janela.ctx(), nullptr);
    janela.show(tela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->carregando(); }, 15000));
    // Keys go to whichever widget has the focus, so the focus is asserted before typing. Otherwise
    // a wrong tab order would surface much later as a wrong amount.
    ASSERT_EQ(janela.focusName(), s(u"caixaAbrirAgora"));

    janela.key(Qt::Key_Return);
    ASSERT_NE(janela.waitFor(s(u"formAberturaCaixa")), nullptr);
    ASSERT_EQ(janela.focusName(), s(u"aberturaValor"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"60"));
    janela.key(Qt::Key_Return);
    // resumo() holds a value only while a shift is open, so this waits for both the opening and
    // the end of the reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->resumo().has_value() && !tela->carregando(); }, 15000));
    ASSERT_EQ(janela.focusName(), s(u"reforcoValor"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"5,5"));
    janela.key(Qt::Key_Return);
    // 60,00 of float + 5,50 of top-up = 6550 cents.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->resumo() && tela->resumo()->saldo_atual == 6550; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->carregando(); }, 15000));

    janela.key(Qt::Key_F9);
    ASSERT_NE(janela.waitFor(s(u"formFechamentoCaixa")), nullptr);
    // Tab walks the thirteen counts in order, never the plus and minus buttons.
    QStringList visitados{janela.focusName()};
    // The first field is already in the list, so twelve Tabs complete the thirteen. A change in
    // the number of denominations must change this bound too.
    for (int i = 0; i < 12; ++i) {
        janela.key(Qt::Key_Tab);
        visitados << janela.focusName();
    }
    QStringList esperados;
    // The expected order comes from DENOMINACOES itself, so the form must lay out its fields in
    // that order and name them after each id.
    for (const Denominacao &d : DENOMINACOES)
        esperados << s(u"fechar-qtd-") + QString::fromUtf16(d.id);
    EXPECT_EQ(visitados, esperados);
    janela.key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.find<QWidget>(s(u"formFechamentoCaixa")); }, 5000));
    // Escape leaves only the count; the shift itself stays open.
    EXPECT_EQ(tela->resumo()->abertura.status, StatusAbertura::aberto);

    janela.key(Qt::Key_F9);
    ASSERT_NE(janela.waitFor(s(u"formFechamentoCaixa")), nullptr);
    ASSERT_EQ(janela.focusName(), s(u"fechar-qtd-c1"));
    // Three tabs to 25 centavos: two coins; Enter goes on to the next count.
    for (int i = 0; i < 3; ++i)
        janela.key(Qt::Key_Tab);
    ASSERT_EQ(janela.focusName(), s(u"fechar-qtd-c25"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"2"));
    EXPECT_EQ(janela.find<QLabel>(s(u"fecharContado"))->text(), formatMoeda(50));
    janela.key(Qt::Key_Return);
    ASSERT_EQ(janela.focusName(), s(u"fechar-qtd-c50"));
    // Five more counts lead from 50 centavos to the R$ 20,00 note.
    for (int i = 0; i < 5; ++i)
        janela.key(Qt::Key_Tab);
    ASSERT_EQ(janela.focusName(), s(u"fechar-qtd-n20"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"3"));
    // 3 x 20,00 + 2 x 0,25 = 60,50, in 5 pieces. Against the expected 65,50 that is 5,00 short,
    // still within the tolerance, so no reason field comes between the last count and the confirm
    // button.
    EXPECT_EQ(janela.find<QLabel>(s(u"fecharContado"))->text(), formatMoeda(6050));
    EXPECT_EQ(janela.find<QLabel>(s(u"fecharPecas"))->text(), s(u"5 peças"));
    EXPECT_EQ(janela.find<QLabel>(s(u"fecharDiferenca"))->text(), s(u"-") + formatMoeda(500));
    EXPECT_EQ(janela.find<QLabel>(s(u"fecharSituacao"))->text(), s(u"Falta"));
    // Enter moves on as Tab does: from 20 to 50, 100 and 200. On the last count it goes to the
    // confirm button, and only there does it close the shift.
    for (int i = 0; i < 3; ++i)
        janela.key(Qt::Key_Return);
    ASSERT_EQ(janela.focusName(), s(u"fechar-qtd-n200"));
    janela.key(Qt::Key_Return);
    ASSERT_EQ(janela.focusName(), s(u"formConfirmar"));
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // All three must hold together: the reload is over, no shift is open any more, and the
            // form is gone.
            return !tela->carregando() && !tela->resumo().has_value() &&
                   !janela.find<QWidget>(s(u"formFechamentoCaixa"));
        },
        15000));
    EXPECT_EQ(test::numero(s(u"SELECT valor_fechamento FROM aberturas_caixa")), 6050);
    // The screen is back where the test began, ready to open the next shift by keys.
    EXPECT_EQ(janela.focusName(), s(u"caixaAbrirAgora"));
}

} // namespace
} // namespace pdv
