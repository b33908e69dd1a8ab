// The reports screen over a fresh data folder (the tests run in America/Sao_Paulo):
// the period's figures, reprint at a real raw queue, cancellation and export.
#include "LojaTeste.h"
#include "RawPrinterQueue.h"
#include "Solicitantes.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/printing/CupomLayout.h"
#include "core/services/CaixaService.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/DevolucaoService.h"
#include "core/services/LoadCupomData.h"
#include "core/services/VendaService.h"
#include "core/settings/PrinterConfig.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/screens/relatorios/DevolucoesPeriodoModel.h"
#include "ui/screens/relatorios/TelaRelatorios.h"
#include "ui/screens/relatorios/VendasPeriodoModel.h"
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
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

// Turns a u"" literal into a QString. The text must end in a null character, which is how
// fromUtf16 finds its length when none is given.
QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// Holds what the screen tests share: a product at 1000 cents with 50 in stock, a customer, an open
// shift and a window to show the screen in. A test usually rings up its sales with vender(),
// adjusts their times by SQL, and then calls abrirTela(), which returns once the first load is
// over. After that it reads the models and labels, and calls esperarCarga() again whenever it
// changes the period.
class RelatoriosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_produto = test::criarProduto(s(u"Colar"), 1000, 50);
        test::criarProduto(s(u"Brinco"), 1000, 3); // the one low on stock
        m_cliente = test::criarCliente(s(u"Bruna"));
        // The shift has to be open before any test sells: the sales and returns below are rung up
        // against it.
        CaixaService().abrirCaixa(1, 0);
    }

    // Sells as many units as the amount pays for at 1000 cents each, so 5000 becomes 5 units paid
    // exactly. Pass multiples of 1000: 2500 would divide down to 2 units and leave a payment that
    // differs from the total. Returns the sale's id.
    qint64 vender(const char16_t *forma, Cents valor, std::optional<qint64> cliente = {})
    {
        return VendaService().realizarVenda(
            {1, {{m_produto, valor / 1000, 0}}, {{s(forma), valor}}, cliente, s(u"Ana")});
    }

    // Call it after the test's data is written, so that the first load already finds it.
    void abrirTela()
    {
        m_tela = new ui::TelaRelatorios(m_janela.ctx(), nullptr);
        m_janela.show(m_tela);
        esperarCarga();
    }
    // Used after every change of dates as well. It waits on the loading flag, not on a row count,
    // so it also works for a period that lists nothing.
    void esperarCarga()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_tela->carregando(); }, 15000));
    }
    QString texto(const QString &nome) { return m_janela.child<QLabel>(nome)->text(); }
    // Reads the display text, which is what the user sees, and not the raw value behind it.
    QString celula(int linha, int coluna) { return m_tela->vendas()->index(linha, coluna).data().toString(); }
    // Clicks button `botao` of a row's action cell, where the delegate draws it.
    void clicarAcao(int linha, int botao)
    {
        QTableView *tabela = m_tela->tabela();
        const QModelIndex index = m_tela->vendas()->index(linha, ui::VendasPeriodoModel::Acoes);
        // A row outside the visible area has a rectangle outside the viewport, where a click would
        // miss it.
        tabela->scrollTo(index);
        // The action buttons are painted by the delegate and are not child widgets, so they can't
        // be found by name; the delegate is asked where it draws them.
        auto *delegate = qobject_cast<ui::BotoesLinhaDelegate *>(tabela->itemDelegateForColumn(index.column()));
        ASSERT_NE(delegate, nullptr);
        const QRect alvo = delegate->retanguloDoBotao(index, tabela->visualRect(index), tabela->fontMetrics(), botao);
        // Without a real rectangle its centre would be a meaningless point, and the click could
        // land on something else.
        ASSERT_TRUE(alvo.isValid());
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, alvo.center());
    }
    // Gives an empty string both when the label is absent and when it has no text, so wait
    // conditions can poll it while the dialog opens or closes.
    QString erroDoForm()
    {
        auto *erro = m_janela.find<QLabel>(s(u"formErro"));
        return erro ? erro->text() : QString();
    }

    // Declared before the window so that it is built first and destroyed last: the data folder
    // outlives the screen that uses it.
    test::TempHome m_home;
    test::ScreenWindow m_janela;
    ui::TelaRelatorios *m_tela = nullptr;
    Produto m_produto;
    qint64 m_cliente = 0;
};

TEST_F(RelatoriosTest, ADayWithoutSales)
{
    abrirTela();
    EXPECT_EQ(texto(s(u"cartaoFaturamentoValor")), formatMoeda(0));
    EXPECT_EQ(texto(s(u"cartaoVendasValor")), s(u"0"));
    // Only the product with 3 in stock counts as low, the one with 50 does not. The text is in the
    // singular for one.
    EXPECT_EQ(texto(s(u"cartaoEstoqueBaixoValor")), s(u"1 item"));
    // Each payment method keeps its line when nothing was sold and shows zero.
    for (const char16_t *forma : {u"formaDinheiro", u"formaDebito", u"formaCredito", u"formaPix", u"formaVale"})
        EXPECT_EQ(texto(s(forma)), formatMoeda(0));
    EXPECT_EQ(texto(s(u"relatoriosSituacao")), s(u"Nenhuma venda no período"));
}

TEST_F(RelatoriosTest, CancelledSalesAreListedButNotCountedAndLocalDaysHoldLateSales)
{
    const qint64 a = vender(u"dinheiro", 5000, m_cliente);
    const qint64 b = vender(u"pix", 3000);
    const qint64 c = vender(u"cartao_debito", 1000);
    VendaService().cancelarVenda(c, s(u"cliente desistiu"), test::administrador());
    // Rung up yesterday at 23:30 local time: stored with the next UTC date.
    const QDate ontem = QDate::currentDate().addDays(-1);
    // 23:30 in São Paulo (UTC-3) is 02:30 UTC of the following day. Filtering on the stored date
    // alone would put this sale in today's figures.
    const QDateTime tardeOntem(ontem, QTime(23, 30));
    const qint64 d = vender(u"cartao_credito", 2000);
    test::sql(s(u"UPDATE vendas SET data_hora = ? WHERE id = ?"), {formatDbTimestamp(tardeOntem.toUTC()), d});
    // Newest first in the list whatever the ids: b was rung up last.
    test::sql(s(u"UPDATE vendas SET data_hora = datetime(data_hora, '-2 seconds') WHERE id = ?"), {a});
    // With a moved back 2 seconds and c 1 second, the order from newest is b, c, a, which differs
    // from the order of the ids.
    test::sql(s(u"UPDATE vendas SET data_hora = datetime(data_hora, '-1 seconds') WHERE id = ?"), {c});

    abrirTela();
    // 5000 + 3000. The cancelled 1000 is left out, and the 2000 on the credit card belongs to
    // yesterday.
    EXPECT_EQ(texto(s(u"cartaoFaturamentoValor")), formatMoeda(8000));
    EXPECT_EQ(texto(s(u"cartaoVendasValor")), s(u"2"));
    EXPECT_EQ(texto(s(u"formaDinheiro")), formatMoeda(5000));
    EXPECT_EQ(texto(s(u"formaPix")), formatMoeda(3000));
    EXPECT_EQ(texto(s(u"formaDebito")), formatMoeda(0));
    EXPECT_EQ(texto(s(u"formaCredito")), formatMoeda(0));
    // The cancelled sale still has its row, although the count card above says 2.
    ASSERT_EQ(m_tela->vendas()->rowCount(), 3);
    using M = ui::VendasPeriodoModel;
    EXPECT_EQ(celula(0, M::Id), QStringLiteral("#%1").arg(b));
    // A sale without a customer gets this text in place of a name.
    EXPECT_EQ(celula(0, M::Cliente), s(u"Consumidor Final"));
    EXPECT_EQ(celula(0, M::Operador), s(u"Ana"));
    EXPECT_EQ(celula(1, M::Id), QStringLiteral("#%1").arg(c));
    EXPECT_EQ(celula(1, M::Status), s(u"Cancelada"));
    // A cancelled sale shows a dash and has an empty list of button labels, so there is nothing to
    // click.
    EXPECT_EQ(celula(1, M::Acoes), s(u"—"));
    EXPECT_TRUE(
        m_tela->vendas()->index(1, M::Acoes).data(ui::BotoesLinhaDelegate::RotulosRole).toStringList().isEmpty());
    EXPECT_EQ(celula(2, M::Cliente), s(u"Bruna"));
    EXPECT_EQ(celula(2, M::Status), s(u"Concluída"));
    EXPECT_EQ(celula(2, M::Total), formatMoeda(5000));

    // Export: what is listed, both statuses, in the list's order.
    m_janela.click(s(u"relatoriosExportar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(m_janela.dialogs().title(), s(u"Exportação concluída"));
    QFile arquivo(QDir(m_home.downloadsFolder()).filePath(QStringLiteral("vendas-%1.csv").arg(todayKey())));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The four parts are the header and three sales. The file has no line break after the last
    // row, or the split would give a fifth, empty part.
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(s(u"\r\n"));
    ASSERT_EQ(linhas.size(), 4);
    // Compares the end only, which leaves room for characters in front of the first heading.
    EXPECT_TRUE(linhas[0].endsWith(s(u"ID;Data/Hora;Operador;Subtotal;Desconto;Total;Status;Pagamento")));
    EXPECT_TRUE(linhas[2].startsWith(QString::number(c) + u';')) << linhas[2].toStdString();
    // Amounts are written with a decimal comma, hence the semicolon between columns.
    EXPECT_TRUE(linhas[2].endsWith(s(u";Ana;10,00;0,00;10,00;Cancelada;Cartão Débito 10,00")))
        << linhas[2].toStdString();
    // Closes the export dialog before the test goes back to the date fields.
    m_janela.key(Qt::Key_Return);

    // Yesterday alone: the 23:30 sale is there.
    m_janela.child<QDateEdit>(s(u"relatoriosDe"))->setDate(ontem);
    m_janela.child<QDateEdit>(s(u"relatoriosAte"))->setDate(ontem);
    esperarCarga();
    ASSERT_EQ(m_tela->vendas()->rowCount(), 1);
    EXPECT_EQ(celula(0, M::Id), QStringLiteral("#%1").arg(d));
    EXPECT_EQ(celula(0, M::Hora), s(u"23:30"));
    // The same 2000 that was missing from today's credit card figure.
    EXPECT_EQ(texto(s(u"formaCredito")), formatMoeda(2000));
    // "Até" never goes after today nor before "De".
    auto *ate = m_janela.child<QDateEdit>(s(u"relatoriosAte"));
    EXPECT_EQ(ate->maximumDate(), QDate::currentDate());
    EXPECT_EQ(ate->minimumDate(), ontem);
}

// A period of more than one day lists the date with the hour; a sale every unit of which
// came back reads "Devolvida" and offers only its reprint (no return, no cancellation).
TEST_F(RelatoriosTest, LongerPeriodsShowTheDateAndASaleReturnedInFullOnlyReprints)
{
    // Two units at 1000; the return below takes back both, which makes it a return in full.
    const qint64 devolvida = vender(u"dinheiro", 2000);
    const DevolucaoService devolucoes;
    devolucoes.devolver({.vendaId = devolvida,
                         .itens = {{devolucoes.linhasDevolviveis(devolvida).at(0).item_venda_id, 2}},
                         .motivo = s(u"tamanho errado"),
                         .forma = FormaReembolso::ValeTroca,
                         .caixaId = 1,
                         .solicitante = test::administrador()});
    const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(15, 10));
    // Moves only the sale to yesterday. The return keeps today's time, so the two lists can be
    // told apart by date.
    test::sql(s(u"UPDATE vendas SET data_hora = ? WHERE id = ?"), {formatDbTimestamp(ontem.toUTC()), devolvida});
    vender(u"pix", 1000);

    abrirTela();
    using M = ui::VendasPeriodoModel;
    // Within a single day the hour is enough, so the heading has no date yet.
    EXPECT_EQ(m_tela->vendas()->headerData(M::Hora, Qt::Horizontal).toString(), s(u"Hora"));
    // Moving the start back one day makes a two-day period, and both lists change their heading.
    m_janela.child<QDateEdit>(s(u"relatoriosDe"))->setDate(ontem.date());
    esperarCarga();
    ASSERT_EQ(m_tela->vendas()->rowCount(), 2);
    EXPECT_EQ(m_tela->vendas()->headerData(M::Hora, Qt::Horizontal).toString(), s(u"Data/Hora"));
    EXPECT_EQ(m_tela->devolucoes()->headerData(ui::DevolucoesPeriodoModel::Hora, Qt::Horizontal).toString(),
              s(u"Data/Hora"));
    // Row 1 is the older sale, with its time turned back from UTC into local time.
    EXPECT_EQ(celula(1, M::Hora), ontem.date().toString(s(u"dd/MM/yyyy")) + s(u" 15:10"));
    EXPECT_EQ(celula(1, M::Status), s(u"Devolvida"));
    EXPECT_EQ(m_tela->vendas()->index(1, M::Acoes).data(ui::BotoesLinhaDelegate::RotulosRole).toStringList(),
              QStringList{s(u"Reimprimir")});
    EXPECT_EQ(celula(0, M::Status), s(u"Concluída"));
    // An ordinary sale offers three actions, against the single one of the returned sale.
    EXPECT_EQ(m_tela->vendas()->index(0, M::Acoes).data(ui::BotoesLinhaDelegate::RotulosRole).toStringList().size(), 3);

    // Delete on the returned sale asks nothing.
    m_tela->tabela()->setCurrentIndex(m_tela->vendas()->index(1, M::Id));
    m_janela.trigger(s(u"acao-relatorios-cancelar"));
    // Time for a dialog to appear, so that its absence below means something.
    QTest::qWait(50);
    EXPECT_EQ(m_janela.find<QWidget>(s(u"formCancelarVenda")), nullptr);
}

TEST_F(RelatoriosTest, CancellingAsksForAReasonAndShowsTheRuleOfTheSale)
{
    const qint64 a = vender(u"dinheiro", 5000);
    const qint64 b = vender(u"dinheiro", 2000);
    abrirTela();
    ASSERT_EQ(m_tela->vendas()->rowCount(), 2);
    // Both sales may be stored with the same second, so the row of a is looked up by its id. With
    // two rows, the other sale is at 1 - linhaA.
    const int linhaA = celula(0, ui::VendasPeriodoModel::Id) == QStringLiteral("#%1").arg(a) ? 0 : 1;

    clicarAcao(linhaA, ui::VendasPeriodoModel::Cancelar);
    ASSERT_NE(m_janela.waitFor(s(u"formCancelarVenda")), nullptr);
    EXPECT_EQ(m_janela.focusName(), s(u"cancelarMotivo"));
    // The sentence about the cash being reversed fits this sale, which was paid in cash.
    EXPECT_EQ(texto(s(u"cancelarTexto")),
              s(u"Total R$\u00a050,00. O estoque dos itens volta e a parcela em dinheiro é estornada no caixa. Esta "
                u"ação não pode ser desfeita."));
    // Eight characters typed but only four without the spaces around them. The refusal below shows
    // that the outer spaces don't count towards the minimum of 5.
    QTest::keyClicks(QApplication::focusWidget(), s(u"  erro  "));
    m_janela.click(s(u"formConfirmar"));
    EXPECT_EQ(erroDoForm(), s(u"Informe um motivo com pelo menos 5 caracteres."));

    // Cancelled elsewhere meanwhile: the service's sentence, nothing written twice.
    VendaService().cancelarVenda(a, s(u"outra janela"), test::administrador());
    // Replaces the short reason; typing would have added to it.
    m_janela.find<QPlainTextEdit>(s(u"cancelarMotivo"))->setPlainText(s(u"cliente desistiu"));
    m_janela.click(s(u"formConfirmar"));
    // The earlier message may still be on show until the service answers, so the wait ends only on
    // a different, non-empty text.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !erroDoForm().isEmpty() && erroDoForm() != s(u"Informe um motivo com pelo menos 5 caracteres."); },
        15000));
    EXPECT_EQ(erroDoForm(), s(u"Esta venda já está cancelada."));
    // The one cash movement comes from the first cancellation; the refused one added none.
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM movimentos_caixa WHERE tipo = 'cancelamento'")), 1);
    m_janela.click(s(u"formCancelar")); // "Voltar"
    // The old dialog must be gone first, or the wait for the next one would find it by the same
    // name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_janela.find<QWidget>(s(u"formCancelarVenda")); }, 5000));

    // The shift closed between opening the dialog and confirming.
    clicarAcao(1 - linhaA, ui::VendasPeriodoModel::Cancelar);
    ASSERT_NE(m_janela.waitFor(s(u"formCancelarVenda")), nullptr);
    // Closed after the dialog opened, so the refusal has to come from a check made on confirming.
    CaixaService().fecharCaixa(1, 0, {}, s(u"conferido no cofre"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"troca de produto"));
    m_janela.click(s(u"formConfirmar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erroDoForm().isEmpty(); }, 15000));
    EXPECT_EQ(erroDoForm(), s(u"Não é possível cancelar: o caixa deste turno já foi fechado. Reabra o turno ou faça "
                              u"a devolução manualmente."));
    // A refused cancellation leaves the sale as it was.
    EXPECT_EQ(test::texto(s(u"SELECT status FROM vendas WHERE id = ?"), {b}), s(u"concluida"));
}

TEST_F(RelatoriosTest, ReprintSendsTheReceiptWithoutACopyLabel)
{
    const qint64 a = vender(u"dinheiro", 5000, m_cliente);
    abrirTela();

    // No printer configured: the rule's sentence, and the row can print again.
    clicarAcao(0, ui::VendasPeriodoModel::Reimprimir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(m_janela.dialogs().title(), s(u"Reimpressão"));
    EXPECT_EQ(m_janela.dialogs().message(), s(u"Nenhuma impressora configurada. Vá em Configurações > Impressão."));
    m_janela.key(Qt::Key_Return);

    test::RawPrinterQueue fila;
    // An empty name means the queue could not be set up; its own error text is then printed with
    // the failure.
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    PrinterConfig config;
    config.printerName = fila.name();
    // Set while the screen is open. The next click already uses the new printer, with no reload in
    // between.
    m_janela.ctx().printerConfig.set(config);
    LojaConfig loja;
    loja.nome = s(u"Loja Exemplo");
    m_janela.ctx().lojaConfig.set(loja);
    clicarAcao(0, ui::VendasPeriodoModel::Reimprimir);
    // Checked straight after the click without waiting, so the label must change at once and not
    // when the job is done.
    EXPECT_EQ(m_tela->vendas()
                  ->index(0, ui::VendasPeriodoModel::Acoes)
                  .data(ui::BotoesLinhaDelegate::RotulosRole)
                  .toStringList()
                  .value(0),
              s(u"Imprimindo…"));
    const auto jobs = fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    // The bytes that reached the queue must equal a receipt built here from the stored sale, with
    // the same width and without a copy label.
    EXPECT_EQ(jobs[0], buildCupomBytes(loadCupomData(a, loja), resolveCharsPerLine(config), ViaCupom::Nenhuma));
    // The row's list of disabled buttons empties when printing is over, which is the sign that it
    // can print again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_tela->vendas()
                ->index(0, ui::VendasPeriodoModel::Acoes)
                .data(ui::BotoesLinhaDelegate::InativasRole)
                .value<QList<int>>()
                .isEmpty();
        },
        15000));
    // A successful print opens no dialog; only a failure does.
    EXPECT_FALSE(m_janela.dialogs().isOpen());
}

// Two returns of the day: the revenue is net of them and says so; the returns' list, reached
// with Ctrl+Tab, shows each; Ctrl+P and the row's "Vale" print the return's receipt and the
// credit's slip at a real raw queue; the export writes the returns as pdvctl does.
TEST_F(RelatoriosTest, ReturnsAreListedDeductedFromRevenueReprintedAndExported)
{
    const qint64 dinheiro = vender(u"dinheiro", 5000);
    const qint64 pix = vender(u"pix", 3000, m_cliente);
    const DevolucaoService devolucoes;
    // Returns some units of a sale's first line, which is its only line as vender() sells one
    // product. The operator is named "Dona" to tell returns from the sales made by "Ana".
    const auto devolver = [&](qint64 venda, qint64 unidades, FormaReembolso forma) {
        return devolucoes.devolver({.vendaId = venda,
                                    .itens = {{devolucoes.linhasDevolviveis(venda).at(0).item_venda_id, unidades}},
                                    .motivo = s(u"tamanho errado"),
                                    .forma = forma,
                                    .caixaId = 1,
                                    .solicitante = test::administrador(s(u"Dona"))});
    };
    // Two units back in cash are worth 2000; the one unit below becomes a credit of 1000.
    const DevolucaoRegistrada emDinheiro = devolver(dinheiro, 2, FormaReembolso::Dinheiro);
    const DevolucaoRegistrada comVale = devolver(pix, 1, FormaReembolso::ValeTroca);
    // The credit's code is needed further down to build the expected slip.
    ASSERT_TRUE(comVale.vale);
    // Newest first whatever the ids.
    test::sql(s(u"UPDATE devolucoes SET data_hora = datetime(data_hora, '-1 seconds') WHERE id = ?"), {emDinheiro.id});

    abrirTela();
    // The revenue takes off the cash paid back; the vale issued takes nothing off until it
    // is spent. The methods' card shows the way from their total to it.
    EXPECT_EQ(texto(s(u"cartaoFaturamentoValor")), formatMoeda(8000 - 2000));
    EXPECT_EQ(texto(s(u"cartaoFaturamentoLegenda")),
              s(u"Vendas %1, menos vales recebidos e devoluções %2").arg(formatMoeda(8000), formatMoeda(2000)));
    // With these figures: 8000 from all methods, less 0 in credits received, less 2000 in cash
    // returned, gives 6000.
    EXPECT_EQ(texto(s(u"formasConciliacao")),
              s(u"Total das formas %1 − vales recebidos %2 − devoluções em dinheiro %3 = Faturamento líquido %4")
                  .arg(formatMoeda(8000), formatMoeda(0), formatMoeda(2000), formatMoeda(6000)));
    EXPECT_EQ(texto(s(u"cartaoVendasValor")), s(u"2"));
    EXPECT_EQ(m_tela->listas()->tabText(1), s(u"Devoluções (2)"));

    // Focus reaches the list some time after the load. Ctrl+Tab pressed earlier would go to
    // another widget.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.focusName() == s(u"relatoriosVendas"); }, 5000));
    m_janela.key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m_tela->listas()->currentIndex(), 1);
    EXPECT_EQ(m_janela.focusName(), s(u"relatoriosDevolucoes"));
    ui::DevolucoesPeriodoModel *lista = m_tela->devolucoes();
    ASSERT_EQ(lista->rowCount(), 2);
    using M = ui::DevolucoesPeriodoModel;
    const auto celulaDev = [&](int linha, int coluna) { return lista->index(linha, coluna).data().toString(); };
    EXPECT_EQ(celulaDev(0, M::Id), QStringLiteral("#%1").arg(comVale.id));
    EXPECT_EQ(celulaDev(0, M::Venda), QStringLiteral("#%1").arg(pix));
    EXPECT_EQ(celulaDev(0, M::Itens), s(u"1× Colar"));
    EXPECT_EQ(celulaDev(0, M::Valor), formatMoeda(1000));
    EXPECT_EQ(celulaDev(0, M::Reembolso), s(u"Vale-troca"));
    EXPECT_EQ(celulaDev(0, M::Operador), s(u"Dona"));
    // The second button belongs to a return that issued a credit. The cash return in row 1 has the
    // reprint alone.
    EXPECT_EQ(lista->index(0, M::Acoes).data(ui::BotoesLinhaDelegate::RotulosRole).toStringList(),
              (QStringList{s(u"Reimprimir"), s(u"Vale")}));
    EXPECT_EQ(celulaDev(1, M::Itens), s(u"2× Colar"));
    EXPECT_EQ(celulaDev(1, M::Valor), formatMoeda(2000));
    EXPECT_EQ(celulaDev(1, M::Reembolso), s(u"Dinheiro"));
    EXPECT_EQ(lista->index(1, M::Acoes).data(ui::BotoesLinhaDelegate::RotulosRole).toStringList(),
              QStringList{s(u"Reimprimir")});

    test::RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    PrinterConfig config;
    config.printerName = fila.name();
    config.printStoreCopy = true; // a reprint is one copy all the same
    m_janela.ctx().printerConfig.set(config);
    LojaConfig loja;
    loja.nome = s(u"Loja Exemplo");
    m_janela.ctx().lojaConfig.set(loja);
    // Worked out from the same configuration the screen reads, so both sides lay out the text at
    // one width.
    const int largura = resolveCharsPerLine(config);

    // Ctrl+P prints the current row, so the cursor is first put on the return that has a credit.
    m_janela.key(Qt::Key_Home); // the cursor on the newest return
    ASSERT_EQ(m_tela->tabelaDevolucoes()->currentIndex().row(), 0);
    m_janela.key(Qt::Key_P, Qt::ControlModifier);
    auto jobs = fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], buildDevolucaoBytes(loadCupomDevolucao(comVale.id, loja), largura, ViaCupom::Nenhuma));
    // The buttons of a row are disabled while it prints, so the next click waits for them.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return lista->index(0, M::Acoes).data(ui::BotoesLinhaDelegate::InativasRole).value<QList<int>>().isEmpty();
        },
        15000));

    // The slip as the credit stands now.
    QTableView *tabela = m_tela->tabelaDevolucoes();
    const QModelIndex acoes = lista->index(0, M::Acoes);
    auto *delegate = qobject_cast<ui::BotoesLinhaDelegate *>(tabela->itemDelegateForColumn(M::Acoes));
    ASSERT_NE(delegate, nullptr);
    // The steps of clicarAcao() again, as that helper is tied to the table of sales.
    const QRect vale =
        delegate->retanguloDoBotao(acoes, tabela->visualRect(acoes), tabela->fontMetrics(), M::ReimprimirVale);
    ASSERT_TRUE(vale.isValid());
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, vale.center());
    // The queue keeps the earlier job, so the wait is for two in total and the slip is the second
    // one.
    jobs = fila.waitForJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    // Found by the credit's code, where the return's receipt is found by the return's id.
    EXPECT_EQ(jobs[1], buildValeTrocaBytes(loadCupomValeTroca(comVale.vale->codigo, loja), largura));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return lista->index(0, M::Acoes).data(ui::BotoesLinhaDelegate::InativasRole).value<QList<int>>().isEmpty();
        },
        15000));
    EXPECT_FALSE(m_janela.dialogs().isOpen());

    // Export from the returns' list: the returns, as pdvctl writes them.
    m_janela.click(s(u"relatoriosExportar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(m_janela.dialogs().title(), s(u"Exportação concluída"));
    QFile arquivo(QDir(m_home.downloadsFolder()).filePath(QStringLiteral("devolucoes-%1.csv").arg(todayKey())));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(arquivo.readAll());
    // Built from the rows on screen by the shared export function; only its headings are compared
    // with the file.
    const TabelaCsv esperada = csvDevolucoes(lista->rows());
    // Empty parts are dropped, so a line break at the end would not count: the header and two
    // returns remain.
    const QStringList linhas = csv.split(s(u"\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].endsWith(esperada.cabecalho.join(u';'))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("%1;").arg(comVale.id))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].contains(s(u";Dinheiro;20,00;tamanho errado;Dona"))) << linhas[2].toStdString();
    // Closes the dialog so that Ctrl+Tab reaches the lists again.
    m_janela.key(Qt::Key_Return);

    // Back on the sales, Ctrl+Tab again.
    m_janela.key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m_tela->listas()->currentIndex(), 0);
    EXPECT_EQ(m_janela.focusName(), s(u"relatoriosVendas"));
}

// Exercises both models directly, with no window and no database, while the testers watch every
// change they signal.
TEST(RelatoriosModel, PassesTheModelChecks)
{
    ui::VendasPeriodoModel modelo;
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Venda v;
    v.id = 7;
    v.status = StatusVenda::concluida;
    v.total_final = 123456;
    // Two rows with the same id, so marking sale 7 as printing meets more than one matching row.
    modelo.setRows({v, v});
    modelo.setReimprimindo(7);
    // The edit role gives the plain amount in cents, not the formatted text.
    EXPECT_EQ(modelo.index(0, ui::VendasPeriodoModel::Total).data(Qt::EditRole).toLongLong(), 123456);
    // No operator was set on the sale, and the cell shows a dash instead of staying blank.
    EXPECT_EQ(modelo.index(0, ui::VendasPeriodoModel::Operador).data().toString(), s(u"—"));

    ui::DevolucoesPeriodoModel devolucoes;
    QAbstractItemModelTester testerDevolucoes(&devolucoes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Devolucao d;
    d.id = 3;
    d.forma_reembolso = codigoReembolso(FormaReembolso::Estorno);
    d.valor_total = 5000;
    d.valor_reembolso = 4000;
    // The items come in a map keyed by the return's id. The second entry has no product name,
    // which gives "2× —" below.
    devolucoes.setRows({d}, {{3, {{3, s(u"Anel"), 1}, {3, {}, 2}}}});
    devolucoes.setReimprimindo(3);
    // A refund agreed below the worth says how much went back; a product gone shows a dash.
    EXPECT_EQ(devolucoes.index(0, ui::DevolucoesPeriodoModel::Reembolso).data().toString(),
              s(u"Estorno no cartão/PIX (%1)").arg(formatMoeda(4000)));
    EXPECT_EQ(devolucoes.index(0, ui::DevolucoesPeriodoModel::Itens).data().toString(), s(u"1× Anel, 2× —"));
    // The value column keeps the worth of the goods, 5000; the 4000 given back appears only in the
    // refund column.
    EXPECT_EQ(devolucoes.index(0, ui::DevolucoesPeriodoModel::Valor).data(Qt::EditRole).toLongLong(), 5000);
}

// A sale cancelled with keys alone: into the list, down to the sale, Delete, the reason,
// Tab to the confirmation, Enter.
TEST(RelatoriosKeyboard, CancelASaleWithKeysOnly)
{
    // Declared before the window for the same reason as in the fixture: the data folder must
    // outlast it.
    test::TempHome home;
    const Produto p = test::criarProduto(s(u"Colar"), 1000, 50);
    CaixaService().abrirCaixa(1, 0);
    const qint64 id = VendaService().realizarVenda({1, {{p, 2, 0}}, {{s(u"dinheiro"), 2000}}, {}, {}});
    test::ScreenWindow janela;
    auto *tela = new ui::TelaRelatorios(janela.ctx(), nullptr);
    janela.show(tela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->carregando(); }, 15000));

    // Keyboard focus depends on the window being active, so no key is sent before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela.window()));
    // Once loaded, the cursor is on the list of sales.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.focusName() == s(u"relatoriosVendas"); }, 5000));
    // With a single sale in the list, Down can only land on row 0. Delete then acts on that row.
    janela.key(Qt::Key_Down);
    ASSERT_EQ(tela->tabela()->currentIndex().row(), 0);
    janela.key(Qt::Key_Delete);
    ASSERT_NE(janela.waitFor(s(u"formCancelarVenda")), nullptr);
    ASSERT_EQ(janela.focusName(), s(u"cancelarMotivo"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"cliente desistiu"));
    // Tab has to leave the reason box. A plain text editor inserts a tab character by default, so
    // this step fails if that setting is lost.
    janela.key(Qt::Key_Tab);
    ASSERT_EQ(janela.focusName(), s(u"formConfirmar"));
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(janela.dialogs().title(), s(u"Venda cancelada"));
    EXPECT_EQ(janela.dialogs().message(),
              QStringLiteral("Venda #%1 cancelada. Estoque e caixa foram estornados.").arg(id));
    // Dismisses the notice; the list is then read only when no load is running.
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->carregando(); }, 15000));
    // Checked on screen and then in the database, so a list left with old rows would fail here
    // even if the sale was cancelled.
    EXPECT_EQ(tela->vendas()->index(0, ui::VendasPeriodoModel::Status).data().toString(), s(u"Cancelada"));
    EXPECT_EQ(test::texto(s(u"SELECT status FROM vendas WHERE id = ?"), {id}), s(u"cancelada"));
}

} // namespace
} // namespace pdv
