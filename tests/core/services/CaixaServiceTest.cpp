/*
 * Checks the life of a cash shift: opening, sales, top-ups, withdrawals, closing, and the
 * summaries and history built from them. CaixaService and VendaService write to the same temporary
 * database, so cash sales made through one appear in the balance computed by the other. A shift
 * has to be open before money can move, and closed before the same register opens again, which
 * sets the order of calls in each test. ContadorSql counts the statements behind a reading and is
 * reset just before the call being measured.
 */
#include "ContadorSql.h"
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "Solicitantes.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/printing/ResumoCaixaLayout.h"
#include "core/services/CaixaService.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/VendaService.h"

#include "EscPosText.h"

#include "Recusa.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::numero;
using test::recusa;

namespace {

class CaixaServiceTest : public ::testing::Test {
protected:
    // The worked shift: float 10000; sale A 5000 cash (6000 handed over), sale B 3000 pix,
    // sale C 2000 cash + 500 debit card, top-up 5000, withdrawal 8000, sale A cancelled.
    qint64 turnoDeExemplo()
    {
        // At 500 a unit, the quantities 10, 6 and 5 give the sale totals 5000, 3000 and 2500.
        const Produto p = test::criarProduto(QStringLiteral("Pulseira"), 500, 100);
        const qint64 abertura = servico.abrirCaixa(1, 10000, QStringLiteral("troco do cofre"), QStringLiteral("Maria"));
        // The customer hands over 6000 for a sale of 5000. Only the 5000 counts as cash taken,
        // since the other 1000 goes back as change.
        const qint64 vendaA = vendas.realizarVenda({.caixaId = 1,
                                                    .itens = {{p, 10, 0}},
                                                    .pagamentos = {{QStringLiteral("dinheiro"), 5000}},
                                                    .descontoFidelidade = 0,
                                                    .descontoManual = 0,
                                                    .valorRecebido = 6000});
        vendas.realizarVenda({.caixaId = 1, .itens = {{p, 6, 0}}, .pagamentos = {{QStringLiteral("pix"), 3000}}});
        vendas.realizarVenda(
            {.caixaId = 1,
             .itens = {{p, 5, 0}},
             .pagamentos = {{QStringLiteral("dinheiro"), 2000}, {QStringLiteral("cartao_debito"), 500}}});
        servico.registrarReforco(1, 5000, QStringLiteral("Reforço"), test::operador(QStringLiteral("Maria")));
        // The drawer holds 10000 + 5000 + 2000 + 5000 = 22000 at this point, so the withdrawal
        // needs no confirmation flag.
        servico.registrarSangria(1, 8000, QStringLiteral("Sangria"), test::administrador(QStringLiteral("Maria")));
        // Cancelling last reverses the 5000 of sale A inside the same open shift, after the other
        // movements are already recorded.
        vendas.cancelarVenda(vendaA, QStringLiteral("cliente desistiu"), test::administrador());
        return abertura;
    }

    test::TempHome home;
    test::ContadorSql contador;
    CaixaService servico;
    VendaService vendas;
};

} // namespace

TEST_F(CaixaServiceTest, WorkedShiftReconciles)
{
    const qint64 abertura = turnoDeExemplo();

    contador.zerar();
    const std::optional<ResumoCaixa> resumo = servico.getResumoCaixa(1);
    EXPECT_EQ(contador.total(), 2);
    ASSERT_TRUE(resumo);
    EXPECT_EQ(resumo->abertura.id, abertura);
    EXPECT_EQ(resumo->abertura.aberto_por, QStringLiteral("Maria"));
    // Cash sales A and C, the top-up, the withdrawal and the reversal of A. The pix sale and the
    // card part of C move no cash and add no entry.
    EXPECT_EQ(resumo->movimentos.size(), 5u);
    // Cash sales net of the cancellation: 5000 + 2000 - 5000.
    EXPECT_EQ(resumo->total_vendas, 2000);
    EXPECT_EQ(resumo->total_reforcos, 5000);
    EXPECT_EQ(resumo->total_sangrias, 8000);
    // Float 10000 + sales 2000 + top-up 5000 - withdrawal 8000 = 9000.
    EXPECT_EQ(resumo->saldo_atual, 9000);

    const auto aberto = servico.getHistorico(1);
    ASSERT_EQ(aberto.size(), 1u);
    EXPECT_EQ(aberto[0].saldo_esperado, 9000);
    // An open shift is already in the history with its expected cash, but has no difference until
    // somebody counts the drawer.
    EXPECT_FALSE(aberto[0].diferenca);

    servico.fecharCaixa(1, 8950, QStringLiteral("João"));
    // The summary exists only for an open shift; after closing, the figures are read from the
    // history.
    EXPECT_FALSE(servico.getResumoCaixa(1));

    const auto historico = servico.getHistorico(1);
    ASSERT_EQ(historico.size(), 1u);
    const ResumoSessao &s = historico[0];
    EXPECT_EQ(s.abertura.status, QStringLiteral("fechado"));
    EXPECT_EQ(s.abertura.fechado_por, QStringLiteral("João"));
    EXPECT_EQ(s.total_vendas_dinheiro, 2000);
    EXPECT_EQ(s.total_reforcos, 5000);
    EXPECT_EQ(s.total_sangrias, 8000);
    EXPECT_EQ(s.saldo_esperado, 9000);
    // Counted minus expected, 8950 - 9000, so a shortage is negative.
    EXPECT_EQ(s.diferenca, -50);
    // Sales B and C over all payment forms, 3000 + 2500. The cancelled sale A is left out of both
    // this total and the count.
    EXPECT_EQ(s.vendas_brutas, 5500);
    EXPECT_EQ(s.qtd_vendas, 2);
    EXPECT_EQ(s.pagamentos_por_forma.dinheiro, 2000);
    EXPECT_EQ(s.pagamentos_por_forma.pix, 3000);
    EXPECT_EQ(s.pagamentos_por_forma.cartao_debito, 500);
    EXPECT_EQ(s.pagamentos_por_forma.cartao_credito, 0);
}

TEST_F(CaixaServiceTest, HistoryCostsFiveStatementsWhateverTheNumberOfShifts)
{
    turnoDeExemplo();
    servico.fecharCaixa(1, 9000);
    // Each round opens with 1000 * i, withdraws 5000 and counts zero, so the expected cash is 1000
    // * i - 5000 and the difference is its opposite. The final true confirms a withdrawal beyond
    // the balance, and the closing needs a reason because even the smallest difference, 1000, is
    // above the tolerance.
    for (int i = 0; i < 5; ++i) {
        servico.abrirCaixa(1, 1000 * i);
        servico.registrarSangria(1, 5000, {}, test::administrador(), true);
        servico.fecharCaixa(1, 0, {}, QStringLiteral("sangria acima do saldo"));
    }
    servico.abrirCaixa(1, 700);
    // One opening an hour apart, so that "newest first" is well defined.
    test::sql(QStringLiteral(
        "UPDATE aberturas_caixa SET data_abertura = datetime('2025-01-01 00:00:00', '+' || id || ' hours')"));

    contador.zerar();
    const auto historico = servico.getHistorico(1);
    // Seven shifts are read with the same five statements; a query per shift would make this
    // number grow with the history.
    EXPECT_EQ(contador.total(), 5) << contador.comandos().join(u'\n').toStdString();
    ASSERT_EQ(historico.size(), 7u);
    // Newest first: the open shift, then the shifts with withdrawals beyond their float.
    EXPECT_EQ(historico[0].saldo_esperado, 700);
    EXPECT_FALSE(historico[0].diferenca);
    EXPECT_EQ(historico[0].qtd_vendas, 0);
    // The last round, i = 4: 4000 - 5000 = -1000 expected, and a count of 0 is 1000 above it.
    EXPECT_EQ(historico[1].saldo_esperado, -1000);
    EXPECT_EQ(historico[1].diferenca, 1000);
    // The first round, i = 0, opened with nothing: 0 - 5000.
    EXPECT_EQ(historico[5].saldo_esperado, -5000);
    EXPECT_EQ(historico[5].diferenca, 5000);
    EXPECT_EQ(historico[6].diferenca, 0);

    // With no shift in the period only the search for openings runs; the follow-up queries are
    // skipped.
    contador.zerar();
    EXPECT_TRUE(
        servico.getHistorico(1, QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2000-01-31 23:59:59")).empty());
    EXPECT_EQ(contador.total(), 1);
    // The aggregate queries answer an empty id list without reaching the database, which is why
    // the counter still stands at 1 afterwards.
    EXPECT_TRUE(CaixaRepository().getMovimentosAgregados({}).empty());
    EXPECT_TRUE(CaixaRepository().getFaturamentoPorAbertura({}).empty());
    EXPECT_TRUE(CaixaRepository().getPagamentosPorFormaPorAbertura({}).empty());
    EXPECT_EQ(contador.total(), 1);
}

TEST_F(CaixaServiceTest, PeriodBoundsTheOpeningTimeOnly)
{
    const qint64 antes = servico.abrirCaixa(1, 100);
    servico.fecharCaixa(1, 100);
    const qint64 dentro = servico.abrirCaixa(1, 200);
    // The two openings are four hours apart, on either side of the period's start. The second
    // falls exactly on the lower bound, which is included.
    test::sql(QStringLiteral("UPDATE aberturas_caixa SET data_abertura = '2025-03-04 23:00:00' WHERE id = ?"), {antes});
    test::sql(QStringLiteral("UPDATE aberturas_caixa SET data_abertura = '2025-03-05 03:00:00' WHERE id = ?"),
              {dentro});

    const auto periodo =
        servico.getHistorico(1, QStringLiteral("2025-03-05 03:00:00"), QStringLiteral("2025-03-06 02:59:59"));
    ASSERT_EQ(periodo.size(), 1u);
    EXPECT_EQ(periodo[0].abertura.id, dentro);
    // With the end missing, the start is not applied either: the opening from 23:00 the day before
    // comes back too.
    EXPECT_EQ(servico.getHistorico(1, QStringLiteral("2025-03-05 03:00:00"), std::nullopt).size(), 2u);
    EXPECT_EQ(servico.getHistorico(1, QStringLiteral(""), QStringLiteral("2025-03-06 02:59:59")).size(), 2u);
}

TEST_F(CaixaServiceTest, ShiftRulesRefuseInTheirOrder)
{
    // Both helpers return the refusal text for a given amount, and the withdrawal is made without
    // the confirmation flag.
    const auto sangria = [&](Cents v) {
        return recusa([&] { servico.registrarSangria(1, v, {}, test::administrador()); });
    };
    const auto reforco = [&](Cents v) { return recusa([&] { servico.registrarReforco(1, v, {}, {}); }); };

    // The state of the shift is checked before the amount, so a negative count on a closed
    // register hears that it is closed.
    EXPECT_EQ(recusa([&] { servico.fecharCaixa(1, -1); }), QStringLiteral("Este caixa não está aberto."));
    EXPECT_EQ(sangria(0), QStringLiteral("Caixa fechado."));
    EXPECT_EQ(reforco(-5), QStringLiteral("Caixa fechado."));
    EXPECT_EQ(recusa([&] { servico.abrirCaixa(1, -1); }), QStringLiteral("O valor de abertura não pode ser negativo."));

    const qint64 abertura = servico.abrirCaixa(1, 0);
    // The same order holds here: already open wins over a negative float.
    EXPECT_EQ(recusa([&] { servico.abrirCaixa(1, -1); }), QStringLiteral("Este caixa já está aberto."));
    EXPECT_EQ(sangria(0), QStringLiteral("Valor deve ser positivo."));
    EXPECT_EQ(reforco(-5), QStringLiteral("Valor deve ser positivo."));
    EXPECT_EQ(recusa([&] { servico.fecharCaixa(1, -1); }),
              QStringLiteral("O valor de fechamento não pode ser negativo."));
    // Refused calls leave no trace, and the opening itself adds no movement; only the one accepted
    // opening is stored.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM movimentos_caixa")), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM aberturas_caixa")), 1);

    // From an empty drawer: only as an administrator's confirmed act.
    servico.registrarSangria(1, 500, QStringLiteral("Sangria"), test::administrador(QStringLiteral("Ana")), true);
    // Brings the balance from -500 back to 0, so the closing below can count zero without a
    // difference.
    servico.registrarReforco(1, 500, {}, {});
    auto movimentos = CaixaRepository().getMovimentos(abertura);
    ASSERT_EQ(movimentos.size(), 2u);
    if (movimentos[0].tipo != QStringLiteral("sangria"))
        std::swap(movimentos[0], movimentos[1]); // same second: no defined order
    // Withdrawals are stored with a negative sign, although the summaries report their total as a
    // positive amount.
    EXPECT_EQ(movimentos[0].valor, -500);
    EXPECT_EQ(movimentos[0].usuario, QStringLiteral("Ana"));
    EXPECT_EQ(movimentos[0].observacao, QStringLiteral("Sangria"));
    EXPECT_EQ(movimentos[1].tipo, QStringLiteral("reforco"));
    EXPECT_EQ(movimentos[1].valor, 500);
    EXPECT_FALSE(movimentos[1].observacao);

    servico.fecharCaixa(1, 0);
    // Zero is a real count and must be kept as a value, distinct from a shift with no closing
    // amount.
    EXPECT_EQ(CaixaRepository().getAberturaPorId(abertura)->valor_fechamento, 0);
    EXPECT_EQ(servico.getHistorico(1)[0].diferenca, 0);
}

// A count more than R$ 5,00 away from the expected cash is explained: without a reason the
// closing is refused (and the shift stays open), with one the reason is kept with the shift
// and printed on its summary. Within the tolerance nothing is asked, and a reason typed for
// a count that matches is not kept.
TEST_F(CaixaServiceTest, ADifferenceAboveFiveReaisNeedsItsReason)
{
    struct Caso {
        const char *nome;
        Cents contado; // the float is 10000
        const char16_t *motivo;
        const char16_t *recusa;
        // Reason expected on the closed shift. Refused cases leave the loop body before it is
        // compared, so their value has no effect.
        std::optional<QString> guardado;
    };
    // The tolerance of 500 is inclusive in both directions: 9500 and 10500 close without a reason,
    // while 9499 is 501 short and is refused. A reason made only of spaces counts as none, and an
    // accepted one is stored trimmed with inner runs of spaces reduced to one.
    const Caso casos[] = {
        {"falta de 5,00", 9500, u"", u"(aceita)", std::nullopt},
        {"sobra de 5,00", 10500, u"", u"(aceita)", std::nullopt},
        {"confere", 10000, u"recontado", u"(aceita)", std::nullopt},
        {"falta de 5,01 sem motivo",
         9499,
         u"  ",
         u"Informe o motivo da falta de R$\u00a05,01 (acima de R$\u00a05,00).",
         {}},
        {"sobra de 12,00 sem motivo",
         11200,
         u"",
         u"Informe o motivo da sobra de R$\u00a012,00 (acima de R$\u00a05,00).",
         {}},
        {"falta de 20,00 explicada", 8000, u" troco  a mais ", u"(aceita)", QStringLiteral("troco a mais")},
    };
    qint64 ultima = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // After the loop ultima holds the shift of the last case, so the explained shortage has to
        // stay at the end of the table for the checks on printing and export.
        const qint64 abertura = ultima = servico.abrirCaixa(1, 10000);
        EXPECT_EQ(
            recusa([&] { servico.fecharCaixa(1, c.contado, QStringLiteral("Ana"), QString::fromUtf16(c.motivo)); }),
            QString::fromUtf16(c.recusa));
        const std::optional<ResumoSessao> sessao = servico.getSessao(abertura);
        ASSERT_TRUE(sessao);
        if (QString::fromUtf16(c.recusa) != u"(aceita)") {
            EXPECT_EQ(sessao->abertura.status, StatusAbertura::aberto);
            // Closes the refused shift with a reason; left open, it would make the next case's
            // abrirCaixa fail.
            servico.fecharCaixa(1, c.contado, {}, QStringLiteral("conferido"));
            continue;
        }
        EXPECT_EQ(sessao->abertura.status, StatusAbertura::fechado);
        EXPECT_EQ(sessao->abertura.motivo_diferenca, c.guardado);
        EXPECT_EQ(sessao->diferenca, c.contado - 10000);
    }

    const ResumoSessao explicada = *servico.getSessao(ultima);
    // The layout and the text rendering are given the same width of 32 columns.
    const QString impresso =
        test::renderEscPos(buildResumoCaixaBytes(resumoCaixaData(explicada, CabecalhoLoja{}), 32, false), 32);
    EXPECT_TRUE(impresso.contains(QStringLiteral("Motivo: troco a mais"))) << impresso.toStdString();
    const TabelaCsv csv = csvHistoricoCaixa({explicada});
    // The cell is found through its header title, so the check does not depend on the column's
    // position.
    EXPECT_EQ(csv.linhas.at(0).at(size_t(csv.cabecalho.indexOf(QStringLiteral("Motivo da diferença")))),
              QStringLiteral("troco a mais"));
    EXPECT_EQ(csv.linhas.at(0).at(size_t(csv.cabecalho.indexOf(QStringLiteral("Status")))), QStringLiteral("Fechado"));
}
