/*
 * Runs sales and returns through the real services on a temporary store and checks what each
 * return does to the money, the stock, the drawer, the reports and the printed slips. The fixture
 * opens register 1, and its helpers sell goods, build return requests and read back the stock and
 * the drawer balance. A sale has to come first, because a request names the sale's line ids, which
 * linha looks up afterwards. Refusals are compared by their exact message, so a changed wording
 * breaks these tests too. The later tests follow the same returns into the shift history, the
 * period report, the CSV export, the receipts and the sale search.
 */
#include "LojaTeste.h"
#include "Recusa.h"
#include "Solicitantes.h"
#include "TempHome.h"

#include "core/printing/CupomLayout.h"
#include "core/printing/ResumoCaixaLayout.h"
#include "core/services/CaixaService.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/DevolucaoService.h"
#include "core/services/LoadCupomData.h"
#include "core/services/RelatorioPeriodo.h"
#include "core/services/VendaService.h"
#include "core/text/MoneyText.h"

#include "EscPosText.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

using namespace pdv;
using test::numero;
using test::recusa;

namespace {

// GoogleTest builds a new fixture for each test, so sales, returns and changed rules do not carry
// over from one test to the next.
class DevolucaoServiceTest : public ::testing::Test {
protected:
    // The starting figures behind the numbers below: 10 of each product in stock, rings at 1000
    // and earrings at 2500 cents, and 10000 in the drawer of register 1.
    void SetUp() override
    {
        anel = test::criarProduto(QStringLiteral("Anel"), 1000, 10);
        brinco = test::criarProduto(QStringLiteral("Brinco"), 2500, 10);
        caixa.abrirCaixa(1, 10000);
    }

    // Pays the exact total with one method. Two rings at 1000 with 100 off the line and 50 of
    // loyalty discount give 2000 - 100 - 50 = 1850. The discounts in each item are for the whole
    // line, not per unit.
    qint64 vender(std::vector<ItemCarrinhoVenda> itens, const QString &forma, Cents fidelidade = 0, Cents sazonal = 0)
    {
        // The total must be finished before the call below, which moves itens away.
        Cents total = -fidelidade - sazonal;
        for (const ItemCarrinhoVenda &i : itens)
            total += i.produto.preco_venda * i.quantidade - i.desconto;
        return vendas.realizarVenda({.caixaId = 1,
                                     .itens = std::move(itens),
                                     .pagamentos = {{forma, total}},
                                     .descontoFidelidade = fidelidade,
                                     .descontoManual = sazonal});
    }

    // The cart rules' example: 3 rings net 2133, earrings net 2000, 413 + 186 off the sale.
    qint64 venderExemplo(const QString &forma = QStringLiteral("dinheiro"))
    {
        return vender({{anel, 3, 867}, {brinco, 1, 500}}, forma, 413, 186);
    }

    // Takes the line by its position in the sale and returns the id that a return request needs;
    // at() throws when the sale has no such line.
    qint64 linha(qint64 venda, size_t i) const { return devolucoes.linhasDevolviveis(venda).at(i).item_venda_id; }

    // Defaults to a cash refund asked for by an administrator, so permission checks stay out of
    // the way unless a test replaces solicitante. No refund value is set, and the service then
    // gives back the full worth of the units.
    PedidoDevolucao pedido(qint64 venda, std::vector<ItemDevolucaoPedido> itens,
                           FormaReembolso forma = FormaReembolso::Dinheiro) const
    {
        return {.vendaId = venda,
                .itens = std::move(itens),
                .motivo = QStringLiteral("Não serviu"),
                .forma = forma,
                .caixaId = 1,
                .solicitante = test::administrador()};
    }

    // Reads the row, because the Produto members are copies taken in SetUp and do not follow later
    // sales.
    qint64 estoque(const Produto &p) const
    {
        return numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {p.id});
    }
    // Dereferences the summary without a check, so call it while register 1 has an open shift.
    Cents saldoGaveta() const { return caixa.getResumoCaixa(1)->saldo_atual; }

    // Declared first so that it is built before the services and destroyed after them.
    test::TempHome home;
    CaixaService caixa;
    VendaService vendas;
    DevolucaoService devolucoes;
    Produto anel;
    Produto brinco;
};

} // namespace

TEST_F(DevolucaoServiceTest, EachUnitIsWorthWhatTheCustomerPaidAndEverythingGivesBackTheTotal)
{
    const qint64 venda = venderExemplo();
    const std::vector<LinhaDevolvivel> linhas = devolucoes.linhasDevolviveis(venda);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].nome, QStringLiteral("Anel"));
    // The line nets total 4133 and 599 comes off the sale, shared by net value: the rings bear 309
    // (599 x 2133 / 4133, rounded), leaving 1824, and the earrings bear 290, leaving 1710.
    // Together they are the 3534 paid.
    EXPECT_EQ(linhas[0].valorLinha, 1824);
    EXPECT_EQ(linhas[1].valorLinha, 1710);

    // One ring, then the two others (a second partial return of the same line), then the earrings.
    const DevolucaoRegistrada primeira = devolucoes.devolver(pedido(venda, {{linhas[0].item_venda_id, 1}}));
    // A third of the line: 1824 / 3 = 608. The two units returned next bring 1216, so splitting
    // the line over several returns neither loses nor adds a cent.
    EXPECT_EQ(primeira.valorTotal, 608);
    EXPECT_EQ(devolucoes.linhasDevolviveis(venda)[0].devolvidas, 1);
    const DevolucaoRegistrada segunda = devolucoes.devolver(pedido(venda, {{linhas[0].item_venda_id, 2}}));
    EXPECT_EQ(segunda.valorTotal, 1216);
    EXPECT_EQ(recusa([&] {
                  devolucoes.devolver(pedido(venda, {{linhas[0].item_venda_id, 1}}));
              }),
              QStringLiteral("Todas as unidades de Anel já foram devolvidas."));
    const DevolucaoRegistrada terceira = devolucoes.devolver(pedido(venda, {{linhas[1].item_venda_id, 1}}));
    EXPECT_EQ(primeira.valorTotal + segunda.valorTotal + terceira.valorTotal, 3534);

    EXPECT_EQ(estoque(anel), 10);
    EXPECT_EQ(estoque(brinco), 10);
    EXPECT_EQ(numero(QStringLiteral("SELECT SUM(valor) FROM movimentos_caixa WHERE tipo = 'devolucao'")), -3534);
    // Three and not four: the refused attempt left no row behind.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM devolucoes WHERE venda_id = ?"), {venda}), 3);
    // The drawer got the sale's cash and gave all of it back.
    EXPECT_EQ(saldoGaveta(), 10000);
    EXPECT_EQ(caixa.getResumoCaixa(1)->total_devolucoes, 3534);
}

TEST_F(DevolucaoServiceTest, StockReturnsOnlyForTheLinesMarkedAndTheRefundFormDecidesTheDrawer)
{
    // After this sale 8 of each product remain, and the drawer has taken 7000.
    const qint64 venda = vender({{anel, 2, 0}, {brinco, 2, 0}}, QStringLiteral("dinheiro"));
    const Cents gavetaAntes = saldoGaveta();
    // A damaged earring stays out of stock; refunded as a store credit.
    const DevolucaoRegistrada comVale = devolucoes.devolver(
        pedido(venda, {{linha(venda, 0), 1, true}, {linha(venda, 1), 1, false}}, FormaReembolso::ValeTroca));
    // The third field of an item says whether the unit goes back on the shelf. The ring does, 8 +
    // 1 = 9, while the earring stays at 8, though both are refunded: 1000 + 2500 = 3500.
    EXPECT_EQ(estoque(anel), 9);
    EXPECT_EQ(estoque(brinco), 8);
    ASSERT_TRUE(comVale.vale);
    EXPECT_EQ(comVale.vale->valor, 3500);
    EXPECT_EQ(comVale.vale->saldo, 3500);
    EXPECT_EQ(comVale.vale->codigo.size(), TAMANHO_CODIGO_VALE);
    EXPECT_EQ(comVale.vale->validade, QDate::currentDate().addDays(90).toString(Qt::ISODate));
    // A store credit is a promise and not a payment, so the drawer balance is the same before and
    // after.
    EXPECT_EQ(saldoGaveta(), gavetaAntes);

    // Reversed on the card machine: recorded, nothing leaves the drawer.
    const DevolucaoRegistrada estorno =
        devolucoes.devolver(pedido(venda, {{linha(venda, 0), 1}}, FormaReembolso::Estorno));
    EXPECT_FALSE(estorno.vale);
    EXPECT_EQ(saldoGaveta(), gavetaAntes);
    const std::optional<Devolucao> gravada = devolucoes.getDevolucao(estorno.id);
    ASSERT_TRUE(gravada);
    EXPECT_EQ(gravada->forma_reembolso, QStringLiteral("estorno"));
    EXPECT_EQ(gravada->valor_reembolso, 1000);
    EXPECT_EQ(gravada->operador, QStringLiteral("Admin"));
    // The earring kept out of stock is still recorded as a line of the return.
    EXPECT_EQ(devolucoes.getItens(comVale.id).size(), 2u);
}

TEST_F(DevolucaoServiceTest, RefusesWhatCannotBeReturned)
{
    // Three rings sold leave 7 in stock, the figure checked once the refusals are over.
    const qint64 venda = vender({{anel, 3, 0}}, QStringLiteral("dinheiro"));
    const qint64 outra = vender({{brinco, 1, 0}}, QStringLiteral("dinheiro"));
    const qint64 cancelada = vender({{brinco, 1, 0}}, QStringLiteral("dinheiro"));
    vendas.cancelarVenda(cancelada, QStringLiteral("desistiu"), test::administrador());
    const qint64 item = linha(venda, 0);

    struct Caso {
        const char *nome;
        PedidoDevolucao pedido;
        QString recusa;
    };
    // With its blanks the reason has 8 characters, but only 4 without them. The refusal shows that
    // blanks are trimmed before the minimum of 5 is applied.
    PedidoDevolucao motivoCurto = pedido(venda, {{item, 1}});
    motivoCurto.motivo = QStringLiteral("  ruim  ");
    // One cent above the 1000 the ring is worth, to pin the limit exactly.
    PedidoDevolucao acimaDoValor = pedido(venda, {{item, 1}});
    acimaDoValor.valorReembolso = 1001;
    // The repeated line matters because each entry of 2 fits the 3 sold on its own. The quantities
    // have to be added per line, 2 + 2 = 4, before they are compared with what remains.
    const Caso casos[] = {
        {"more than sold", pedido(venda, {{item, 4}}), QStringLiteral("Só restam 3 unidade(s) de Anel para devolver.")},
        {"the same line twice, together more than sold", pedido(venda, {{item, 2}, {item, 2}}),
         QStringLiteral("Só restam 3 unidade(s) de Anel para devolver.")},
        {"nothing chosen", pedido(venda, {{item, 0}}), QStringLiteral("Informe ao menos uma unidade a devolver.")},
        {"negative quantity", pedido(venda, {{item, -1}}), QStringLiteral("Quantidade inválida para devolução.")},
        {"a line of another sale", pedido(venda, {{linha(outra, 0), 1}}),
         QStringLiteral("O item #%1 não é desta venda.").arg(linha(outra, 0))},
        {"a short reason", motivoCurto,
         QStringLiteral("É necessário informar um motivo válido para a devolução (mínimo 5 caracteres).")},
        {"a refund above the units' worth", acimaDoValor,
         QStringLiteral("O reembolso (R$\u00A010,01) não pode passar do valor pago pelas peças devolvidas "
                        "(R$\u00A010,00).")},
        {"a cancelled sale", pedido(cancelada, {{item, 1}}),
         QStringLiteral("Esta venda foi cancelada: não há o que devolver.")},
        {"an unknown sale", pedido(9999, {{item, 1}}), QStringLiteral("Venda não encontrada.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(recusa([&] { devolucoes.devolver(c.pedido); }), c.recusa);
    }
    // A refusal must leave nothing half done: no return recorded and the stock untouched.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM devolucoes")), 0);
    EXPECT_EQ(estoque(anel), 7);

    // A sale with a return is no longer cancelled whole.
    devolucoes.devolver(pedido(venda, {{item, 1}}));
    // Cancelling now would put back units that have already returned and refund them twice, so the
    // remainder has to go through further returns.
    EXPECT_EQ(recusa([&] { vendas.cancelarVenda(venda, QStringLiteral("desistiu"), test::administrador()); }),
              QStringLiteral("Esta venda já tem devoluções e não pode ser cancelada. Devolva o que resta dela pela "
                             "troca/devolução."));
}

TEST_F(DevolucaoServiceTest, AReturnAfterTheSaleShiftClosed)
{
    const qint64 venda = vender({{anel, 2, 0}}, QStringLiteral("dinheiro"));
    // The opening 10000 plus the 2000 of this sale, so the shift closes with no difference.
    caixa.fecharCaixa(1, 12000);

    EXPECT_EQ(recusa([&] {
                  devolucoes.devolver(pedido(venda, {{linha(venda, 0), 1}}));
              }),
              QStringLiteral("Não há turno de caixa aberto para devolver em dinheiro. Abra o caixa ou devolva em "
                             "vale-troca."));
    // A store credit needs no drawer; the return belongs to no shift.
    const DevolucaoRegistrada vale =
        devolucoes.devolver(pedido(venda, {{linha(venda, 0), 1}}, FormaReembolso::ValeTroca));
    // abertura_id is empty here, so code that reads returns must allow for one without a shift.
    EXPECT_FALSE(devolucoes.getDevolucao(vale.id)->abertura_id);

    // The next shift pays the other ring in cash and holds the return.
    const qint64 turno = caixa.abrirCaixa(1, 5000);
    const DevolucaoRegistrada dinheiro = devolucoes.devolver(pedido(venda, {{linha(venda, 0), 1}}));
    // The cash return belongs to the shift that pays it, not to the one that made the sale. The
    // drawer therefore goes from 5000 to 4000.
    EXPECT_EQ(devolucoes.getDevolucao(dinheiro.id)->abertura_id, turno);
    EXPECT_EQ(saldoGaveta(), 4000);
    EXPECT_EQ(estoque(anel), 10);
}

TEST_F(DevolucaoServiceTest, CashBackIsGatedByWhatTheSaleTookInCashAndByTheDrawer)
{
    // Paid by PIX, so the sale put no cash in the drawer. An operator handing out cash for it
    // needs an administrator, whereas the same operator may issue a store credit.
    const qint64 pix = vender({{brinco, 2, 0}}, QStringLiteral("pix"));
    PedidoDevolucao pedidoOperador = pedido(pix, {{linha(pix, 0), 1}});
    pedidoOperador.solicitante = test::operador();
    // Caught by hand and not through recusa because the check needs the request carried by the
    // exception, which names the sale and the amount.
    try {
        devolucoes.devolver(pedidoOperador);
        FAIL() << "cash back for a PIX sale went through without an administrator";
    } catch (const PermissaoNegada &e) {
        EXPECT_EQ(e.pedido(), DevolucaoService::pedidoDinheiroSemDinheiro(pix, 2500));
    }
    // The same return as a store credit is the operator's.
    pedidoOperador.forma = FormaReembolso::ValeTroca;
    // recusa gives back "(aceita)" when the call throws nothing.
    EXPECT_EQ(recusa([&] { devolucoes.devolver(pedidoOperador); }), QStringLiteral("(aceita)"));

    // Above the drawer's cash: refused unless confirmed, then an administrator's.
    test::sql(QStringLiteral("UPDATE aberturas_caixa SET valor_abertura = 1000"));
    PedidoDevolucao grande = pedido(pix, {{linha(pix, 0), 1}});
    EXPECT_EQ(recusa([&] { devolucoes.devolver(grande); }), DevolucaoService::mensagemAcimaDoSaldo(2500, 1000));
    // The flag confirms the shortfall and does not cap the refund: all 2500 leave, and 1000 - 2500
    // = -1500.
    grande.acimaDoSaldo = true;
    EXPECT_EQ(recusa([&] { devolucoes.devolver(grande); }), QStringLiteral("(aceita)"));
    EXPECT_EQ(saldoGaveta(), -1500);

    // An operator may not return at all when the owner switched it off.
    RegrasPermissao regras;
    // With the act itself switched off, even the store credit that an operator could issue above
    // is refused.
    regras.liberado[Ato::devolverVenda] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    const qint64 dinheiro = vender({{anel, 1, 0}}, QStringLiteral("dinheiro"));
    PedidoDevolucao semPermissao = pedido(dinheiro, {{linha(dinheiro, 0), 1}}, FormaReembolso::ValeTroca);
    semPermissao.solicitante = test::operador();
    EXPECT_EQ(recusa([&] { devolucoes.devolver(semPermissao); }),
              mensagemSemPermissao(DevolucaoService::pedidoDevolucao(dinheiro, 1000)));
}

// One day with every kind of refund: the revenue is one figure in the period report, the
// shift's history, its printed summary and the history export, and each of them shows
// the way from the methods to it.
TEST_F(DevolucaoServiceTest, TheShiftAndThePeriodReportCountReturnsAndCredits)
{
    // Builds the day step by step, in cents: 2000 in cash with 1000 given back; 2500 in cash
    // returned as a credit; a ring paid with 1000 of that credit; 2500 on the card, reversed in
    // full.
    const qint64 aneis = vender({{anel, 2, 0}}, QStringLiteral("dinheiro"));
    devolucoes.devolver(pedido(aneis, {{linha(aneis, 0), 1}}));
    const qint64 brincos = vender({{brinco, 1, 0}}, QStringLiteral("dinheiro"));
    const ValeTroca vale =
        *devolucoes.devolver(pedido(brincos, {{linha(brincos, 0), 1}}, FormaReembolso::ValeTroca)).vale;
    vendas.realizarVenda(
        {.caixaId = 1, .itens = {{anel, 1, 0}}, .pagamentos = {{QStringLiteral("vale_troca"), 1000, 1, vale.codigo}}});
    const qint64 noCartao = vender({{brinco, 1, 0}}, QStringLiteral("cartao_credito"));
    devolucoes.devolver(pedido(noCartao, {{linha(noCartao, 0), 1}}, FormaReembolso::Estorno));

    const ResumoSessao turno = caixa.getHistorico(1).at(0);
    EXPECT_EQ(turno.total_devolucoes_dinheiro, 1000);
    EXPECT_EQ(turno.vales_emitidos, 2500);
    EXPECT_EQ(turno.estornos, 2500);
    EXPECT_EQ(turno.pagamentos_por_forma.vale_troca, 1000);
    // Opening, the two cash sales, less the cash refund: 13500. The credit, its use and the card
    // reversal do not touch the drawer.
    EXPECT_EQ(turno.saldo_esperado, 10000 + 2000 + 2500 - 1000);
    EXPECT_EQ(turno.saldo_esperado, saldoGaveta());
    // The cash screen's figures of the same open shift.
    const ResumoCaixa aoVivo = *caixa.getResumoCaixaComVales(1);
    EXPECT_EQ(aoVivo.total_devolucoes, 1000);
    EXPECT_EQ(aoVivo.vales_emitidos, 2500);
    EXPECT_EQ(aoVivo.vales_resgatados, 1000);

    // Methods 45 + 25 + 10 = 80; less the vale received (10), the cash refund (10) and the
    // card reversal (25): 35. The vale issued takes nothing off until it is spent.
    const ComposicaoFaturamento doTurno = turno.faturamento();
    EXPECT_EQ(doTurno.totalFormas(), 8000);
    EXPECT_EQ(doTurno.totalFormas(), turno.vendas_brutas);
    EXPECT_EQ(doTurno.liquido(), 3500);
    const RelatorioPeriodo relatorio = lerRelatorioPeriodo(*dateRangeToUtc(todayKey(), todayKey()));
    EXPECT_EQ(relatorio.faturamentoLiquido(), doTurno.liquido());
    EXPECT_EQ(relatorio.faturamento.totalFormas(), doTurno.totalFormas());
    // Goods returned whatever the refund form, 1000 + 2500 + 2500. It is larger than what the net
    // revenue subtracts, because the issued credit counts here.
    EXPECT_EQ(relatorio.devolvido, 6000);
    EXPECT_EQ(textoFaturamento(relatorio.faturamento),
              QStringLiteral("Total das formas %1 − vales recebidos %2 − devoluções em dinheiro %3 − estornos no "
                             "cartão %4 = Faturamento líquido %5")
                  .arg(formatMoeda(8000), formatMoeda(1000), formatMoeda(1000), formatMoeda(2500), formatMoeda(3500)));

    // The widths must agree: the summary is laid out for 32 columns and rendered at 32, and the
    // expected lines below depend on that spacing.
    const QString impresso =
        test::renderEscPos(buildResumoCaixaBytes(resumoCaixaData(turno, CabecalhoLoja{}), 32, false), 32);
    for (const char *linhaImpressa :
         {"Vale-troca              R$ 10,00", "Total das formas        R$ 80,00", "- Vales recebidos      -R$ 10,00",
          "- Devol. em dinheiro   -R$ 10,00", "- Estornos no cartao   -R$ 25,00", "Faturamento liquido     R$ 35,00",
          "Vales emitidos          R$ 25,00", "Devolucoes             -R$ 10,00"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(linhaImpressa))) << linhaImpressa << "\n"
                                                                         << impresso.toStdString();

    // The history export's row adds up by its own columns.
    const TabelaCsv csv = csvHistoricoCaixa({turno});
    ASSERT_EQ(csv.linhas.size(), 1u);
    // Looks a column up by its heading, so reordering the export does not break the test. A
    // missing heading fails the check and yields 0 instead of indexing out of range.
    const auto celula = [&](const char16_t *coluna) {
        const qsizetype i = csv.cabecalho.indexOf(QString::fromUtf16(coluna));
        EXPECT_GE(i, 0) << QString::fromUtf16(coluna).toStdString();
        return i < 0 ? Cents(0) : *lerReais(csv.linhas[0][size_t(i)].value_or(QString()));
    };
    EXPECT_EQ(celula(u"Dinheiro") + celula(u"PIX") + celula(u"Débito") + celula(u"Crédito") + celula(u"Vale-troca"),
              celula(u"Total das formas"));
    EXPECT_EQ(celula(u"Total das formas") - celula(u"Vale-troca") - celula(u"Devoluções em dinheiro") -
                  celula(u"Estornos no cartão"),
              celula(u"Faturamento"));
    EXPECT_EQ(celula(u"Faturamento"), 3500);
    // The same drawer rule from the export's own cells: 100 + 45 + 0 - 0 - 10 = 135 reais.
    EXPECT_EQ(celula(u"Valor abertura") + celula(u"Vendas dinheiro") + celula(u"Reforços") - celula(u"Sangrias") -
                  celula(u"Devoluções em dinheiro"),
              celula(u"Saldo esperado"));

    // What each return brought back, for the reports' list.
    ASSERT_EQ(relatorio.unidadesDevolvidas.size(), 3u);
    // The units are keyed by the return's id. Each return of this day brought back a single unit,
    // a ring for the first sale and an earring for the others.
    for (const Devolucao &d : relatorio.devolucoes) {
        const std::vector<UnidadesDevolvidas> &unidades = relatorio.unidadesDevolvidas.at(d.id);
        ASSERT_EQ(unidades.size(), 1u);
        EXPECT_EQ(unidades[0].quantidade, 1);
        EXPECT_EQ(unidades[0].nome, d.venda_id == aneis ? anel.nome : brinco.nome);
    }
}

TEST_F(DevolucaoServiceTest, TheReturnReceiptAndTheSlipReadBackFromTheStoredRows)
{
    // Renamed in the table only; the brinco member still says "Brinco". A receipt that prints
    // "Brinco Argola" therefore took the name from the stored rows.
    test::sql(QStringLiteral("UPDATE produtos SET nome = 'Brinco Argola' WHERE id = ?"), {brinco.id});
    const qint64 venda = vender({{anel, 2, 0}, {brinco, 1, 0}}, QStringLiteral("dinheiro"));
    const DevolucaoRegistrada r = devolucoes.devolver(
        pedido(venda, {{linha(venda, 0), 1}, {linha(venda, 1), 1, false}}, FormaReembolso::ValeTroca));
    ASSERT_TRUE(r.vale);
    CabecalhoLoja loja;
    loja.nome = QStringLiteral("Bijuteria da Ana");

    const QString recibo =
        test::renderEscPos(buildDevolucaoBytes(loadCupomDevolucao(r.id, loja), 32, ViaCupom::Cliente), 32);
    for (const QString &esperada :
         {QStringLiteral("COMPROVANTE DE DEVOLUCAO"), QStringLiteral("Devolucao #%1").arg(r.id),
          QStringLiteral("Venda #%1").arg(venda), QStringLiteral("Brinco Argola"),
          QStringLiteral("  1 un. devolvida(s)    R$ 25,00"), QStringLiteral("VALOR DEVOLVIDO         R$ 35,00"),
          QStringLiteral("Vale-troca              %1").arg(r.vale->codigo), QStringLiteral("Motivo: Não serviu")})
        EXPECT_TRUE(recibo.contains(esperada)) << esperada.toStdString() << "\n" << recibo.toStdString();

    // The slip reprinted after part of the credit paid a ring shows what is left.
    vendas.realizarVenda({.caixaId = 1,
                          .itens = {{anel, 1, 0}},
                          .pagamentos = {{QStringLiteral("vale_troca"), 1000, 1, r.vale->codigo}}});
    // Rebuilt from the code alone. The credit began at 1000 + 2500 = 3500 and the ring took 1000,
    // so Valor stays at 35,00 while Saldo falls to 25,00.
    const QString vale = test::renderEscPos(buildValeTrocaBytes(loadCupomValeTroca(r.vale->codigo, loja), 32), 32);
    for (const QString &esperada :
         {QStringLiteral("VALE-TROCA"), QStringLiteral("<CODE128 %1>").arg(r.vale->codigo),
          QStringLiteral("Valor                   R$ 35,00"), QStringLiteral("Saldo                   R$ 25,00"),
          QStringLiteral("Devolucao #%1 da venda #%2").arg(r.id).arg(venda)})
        EXPECT_TRUE(vale.contains(esperada)) << esperada.toStdString() << "\n" << vale.toStdString();
    // The code was typed in lower case and comes back as NADA, so it is put in upper case before
    // the lookup reports it missing.
    EXPECT_EQ(recusa([&] { loadCupomValeTroca(QStringLiteral("nada"), loja); }),
              QStringLiteral("Vale-troca NADA não encontrado."));
}

// A customer without her receipt: her sale is found by her name, a product sold (name,
// SKU or barcode) or the day; a sale every unit of which came back reads "Devolvida".
TEST_F(DevolucaoServiceTest, ASaleIsFoundWithoutItsReceipt)
{
    const qint64 fernanda = test::criarCliente(QStringLiteral("Fernanda Lima"));
    const Produto colar = test::criarProduto(QStringLiteral("Colar Lua"), 3000, 5, QStringLiteral("0789100"));
    const qint64 daFernanda = vendas.realizarVenda(
        {.caixaId = 1, .itens = {{colar, 1, 0}}, .pagamentos = {{QStringLiteral("pix"), 3000}}, .clienteId = fernanda});
    const qint64 aneis = vender({{anel, 2, 0}}, QStringLiteral("dinheiro"));
    const qint64 ontem = vender({{brinco, 1, 0}}, QStringLiteral("dinheiro"));
    // Moves the stored time back a day, which is the only way here to get a sale from yesterday.
    // It is also the only earring sale, so searching for "brinco" today must find nothing.
    test::sql(QStringLiteral("UPDATE vendas SET data_hora = datetime(data_hora, '-1 day') WHERE id = ?"), {ontem});
    const qint64 cancelada = vender({{colar, 1, 0}}, QStringLiteral("dinheiro"));
    vendas.cancelarVenda(cancelada, QStringLiteral("desistiu"), test::administrador());
    devolucoes.devolver(pedido(aneis, {{linha(aneis, 0), 2}}));

    // Keeps the order in which buscarVendas returned the sales, so the comparison below checks the
    // sorting as well as the matches.
    const auto ids = [&](const QString &termo, std::optional<QDate> dia) {
        QList<qint64> encontradas;
        for (const Venda &v : devolucoes.buscarVendas(termo, dia))
            encontradas.append(v.id);
        return encontradas;
    };
    const QDate hoje = QDate::currentDate();
    struct Caso {
        const char *nome;
        QString termo;
        std::optional<QDate> dia;
        QList<qint64> esperadas; // newest first; the cancelled sale never
    };
    // The cancelled necklace sale is from today and would match "lua", the barcode and the day,
    // yet it is in none of the lists. The rings' sale is still found although both units came
    // back.
    const Caso casos[] = {
        {"cliente, parte do nome", QStringLiteral("fernanda"), std::nullopt, {daFernanda}},
        {"produto vendido", QStringLiteral("lua"), std::nullopt, {daFernanda}},
        {"código de barras", QStringLiteral("0789100"), std::nullopt, {daFernanda}},
        {"produto devolvido por inteiro", QStringLiteral("anel"), std::nullopt, {aneis}},
        {"dia", QString(), hoje, {aneis, daFernanda}},
        {"dia anterior", QString(), hoje.addDays(-1), {ontem}},
        {"produto e dia", QStringLiteral("brinco"), hoje, {}},
        {"ninguém", QStringLiteral("Joaquina"), std::nullopt, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ids(c.termo, c.dia), c.esperadas);
    }
    // A term of blanks counts as empty, and without a day there is nothing to search by, so the
    // search refuses instead of listing the whole store.
    EXPECT_EQ(recusa([&] { devolucoes.buscarVendas(QStringLiteral("  "), std::nullopt); }),
              QStringLiteral("Digite o nome da cliente ou de um produto, ou escolha a data da venda."));

    // The period list and the search say which sale came back whole.
    for (const Venda &v : devolucoes.buscarVendas({}, hoje))
        EXPECT_EQ(rotuloStatusVenda(v), v.id == aneis ? QStringLiteral("Devolvida") : QStringLiteral("Concluída"));
    // Unlike the search, the period list includes the cancelled sale, hence the third label here.
    for (const Venda &v : vendasDoPeriodo(*dateRangeToUtc(todayKey(), todayKey())))
        EXPECT_EQ(rotuloStatusVenda(v), v.id == aneis       ? QStringLiteral("Devolvida")
                                        : v.id == cancelada ? QStringLiteral("Cancelada")
                                                            : QStringLiteral("Concluída"));
}
