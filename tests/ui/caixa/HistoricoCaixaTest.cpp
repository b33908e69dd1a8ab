// The shift history over a fresh data folder: the period's list and totals, one shift in
// detail, its printed report at a real raw queue, and the export of every shift.
#include "EscPosText.h"
#include "LojaTeste.h"
#include "RawPrinterQueue.h"
#include "Solicitantes.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/services/CaixaService.h"
#include "core/services/DevolucaoService.h"
#include "core/services/VendaService.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/HistoricoCaixaModel.h"
#include "ui/screens/caixa/MovimentosModel.h"
#include "ui/screens/caixa/TelaHistoricoCaixa.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/TabelaComAviso.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

// The unnamed namespace keeps this helper local, so another test source can have its own s without
// a clash at link time.
QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// Four shifts: one 31 days old, one of an hour (+5,00 over, with a cancelled cash sale),
// one of 90 minutes (-5,00 short) and one still open.
struct Turnos {
    // Ids as the services return them; the tests use them to find a shift's row or a sale's number
    // on paper.
    qint64 antigo = 0, hora = 0, noventa = 0, aberto = 0;
    qint64 vendaCancelada = 0, vendaPix = 0;
};

// Every shift uses register 1, so each must be closed before the next opens, and the one left open
// has to come last. The services record the present moment, so the dates are moved back after each
// closing.
Turnos criarTurnos()
{
    const CaixaService caixa;
    const VendaService vendas;
    const Produto p = test::criarProduto(s(u"Colar"), 1000, 100);
    // The arguments are bound in the order of the question marks: opening, closing, id. SQLite
    // keeps 'now' fixed within one statement step, so the distance between the two dates is exact.
    const auto datas = [](qint64 id, const char *abertura, const char *fechamento) {
        test::sql(s(u"UPDATE aberturas_caixa SET data_abertura = datetime('now', ?), data_fechamento = "
                    u"datetime('now', ?) WHERE id = ?"),
                  {QString::fromLatin1(abertura), QString::fromLatin1(fechamento), id});
    };
    Turnos t;
    t.antigo = caixa.abrirCaixa(1, 1000);
    caixa.fecharCaixa(1, 1000);
    // One day beyond the 30 that the screen shows at first, so this shift must be missing from the
    // list yet present in the export.
    datas(t.antigo, "-31 days", "-31 days");

    t.hora = caixa.abrirCaixa(1, 10000, s(u"troco do cofre"), s(u"Maria"));
    t.vendaCancelada = vendas.realizarVenda({1, {{p, 5, 0}}, {{s(u"dinheiro"), 5000}}, {}, {}});
    t.vendaPix = vendas.realizarVenda({1, {{p, 3, 0}}, {{s(u"pix"), 3000}}, {}, {}});
    caixa.registrarReforco(1, 2000, s(u"Reforço"), test::administrador(s(u"Maria")));
    caixa.registrarSangria(1, 1000, s(u"Sangria"), test::administrador(s(u"Maria")));
    // Cancelled while the shift is still open, so the refund belongs to this shift's movements and
    // to its expected cash.
    vendas.cancelarVenda(t.vendaCancelada, s(u"cliente desistiu"), test::administrador());
    // 10000 of float + 5000 sold - 5000 cancelled + 2000 of top-up - 1000 of withdrawal = 11000.
    // The 3000 paid by Pix never enters the drawer. Counting 11500 gives the +500.
    caixa.fecharCaixa(1, 11500, s(u"Maria")); // expected 11000
    datas(t.hora, "-3 hours", "-2 hours");

    t.noventa = caixa.abrirCaixa(1, 2000);
    caixa.fecharCaixa(1, 1500);
    // From 100 to 10 minutes ago is 90 minutes. With 1500 counted against 2000 the difference is
    // -500, which offsets the shift above.
    datas(t.noventa, "-100 minutes", "-10 minutes");

    t.aberto = caixa.abrirCaixa(1, 0);
    return t;
}

class HistoricoCaixaTest : public ::testing::Test {
protected:
    // The shifts have to exist before this call, as the list is read when the screen loads.
    void abrirTela()
    {
        m_tela = new ui::TelaHistoricoCaixa(m_janela.ctx(), nullptr);
        m_janela.show(m_tela);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_tela->carregando(); }, 15000));
    }
    // The label is used without a check, so the name must belong to one that exists at that
    // moment; detail labels need abrirDetalhe first.
    QString texto(const QString &nome) { return m_janela.child<QLabel>(nome)->text(); }
    QString celula(int linha, int coluna) { return m_tela->sessoes()->index(linha, coluna).data().toString(); }
    // The first column keeps the shift's id under UserRole, so a row is found whatever the
    // sorting. -1 means that the shift is not listed.
    int linhaDe(qint64 id)
    {
        for (int i = 0; i < m_tela->sessoes()->rowCount(); ++i) {
            if (m_tela->sessoes()->index(i, 0).data(Qt::UserRole).toLongLong() == id)
                return i;
        }
        return -1;
    }
    // The details button belongs to the column's delegate and is no widget, so it cannot be
    // clicked by name. The helper asks the delegate for the button's rectangle and clicks its
    // centre in the viewport.
    void abrirDetalhe(int linha)
    {
        QTableView *tabela = m_tela->tabela();
        const QModelIndex index = m_tela->sessoes()->index(linha, ui::HistoricoCaixaModel::Detalhes);
        // The row has to be in view first: the click goes to viewport coordinates, and a row
        // scrolled out would put the point outside.
        tabela->scrollTo(index);
        auto *delegate = qobject_cast<ui::BotoesLinhaDelegate *>(tabela->itemDelegateForColumn(index.column()));
        ASSERT_NE(delegate, nullptr);
        QTest::mouseClick(
            tabela->viewport(), Qt::LeftButton, {},
            delegate->retanguloDoBotao(index, tabela->visualRect(index), tabela->fontMetrics(), 0).center());
        ASSERT_NE(m_janela.waitFor(s(u"detalheSessao")), nullptr);
    }

    // Built before the window and destroyed after it, so the data folder is there for as long as
    // the screen lives.
    test::TempHome m_home;
    test::ScreenWindow m_janela;
    ui::TelaHistoricoCaixa *m_tela = nullptr;
};

TEST_F(HistoricoCaixaTest, ListsThePeriodWithItsTotalsAndOneShiftInDetail)
{
    const Turnos t = criarTurnos();
    abrirTela();
    // The period starts 30 days back and ends today, which leaves three of the four shifts. The
    // newest comes first, so the open one is in row 0.
    EXPECT_EQ(m_tela->campoDe()->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(m_tela->campoAte()->date(), QDate::currentDate());
    ASSERT_EQ(m_tela->sessoes()->rowCount(), 3);
    EXPECT_EQ(linhaDe(t.antigo), -1);
    EXPECT_EQ(linhaDe(t.aberto), 0);

    using M = ui::HistoricoCaixaModel;
    // An open shift has no count yet. Dashes keep that apart from a count or a difference of zero.
    EXPECT_EQ(celula(0, M::Fechamento), s(u"Em aberto"));
    EXPECT_EQ(celula(0, M::Contado), s(u"—"));
    EXPECT_EQ(celula(0, M::Diferenca), s(u"—"));
    EXPECT_EQ(celula(0, M::Status), s(u"Aberto"));
    const int noventa = linhaDe(t.noventa);
    EXPECT_EQ(celula(noventa, M::Duracao), s(u"1h 30min"));
    EXPECT_EQ(celula(noventa, M::Diferenca), s(u"-") + formatMoeda(500));
    const int hora = linhaDe(t.hora);
    // A full hour drops the minutes: "1h", not "1h 0min".
    EXPECT_EQ(celula(hora, M::Duracao), s(u"1h"));
    // The cancelled 5000 counts neither as revenue nor as a sale, so only the Pix sale remains.
    // The cell holds two lines of text, separated by the line break.
    EXPECT_EQ(celula(hora, M::Faturamento), formatMoeda(3000) + s(u"\n1 venda"));
    EXPECT_EQ(celula(hora, M::Esperado), formatMoeda(11000));
    EXPECT_EQ(celula(hora, M::Diferenca), s(u"+") + formatMoeda(500));
    // The cell begins with the opening time, which depends on the clock, so only its ending is
    // compared.
    EXPECT_TRUE(celula(hora, M::Abertura).endsWith(s(u"\nInicial: ") + formatMoeda(10000) + s(u"\npor Maria")));

    // +5,00 and -5,00 cancel out: two divergences, yet the closings match.
    EXPECT_EQ(texto(s(u"cartaoSessoesValor")), s(u"3"));
    EXPECT_EQ(texto(s(u"cartaoFaturamentoValor")), formatMoeda(3000));
    EXPECT_EQ(texto(s(u"cartaoSangriasValor")), formatMoeda(1000));
    EXPECT_EQ(texto(s(u"cartaoDivergenciasValor")), s(u"2"));
    EXPECT_EQ(texto(s(u"cartaoDivergenciasLegenda")), s(u"Fechamentos conferem"));

    abrirDetalhe(hora);
    EXPECT_EQ(texto(s(u"detalhePessoas")), s(u"Aberto por Maria · Fechado por Maria"));
    EXPECT_TRUE(texto(s(u"detalhePeriodo")).endsWith(s(u" · 1h"))) << texto(s(u"detalhePeriodo")).toStdString();
    // The 5000 sold in cash was cancelled in the same shift, so the cash sales come to zero.
    EXPECT_EQ(texto(s(u"detalheVendasDinheiro")), formatMoeda(0));
    EXPECT_EQ(texto(s(u"detalheReforcosSangrias")), s(u"+") + formatMoeda(2000) + s(u" / -") + formatMoeda(1000));
    EXPECT_EQ(texto(s(u"detalheContado")), formatMoeda(11500));
    EXPECT_EQ(texto(s(u"detalheObservacao")), s(u"troco do cofre"));
    auto *movimentos = m_janela.waitFor<QTableView>(s(u"detalheMovimentos"));
    ASSERT_NE(movimentos, nullptr);
    // The Pix sale makes no line here, as it moves no cash.
    EXPECT_EQ(movimentos->model()->rowCount(), 4); // sale, top-up, withdrawal, cancellation

    // Printing without a printer: the alert, and the panel stays usable.
    m_janela.click(s(u"detalheImprimirResumo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(m_janela.dialogs().title(), s(u"Impressão"));
    EXPECT_EQ(m_janela.dialogs().message(), s(u"Nenhuma impressora configurada. Vá em Configurações > Impressão."));
    m_janela.key(Qt::Key_Return);
    EXPECT_TRUE(m_janela.find<QPushButton>(s(u"detalheImprimirCompleto"))->isEnabled());

    // The complete report goes to the spooler and lists the cancelled sale.
    test::RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    PrinterConfig config;
    config.printerName = fila.name();
    m_janela.ctx().printerConfig.set(config);
    m_janela.click(s(u"detalheImprimirCompleto"));
    // Checked right after the click, before the job is awaited: while printing, the button says
    // so, the other one is disabled and Escape does not close the panel.
    EXPECT_EQ(m_janela.find<QPushButton>(s(u"detalheImprimirCompleto"))->text(), s(u"Imprimindo…"));
    EXPECT_FALSE(m_janela.find<QPushButton>(s(u"detalheImprimirResumo"))->isEnabled());
    m_janela.key(Qt::Key_Escape); // not while printing
    EXPECT_NE(m_janela.find<QWidget>(s(u"detalheSessao")), nullptr);
    const auto jobs = fila.waitForJobs(1);
    // Asserted rather than expected, because jobs[0] is read next.
    ASSERT_EQ(jobs.size(), 1u);
    // The paper carries the heading without accents. Both sales appear by number, and the
    // cancelled one has the mark right after it.
    EXPECT_TRUE(jobs[0].contains("RELATORIO DE CAIXA"));
    EXPECT_TRUE(jobs[0].contains(QStringLiteral("#%1 (CANC)").arg(t.vendaCancelada).toLatin1()))
        << jobs[0].toStdString();
    EXPECT_TRUE(jobs[0].contains(QStringLiteral("#%1").arg(t.vendaPix).toLatin1()));
    // Escape works again only after printing ends, and the re-enabled button shows that moment.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_janela.find<QPushButton>(s(u"detalheImprimirResumo"))->isEnabled(); }, 15000));
    m_janela.key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_janela.find<QWidget>(s(u"detalheSessao")); }, 5000));
}

// A shift with a cash return, a store credit issued and one taken, and a card sale in three
// instalments: the detail shows the returns' line, its movement is named as a word, and
// the printed summary lists the card's instalments and the credits.
TEST_F(HistoricoCaixaTest, AShiftsReturnsCreditsAndInstalmentsInDetailAndOnPaper)
{
    const Produto colar = test::criarProduto(s(u"Colar"), 2000, 10);
    const CaixaService caixa;
    const VendaService vendas;
    const qint64 turno = caixa.abrirCaixa(1, 10000);
    const qint64 venda = vendas.realizarVenda({1, {{colar, 3, 0}}, {{s(u"dinheiro"), 6000}}, {}, {}});
    // The third value of a payment is the number of instalments. The next sale leaves it out and
    // is expected on paper as "1x".
    vendas.realizarVenda({.caixaId = 1, .itens = {{colar, 3, 0}}, .pagamentos = {{s(u"cartao_credito"), 6000, 3}}});
    vendas.realizarVenda({.caixaId = 1, .itens = {{colar, 1, 0}}, .pagamentos = {{s(u"cartao_credito"), 2000}}});
    const QString codigo = test::devolverEmDinheiroEEmVale(venda);
    // This completes the methods' total: 6000 cash + 6000 and 2000 by card + 1500 credit + 500
    // cash = 16000. Taking off the 1500 received and the 2000 refunded in cash leaves 12500, the
    // revenue checked below.
    vendas.realizarVenda({.caixaId = 1,
                          .itens = {{colar, 1, 0}},
                          .pagamentos = {{s(u"vale_troca"), 1500, 1, codigo}, {s(u"dinheiro"), 500}}});
    // Equals the cash expected: 10000 + 6000 + 500 - 2000 = 14500. Card payments and store credit
    // are not in the drawer, so the shift closes without a difference.
    caixa.fecharCaixa(1, 14500);

    abrirTela();
    // The revenue as the reports count it: methods 160,00 less the vale received (15,00)
    // and the cash refund (20,00); the vale issued takes nothing off until it is spent.
    EXPECT_EQ(celula(linhaDe(turno), ui::HistoricoCaixaModel::Faturamento), formatMoeda(12500) + s(u"\n4 vendas"));
    EXPECT_EQ(texto(s(u"cartaoFaturamentoValor")), formatMoeda(12500));
    abrirDetalhe(linhaDe(turno));
    EXPECT_EQ(texto(s(u"detalheFaturamento")), formatMoeda(12500));
    // The panel spells the sum out, so list, card and detail have to agree on the same 12500.
    EXPECT_EQ(texto(s(u"detalheConciliacao")),
              s(u"Total das formas %1 − vales recebidos %2 − devoluções em dinheiro %3 = Faturamento líquido %4")
                  .arg(formatMoeda(16000), formatMoeda(1500), formatMoeda(2000), formatMoeda(12500)));
    EXPECT_EQ(texto(s(u"detalheDevolucoesDinheiro")), s(u"-") + formatMoeda(2000));
    EXPECT_EQ(texto(s(u"detalheValesEmitidos")), formatMoeda(2000));
    EXPECT_EQ(texto(s(u"detalheValesRecebidos")), formatMoeda(1500));
    EXPECT_EQ(texto(s(u"detalheEsperado")), formatMoeda(10000 + 6000 + 500 - 2000));
    auto *movimentos = m_janela.waitFor<QTableView>(s(u"detalheMovimentos"));
    ASSERT_NE(movimentos, nullptr);
    QStringList tipos;
    for (int i = 0; i < movimentos->model()->rowCount(); ++i)
        tipos << movimentos->model()->index(i, ui::MovimentosModel::Tipo).data().toString();
    // Only the return is counted here, so the other movements and their order do not matter.
    EXPECT_EQ(tipos.count(s(u"DEVOLUÇÃO")), 1) << tipos.join(u' ').toStdString();

    test::RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    PrinterConfig config;
    config.printerName = fila.name();
    // The narrow paper sets the layout: the job is rendered at 32 columns below, and each expected
    // line fills exactly 32 characters.
    config.paperWidth = LarguraPapel::mm58;
    m_janela.ctx().printerConfig.set(config);
    m_janela.click(s(u"detalheImprimirResumo"));
    const auto jobs = fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const QString impresso = test::renderEscPos(jobs[0], 32);
    // Label to the left, amount to the right, blanks between: "Vale-troca" takes 10 characters,
    // "R$ 15,00" takes 8, so 14 blanks lie between them. A change in a label's length moves the
    // blanks and these strings with it.
    for (const char *esperada :
         {"  1x                    R$ 20,00", "  3x                    R$ 60,00", "Vale-troca              R$ 15,00",
          "Vales emitidos          R$ 20,00", "Faturamento liquido    R$ 125,00", "Devolucoes             -R$ 20,00"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(esperada))) << esperada << "\n" << impresso.toStdString();
}

TEST_F(HistoricoCaixaTest, ExportHoldsEveryShiftWhateverThePeriod)
{
    criarTurnos();
    abrirTela();
    // From 60 to 50 days ago there is no shift, since the oldest is 31 days old. The list is
    // therefore empty while the export still has to hold all four.
    m_tela->campoDe()->setDate(QDate::currentDate().addDays(-60));
    m_tela->campoAte()->setDate(QDate::currentDate().addDays(-50));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_tela->carregando(); }, 15000));
    EXPECT_NE(m_janela.find<QWidget>(s(u"historicoVazio")), nullptr);
    EXPECT_EQ(texto(s(u"cartaoSessoesValor")), s(u"0"));

    m_janela.click(s(u"historicoExportar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(m_janela.dialogs().title(), s(u"Exportação concluída"));
    // The file is looked for in the downloads folder of the temporary home, under today's key.
    QFile arquivo(QDir(m_home.downloadsFolder()).filePath(QStringLiteral("historico-caixa-%1.csv").arg(todayKey())));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(s(u"\r\n"));
    // A heading and four shifts. A line break after the last row would add an empty sixth entry
    // here.
    ASSERT_EQ(linhas.size(), 5);
    // endsWith leaves whatever precedes the first heading unchecked.
    EXPECT_TRUE(linhas[0].endsWith(s(u"Sessão;Abertura;Aberto por;Fechamento;Fechado por;Valor abertura;Faturamento;"
                                     u"Dinheiro;PIX;Débito;Crédito;Vale-troca;Total das formas;Devoluções em dinheiro;"
                                     u"Estornos no cartão;Vales emitidos;Vendas dinheiro;Reforços;Sangrias;"
                                     u"Saldo esperado;Contado;Diferença;Motivo da diferença;Status;Qtd vendas")));
    // 25 columns need 24 separators in every row. The open shift must keep them too, even where it
    // has no value to write.
    for (const QString &linha : linhas)
        EXPECT_EQ(linha.count(u';'), 24) << linha.toStdString();
    m_janela.key(Qt::Key_Return);
    EXPECT_TRUE(m_janela.find<QPushButton>(s(u"historicoExportar"))->isEnabled());
}

TEST(HistoricoCaixaModel, PassesTheModelChecks)
{
    ui::HistoricoCaixaModel modelo;
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ResumoSessao sessao;
    sessao.abertura.status = StatusAbertura::fechado;
    sessao.abertura.data_abertura = s(u"2025-03-05 12:00:00");
    sessao.abertura.data_fechamento = s(u"2025-03-05 12:45:00");
    // A difference of zero is a value, unlike the missing one of an open shift: it is shown as an
    // amount, not as a dash.
    sessao.diferenca = 0;
    modelo.setRows({sessao, sessao});
    // Below one hour the hours are left out.
    EXPECT_EQ(modelo.index(0, ui::HistoricoCaixaModel::Duracao).data().toString(), s(u"45min"));
    EXPECT_EQ(modelo.index(0, ui::HistoricoCaixaModel::Diferenca).data().toString(), formatMoeda(0));
    // An invalid value means no colour of its own, so the view draws a matching closing in its
    // normal text colour.
    EXPECT_FALSE(modelo.index(0, ui::HistoricoCaixaModel::Diferenca).data(Qt::ForegroundRole).isValid());
}

// From the list to a shift's detail and back with keys alone.
TEST(HistoricoCaixaKeyboard, OpenAShiftsDetailAndLeaveIt)
{
    test::TempHome home;
    // Opened before the screen is created, so that the first load already finds one shift to walk
    // to.
    CaixaService().abrirCaixa(1, 4200);
    test::ScreenWindow janela;
    auto *tela = new ui::TelaHistoricoCaixa(janela.ctx(), nullptr);
    janela.show(tela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->carregando(); }, 15000));
    // Keyboard focus needs an active window, so this is waited for before any focus is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela.window()));
    // Once loaded, the cursor is on the list of shifts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.focusName() == s(u"historicoSessoes"); }, 5000));
    janela.key(Qt::Key_Down);
    janela.key(Qt::Key_Return);
    ASSERT_NE(janela.waitFor(s(u"detalheSessao")), nullptr);
    // The 4200 of the float shows that the detail belongs to the shift chosen by keys.
    EXPECT_EQ(janela.find<QLabel>(s(u"detalheAbertura"))->text(), formatMoeda(4200));
    // The detail opens with the cursor on the print button, so leaving takes Escape; Return would
    // press that button.
    EXPECT_EQ(janela.focusName(), s(u"detalheImprimirResumo"));
    janela.key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.find<QWidget>(s(u"detalheSessao")); }, 5000));
    // The focus returns to the list, so the operator can go on to another shift without the mouse.
    EXPECT_EQ(janela.focusName(), s(u"historicoSessoes"));
}

} // namespace
} // namespace pdv
