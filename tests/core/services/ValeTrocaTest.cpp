/*
 * Follows a store credit through its life: a return issues it, sales draw on it, and cancelling
 * such a sale gives the amount back. Sales, returns and balances go through the real services on a
 * store kept in a temporary home, and a few checks read or change its rows by SQL. Register 1 must
 * be open before anything is sold, which the fixture sees to. Two further tests cover card
 * instalments and the change given on cash, reading them from the printed receipt and the sales
 * export.
 */
#include "EscPosText.h"
#include "LojaTeste.h"
#include "Recusa.h"
#include "Solicitantes.h"
#include "TempHome.h"

#include "core/printing/CupomLayout.h"
#include "core/services/CaixaService.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/RelatorioPeriodo.h"
#include "core/services/DevolucaoService.h"
#include "core/services/LoadCupomData.h"
#include "core/services/ValeTrocaService.h"
#include "core/services/VendaService.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

using namespace pdv;
using test::numero;
using test::recusa;

namespace {

class ValeTrocaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Prices are in cents: a ring costs R$ 10,00 and a necklace R$ 35,00.
        anel = test::criarProduto(QStringLiteral("Anel"), 1000, 50);
        colar = test::criarProduto(QStringLiteral("Colar"), 3500, 50);
        caixa.abrirCaixa(1, 10000);
    }

    // Sells one line without discount, so the payments must add up to price times quantity;
    // otherwise the sale is refused for its total and not for what the test is after.
    qint64 vender(const Produto &p, qint64 quantidade, std::vector<PagamentoInput> pagamentos) const
    {
        return vendas.realizarVenda({.caixaId = 1, .itens = {{p, quantidade, 0}}, .pagamentos = std::move(pagamentos)});
    }

    // A necklace sold in cash and brought back for a store credit of R$ 35,00.
    ValeTroca emitirVale() const
    {
        const qint64 venda = vender(colar, 1, {{QStringLiteral("dinheiro"), 3500}});
        // The sale has a single line, so the first returnable line is the necklace. The result is
        // read without a check because this form of refund is the one that issues a credit.
        return *devolucoes
                    .devolver({.vendaId = venda,
                               .itens = {{devolucoes.linhasDevolviveis(venda).front().item_venda_id, 1}},
                               .motivo = QStringLiteral("Trocar por outro"),
                               .forma = FormaReembolso::ValeTroca,
                               .caixaId = 1,
                               .solicitante = test::operador()})
                    .vale;
    }

    static PagamentoInput comVale(const QString &codigo, Cents valor)
    {
        return {QStringLiteral("vale_troca"), valor, 1, codigo};
    }

    // Asks the service each time, as the balance inside v is the one from the day of issue and
    // does not follow later sales. The code must exist, since the result is not checked.
    Cents saldo(const ValeTroca &v) const { return vales.consultar(v.codigo)->saldo; }

    // Declared first so that it is set up before the services below and outlives them.
    test::TempHome home;
    CaixaService caixa;
    VendaService vendas;
    DevolucaoService devolucoes;
    ValeTrocaService vales;
    Produto anel;
    Produto colar;
};

} // namespace

TEST_F(ValeTrocaTest, IssuedPartlyUsedThenUsedUp)
{
    const ValeTroca vale = emitirVale();
    EXPECT_EQ(vale.saldo, 3500);

    // Two rings paid by the credit alone, typed in lower case with a dash.
    const QString digitado = vale.codigo.left(4).toLower() + u'-' + vale.codigo.mid(4);
    // Read after the credit was issued, so the cash from the necklace is already counted and only
    // the sale of the rings lies between the two readings.
    const Cents gaveta = caixa.getResumoCaixa(1)->saldo_atual;
    // Two rings cost 2000, which leaves 3500 - 2000 = 1500. The code as typed must lead to the
    // same credit as the code as issued.
    const qint64 primeira = vender(anel, 2, {comVale(digitado, 2000)});
    EXPECT_EQ(saldo(vale), 1500);
    EXPECT_EQ(caixa.getResumoCaixa(1)->saldo_atual, gaveta); // a credit is no cash

    // Three rings: the balance and the difference in PIX, split.
    vender(anel, 3, {comVale(vale.codigo, 1500), {QStringLiteral("pix"), 1500}});
    // Three rings cost 3000: 1500 from the credit, which empties it, and 1500 in PIX.
    EXPECT_EQ(saldo(vale), 0);
    // One row for each sale the credit helped to pay.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM usos_vale_troca WHERE vale_id = ?"), {vale.id}), 2);
    EXPECT_EQ(recusa([&] { vender(anel, 1, {comVale(vale.codigo, 1000)}); }),
              QStringLiteral("O vale-troca %1 já foi usado por inteiro.").arg(vale.codigo));

    // Cancelling a sale it paid gives the part back to the credit.
    vendas.cancelarVenda(primeira, QStringLiteral("desistiu"), test::administrador());
    // The balance was 0 and the cancelled sale had used 2000. The 1500 of the second sale stays
    // spent, and only its row remains below.
    EXPECT_EQ(saldo(vale), 2000);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM usos_vale_troca WHERE vale_id = ?"), {vale.id}), 1);
}

TEST_F(ValeTrocaTest, EachRefusalSaysWhy)
{
    const ValeTroca vale = emitirVale();
    const ValeTroca vencido = emitirVale();
    const QDate ontem = QDate::currentDate().addDays(-1);
    // The expiry date is moved by SQL so that the credit is issued normally and then found
    // expired.
    test::sql(QStringLiteral("UPDATE vales_troca SET validade = ? WHERE id = ?"),
              {ontem.toString(Qt::ISODate), vencido.id});
    const ValeTroca ultimoDia = emitirVale();
    test::sql(QStringLiteral("UPDATE vales_troca SET validade = ? WHERE id = ?"),
              {QDate::currentDate().toString(Qt::ISODate), ultimoDia.id});

    struct Caso {
        const char *nome;
        std::vector<PagamentoInput> pagamentos;
        QString resposta;
    };
    // In the case with two parts each 2000 fits the balance of 3500, but together they ask for
    // 4000: parts with the same code have to be added up before the check. The last case shows
    // that a credit still pays on its expiry day.
    const Caso casos[] = {
        {"unknown", {comVale(QStringLiteral("zzzz9999"), 1000)},
         QStringLiteral("Vale-troca ZZZZ9999 não encontrado.")},
        {"expired", {comVale(vencido.codigo, 1000)},
         QStringLiteral("O vale-troca %1 venceu em %2.").arg(vencido.codigo, ontem.toString(QStringLiteral("dd/MM/yyyy")))},
        {"no code", {{QStringLiteral("vale_troca"), 1000}}, QStringLiteral("Informe o código do vale-troca.")},
        {"above the balance, in two parts",
         {comVale(vale.codigo, 2000), comVale(vale.codigo, 2000)},
         QStringLiteral("O vale-troca %1 tem saldo de R$\u00A035,00, menos que os R$\u00A040,00 informados.")
             .arg(vale.codigo)},
        {"on its last day", {comVale(ultimoDia.codigo, 1000)}, QStringLiteral("(aceita)")},
    };
    // The quantity follows from the payments, 4000 cents making four rings, so the totals agree
    // and the credit is the only possible reason to refuse. Amounts in the table must therefore be
    // multiples of 1000.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Cents total = 0;
        for (const PagamentoInput &p : c.pagamentos)
            total += p.valor;
        EXPECT_EQ(recusa([&] { vender(anel, total / 1000, c.pagamentos); }), c.resposta);
    }
    // Refused sales take nothing from a credit; only the accepted one did, 3500 - 1000 = 2500.
    EXPECT_EQ(saldo(vale), 3500);
    EXPECT_EQ(saldo(vencido), 3500);
    EXPECT_EQ(saldo(ultimoDia), 2500);
}

TEST_F(ValeTrocaTest, CreditCardInstalmentsAreRecordedAndPrinted)
{
    // The third value is the number of instalments: 2500 on the card in three, and 1000 in PIX,
    // make the 3500 of the necklace.
    const qint64 venda = vender(colar, 1, {{QStringLiteral("cartao_credito"), 2500, 3}, {QStringLiteral("pix"), 1000}});
    EXPECT_EQ(numero(QStringLiteral("SELECT parcelas FROM pagamentos_venda WHERE venda_id = ? AND forma_pagamento = "
                                    "'cartao_credito'"),
                     {venda}),
              3);
    const CupomData cupom = loadCupomData(venda, {});
    const QString texto = test::renderEscPos(buildCupomBytes(cupom, 32, ViaCupom::Nenhuma, false), 32);
    // 2500 does not divide by 3: each part is 833 with 1 cent over, which goes on the first
    // instalment, so 834 + 2 × 833 = 2500.
    EXPECT_TRUE(texto.contains(QStringLiteral("  Cartão Crédito 3x     R$ 25,00\n"
                                              "    1x de R$ 8,34\n"
                                              "    2x de R$ 8,33\n")))
        << texto.toStdString();
    // The sales export says how each sale was paid, instalments included.
    const Exportacao exportacao =
        exportacaoVendas(vendasDoPeriodo(*dateRangeToUtc(todayKey(), todayKey())), todayKey(), todayKey());
    EXPECT_EQ(exportacao.tabela.cabecalho.last(), QStringLiteral("Pagamento"));
    // The store is new for this test, so today's export holds just this sale.
    ASSERT_EQ(exportacao.tabela.linhas.size(), 1u);
    EXPECT_EQ(exportacao.tabela.linhas[0].back(), QStringLiteral("Cartão Crédito 3x 25,00; PIX 10,00"));

    struct Caso {
        QString forma;
        int parcelas;
        QString resposta;
    };
    // 12 is the last number accepted, 13 and 0 fall just outside, and a debit card is refused any
    // split, however small.
    const Caso casos[] = {
        {QStringLiteral("cartao_credito"), 12, QStringLiteral("(aceita)")},
        {QStringLiteral("cartao_credito"), 13, QStringLiteral("O número de parcelas deve ficar entre 1 e 12.")},
        {QStringLiteral("cartao_credito"), 0, QStringLiteral("O número de parcelas deve ficar entre 1 e 12.")},
        {QStringLiteral("cartao_debito"), 2, QStringLiteral("Só o pagamento no crédito é parcelado.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.parcelas);
        EXPECT_EQ(recusa([&] { vender(anel, 1, {{c.forma, 1000, c.parcelas}}); }), c.resposta);
    }
    // A single instalment gets no suffix. A method without a label of its own is printed as
    // stored, and the 2 adds nothing to it.
    EXPECT_EQ(labelCupomPagamento(QStringLiteral("cartao_credito"), 1), QStringLiteral("Cartão Crédito"));
    EXPECT_EQ(labelCupomPagamento(QStringLiteral("vale_troca"), 1), QStringLiteral("Vale-troca"));
    EXPECT_EQ(labelCupomPagamento(QStringLiteral("cheque"), 2), QStringLiteral("cheque"));
}

// Cash beside a store credit: what was handed over and the change are set against the cash
// part (the credit pays the rest), so the receipt says both; handed over exactly, neither.
TEST_F(ValeTrocaTest, CashBesideACreditPrintsWhatWasHandedOverAndTheChange)
{
    struct Caso {
        Cents recebido;
        bool comTroco;
    };
    for (const Caso &c : {Caso{2000, true}, Caso{1500, false}}) {
        SCOPED_TRACE(c.recebido);
        // Issued anew on each round, because the sale below uses the credit up.
        const ValeTroca vale = emitirVale(); // R$ 35,00 towards five rings, R$ 50,00
        // Five rings cost 5000: 3500 from the credit and 1500 in cash. The 2000 handed over is
        // less than the whole sale but covers the cash part, giving 2000 - 1500 = 500 in change.
        const qint64 venda =
            vendas.realizarVenda({.caixaId = 1,
                                  .itens = {{anel, 5, 0}},
                                  .pagamentos = {comVale(vale.codigo, 3500), {QStringLiteral("dinheiro"), 1500}},
                                  .valorRecebido = c.recebido});
        const QString texto =
            test::renderEscPos(buildCupomBytes(loadCupomData(venda, {}), 32, ViaCupom::Nenhuma, false), 32);
        EXPECT_EQ(texto.contains(QStringLiteral("  Dinheiro recebido     R$ 20,00\n"
                                                "  Troco                  R$ 5,00\n")),
                  c.comTroco)
            << texto.toStdString();
        // The check above would also pass for exact cash if the lines were merely laid out
        // differently; this one proves that no change is mentioned. The search minds case, so the
        // label "Vale-troca" does not match.
        EXPECT_EQ(texto.contains(QStringLiteral("Troco")), c.comTroco) << texto.toStdString();
    }
}
