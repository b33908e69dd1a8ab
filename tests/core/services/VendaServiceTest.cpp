/*
 * Checks a sale from the cart to the stored rows, and back again when it is cancelled. Cart lines,
 * promotion, loyalty and manual discounts are turned into totals, prepared for checkout and handed
 * to the sale service; the tests then read sales, lines, payments, stock, cash movements and
 * redemptions from the temporary store. The fixture opens register 1 first, as the service refuses
 * to sell on a closed one, and a sale belongs to the shift that was open when it was made.
 * Refusals are compared by their exact message and followed by checks that nothing was written.
 * The last test prepares payments only and needs no store.
 */
#include "LojaTeste.h"
#include "Solicitantes.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/domain/AvisoCheckout.h"
#include "core/domain/PremioFidelidade.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/ConfirmacaoVenda.h"
#include "core/services/VendaService.h"

#include "Recusa.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::recusa;
using test::numero;
using test::texto;

namespace {

// The expected messages hold accents and no-break spaces, so the literals are read as UTF-8.
QString t(const char *s)
{
    return QString::fromUtf8(s);
}

class VendaServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ring costs 1000 cents and the earring 2500, with 10 of each in stock. These copies
        // keep that stock however much is sold, so the tests read the current stock from the
        // database.
        a = test::criarProduto(QStringLiteral("Anel"), 1000, 10);
        b = test::criarProduto(QStringLiteral("Brinco"), 2500, 10);
        cliente = test::criarCliente(QStringLiteral("Ana"));
        // The identifier of the shift, under which sales and cash movements are looked up later.
        abertura = caixa.abrirCaixa(1, 10000);
    }

    // Sets just the method and the amount and leaves the other fields at their defaults. Method
    // names are plain ASCII, so Latin-1 is enough here.
    static std::vector<PagamentoInput> pagos(std::initializer_list<std::pair<const char *, Cents>> lista)
    {
        std::vector<PagamentoInput> p;
        for (const auto &[forma, valor] : lista)
            p.push_back({QString::fromLatin1(forma), valor});
        return p;
    }

    // Counts sales of any status, so a cancelled one would still be counted.
    qint64 vendas() const { return numero(QStringLiteral("SELECT COUNT(*) FROM vendas")); }

    // Comes before the services so that they are built after it and destroyed before it.
    test::TempHome home;
    VendaService servico;
    CaixaService caixa;
    Produto a;
    Produto b;
    qint64 cliente = 0;
    qint64 abertura = 0;
};

} // namespace

TEST_F(VendaServiceTest, WorkedExampleFromCartToStoredRows)
{
    // A fixed price of 790 in place of 1000, which takes 210 off each ring.
    PromocaoInput fixo;
    fixo.produto_id = a.id;
    fixo.tipo = TipoPromocao::precoFixo;
    fixo.valor_cents = 790;
    PromocaoRepository().create(fixo);
    PromocoesAtivas promocoes;
    // Keyed by product, as the cart looks a promotion up by the product of the line.
    for (const Promocao &p : PromocaoRepository().listAtivas())
        promocoes[p.produto_id] = p;

    Carrinho carrinho;
    carrinho.addItem(a, 3);
    carrinho.setDescontoItem(a.id, DescontoModo::percentual, QStringLiteral("10"));
    carrinho.addItem(b);
    carrinho.setDescontoItem(b.id, DescontoModo::valor, QStringLiteral("5,00"));
    const auto itens = detalharCarrinho(carrinho.itens(), promocoes);
    // The promotion takes 3 × 210 = 630, leaving 2370 of 3000. The 10% typed by hand is worked out
    // on that remainder, giving 237 and not 300.
    EXPECT_EQ(itens[0].descontoPromo, 630);
    EXPECT_EQ(itens[0].descontoManual, 237);
    // One earring at 2500 less the 500 typed as an amount.
    EXPECT_EQ(itens[1].subtotalLiquido, 2000);

    const FidelidadeConfig plano = FidelidadeRepository().getConfig(); // "selos", "percentual" 10
    ResgateCarrinho resgate;
    resgate.resgatar(plano, itens, {});
    const TotaisVenda totais =
        calcularTotaisVenda(cartTotals(itens), resgate.valor(), DescontoModo::percentual, QStringLiteral("5"));
    // The lines leave 2133 + 2000 = 4133. Loyalty takes 10% of that, 413.3 cut to 413, which
    // leaves 3720; the seasonal 5% is taken from those 3720, giving 186. So 3720 - 186 = 3534 is
    // due. Taking the two percentages in another order, or both from 4133, would change the cents.
    EXPECT_EQ(totais.carrinho.total, 4133);
    EXPECT_EQ(totais.descontoFidelidade, 413);
    EXPECT_EQ(totais.descontoSazonal, 186);
    EXPECT_EQ(totais.totalAPagar, 3534);
    // The amount is typed in reais: 40 is 4000 cents, and 4000 - 3534 = 466.
    EXPECT_EQ(statusPagamentoUnico(QStringLiteral("40"), totais.totalAPagar).troco, 466);

    DadosCheckout dados;
    dados.caixaId = 1;
    dados.itens = itens;
    dados.clienteId = cliente;
    dados.operador = QStringLiteral("Maria");
    dados.descontoFidelidade = totais.descontoFidelidade;
    dados.descontoSazonal = totais.descontoSazonal;
    // Passes the redeemed plan along with its discount, so that the sale can record what was
    // redeemed; the last check of this test reads that row.
    dados.planoResgatado = plano;
    dados.formaSelecionada = QStringLiteral("dinheiro");
    dados.recebidoTexto = QStringLiteral("40");
    const VendaPreparada preparada = prepararVenda(dados);
    ASSERT_EQ(preparada.pagamentos.size(), 1u);
    // The payment is what the sale costs, not the 4000 handed over.
    EXPECT_EQ(preparada.pagamentos[0].valor, 3534);
    // A stored line has one discount, so the promotion and the manual part are joined: 630 + 237 =
    // 867.
    EXPECT_EQ(preparada.itens[0].desconto, 867);
    EXPECT_EQ(preparada.itens[1].desconto, 500);
    const qint64 id = servico.realizarVenda(preparada);

    const Venda venda = *VendaRepository().getVendaById(id);
    EXPECT_EQ(venda.abertura_id, abertura);
    EXPECT_EQ(venda.cliente_id, cliente);
    // The subtotal is at full prices, 3 × 1000 + 2500. The total discount gathers those of the
    // lines and of the sale: 867 + 500 + 413 + 186 = 1966, and 5500 - 1966 = 3534.
    EXPECT_EQ(venda.subtotal, 5500);
    EXPECT_EQ(venda.desconto_total, 1966);
    EXPECT_EQ(venda.total_final, 3534);
    EXPECT_EQ(venda.operador, QStringLiteral("Maria"));
    EXPECT_EQ(venda.valor_recebido, 4000);
    EXPECT_EQ(venda.status, QStringLiteral("concluida"));

    const auto linhas = VendaRepository().getItensVenda(id);
    ASSERT_EQ(linhas.size(), 2u);
    // Packs the figures of a line into a vector, so that a mismatch prints all of them at once.
    const auto linha = [](const ItemVenda &i) {
        return std::vector<qint64>{i.produto_id, i.quantidade, i.preco_unitario, i.desconto_item, i.subtotal};
    };
    // Product, quantity, full unit price, discount and what is left: 3000 - 867 = 2133. The
    // loyalty and seasonal discounts belong to the sale and are not spread over the lines.
    EXPECT_EQ(linha(linhas[0]), (std::vector<qint64>{a.id, 3, 1000, 867, 2133}));
    EXPECT_EQ(linha(linhas[1]), (std::vector<qint64>{b.id, 1, 2500, 500, 2000}));
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {a.id}), 7);

    const auto pagamentos = VendaRepository().getPagamentosVenda(id);
    ASSERT_EQ(pagamentos.size(), 1u);
    EXPECT_EQ(pagamentos[0].forma_pagamento, QStringLiteral("dinheiro"));
    EXPECT_EQ(pagamentos[0].valor, 3534);

    const auto movimentos = CaixaRepository().getMovimentos(abertura);
    // Opening the register is not listed as a movement, so the sale is the only one. It enters
    // with 3534, as the change went back to the customer.
    ASSERT_EQ(movimentos.size(), 1u);
    EXPECT_EQ(movimentos[0].tipo, QStringLiteral("venda"));
    EXPECT_EQ(movimentos[0].valor, 3534);
    EXPECT_EQ(movimentos[0].observacao, QStringLiteral("Venda #%1").arg(id));

    // Joins the columns into one text so that a single comparison covers the whole redemption row.
    // A null in any of them would make the joined text null and fail the test.
    EXPECT_EQ(texto(QStringLiteral("SELECT cliente_id || '|' || tipo_plano || '|' || premio_tipo || '|' || premio_valor "
                                   "|| '|' || desconto_aplicado FROM fidelidade_resgates WHERE venda_id = ?"),
                    {id}),
              QStringLiteral("%1|selos|percentual|10|413").arg(cliente));
}

TEST_F(VendaServiceTest, StoresTheFiguresOfTheSaleItChecked)
{
    // 3 × 1000 with 300 off the line, loyalty 500, manual 200: total 2000.
    const std::vector<ItemCarrinhoVenda> itens{{a, 3, 300}};
    struct Caso {
        Cents recebido;
        std::optional<Cents> armazenado;
    };
    // The amount handed over is stored when it exceeds the total, as 5000 does for 2000; when it
    // is exact, nothing is stored.
    for (const Caso c : {Caso{5000, 5000}, Caso{2000, std::nullopt}}) {
        const qint64 id = servico.realizarVenda({.caixaId = 1,
                                                 .itens = itens,
                                                 .pagamentos = pagos({{"dinheiro", 2000}}),
                                                 .descontoFidelidade = 500,
                                                 .descontoManual = 200,
                                                 .valorRecebido = c.recebido});
        const Venda v = *VendaRepository().getVendaById(id);
        // The discounts of the line, loyalty and manual add up to 300 + 500 + 200 = 1000.
        EXPECT_EQ(std::vector<Cents>({v.subtotal, v.desconto_total, v.total_final}), std::vector<Cents>({3000, 1000, 2000}));
        // The line carries only its own 300; the other 700 are taken from the sale.
        EXPECT_EQ(VendaRepository().getItensVenda(id)[0].subtotal, 2700);
        EXPECT_EQ(v.valor_recebido, c.armazenado);
        EXPECT_FALSE(v.cliente_id);
        EXPECT_FALSE(v.operador);
    }

    // A loyalty discount beyond what the lines left is capped; the manual one then gives nothing.
    const qint64 zerada =
        servico.realizarVenda({.caixaId = 1,
                               .itens = itens,
                               .clienteId = cliente,
                               .descontoFidelidade = 5000,
                               .descontoManual = 200,
                               .resgate = ResgateSolicitado{TipoPlano::selos, TipoPremio::valor, 5000}});
    // The line leaves 2700, so the 5000 of loyalty is cut to 2700 and the manual 200 finds nothing
    // to reduce. With a total of zero the sale is accepted without payments.
    EXPECT_EQ(VendaRepository().getVendaById(zerada)->total_final, 0);
    // 300 from the line and 2700 from loyalty, with none of the manual 200.
    EXPECT_EQ(VendaRepository().getVendaById(zerada)->desconto_total, 3000);
    // The redemption records the 2700 that were really given, not the 5000 asked for.
    EXPECT_EQ(numero(QStringLiteral("SELECT desconto_aplicado FROM fidelidade_resgates WHERE venda_id = ?"), {zerada}),
              2700);

    // Each line is checked against its own snapshot: 2 + 2 units of a product with 2 in stock.
    Produto poucos = test::criarProduto(QStringLiteral("Colar"), 100, 2);
    servico.realizarVenda(
        {.caixaId = 1, .itens = {{poucos, 2, 0}, {poucos, 2, 0}}, .pagamentos = pagos({{"pix", 400}})});
    // Both lines pass, since each one alone asks for no more than the 2 in the snapshot, and both
    // are then taken from stock: 2 - 4 = -2.
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {poucos.id}), -2);
}

TEST_F(VendaServiceTest, RefusesInOrderAndWritesNothing)
{
    // A copy of the ring that differs only by having no identifier.
    Produto semId = a;
    semId.id = 0;
    const ResgateSolicitado resgate{TipoPlano::selos, TipoPremio::percentual, 10};
    const std::vector<ItemCarrinhoVenda> ok{{a, 1, 0}};
    struct Caso {
        const char *mensagem;
        std::function<void()> chamada;
    };
    // Several cases hold a second fault that belongs to a later check, so the message proves which
    // check comes first. In the first one the missing items win over the negative loyalty
    // discount.
    const Caso casos[] = {
        {"Não é possível realizar uma venda sem itens.",
         [&] { servico.realizarVenda({.caixaId = 1, .descontoFidelidade = -1}); }},
        {"Produto inválido.",
         [&] {
             // The second line has neither an identifier nor a quantity; the identifier is
             // reported.
             servico.realizarVenda({.caixaId = 1, .itens = {{a, 1, 0}, {semId, 0, 0}}});
         }},
        {"Quantidade inválida para o produto Anel.",
         [&] {
             // Lines are checked one at a time from the top: the bad quantity in the first is
             // reported before the missing identifier in the second.
             servico.realizarVenda({.caixaId = 1, .itens = {{a, 0, 0}, {semId, 1, 0}}});
         }},
        {"Estoque insuficiente para o produto Anel. Disponível: 10",
         [&] {
             // One more than the 10 in stock; the negative loyalty discount is not reached.
             servico.realizarVenda({.caixaId = 1, .itens = {{a, 11, 0}}, .descontoFidelidade = -1});
         }},
        {"Desconto inválido para o produto Anel.",
         [&] {
             // One cent above the value of the line. A discount equal to the whole line is
             // allowed, as a case below relies on.
             servico.realizarVenda({.caixaId = 1, .itens = {{a, 1, 1001}}});
         }},
        {"Desconto de fidelidade inválido.",
         [&] { servico.realizarVenda({.caixaId = 1, .itens = ok, .descontoFidelidade = -1, .descontoManual = -1}); }},
        {"Desconto manual inválido.",
         [&] {
             // The redemption has no customer either, but the manual discount is checked first.
             servico.realizarVenda(
                 {.caixaId = 1, .itens = ok, .descontoFidelidade = 0, .descontoManual = -1, .resgate = resgate});
         }},
        {"Resgate de fidelidade exige um cliente e um desconto válido.",
         [&] {
             // The discount is fine and the customer is missing.
             servico.realizarVenda(
                 {.caixaId = 1, .itens = ok, .descontoFidelidade = 100, .descontoManual = 0, .resgate = resgate});
         }},
        {"Resgate de fidelidade exige um cliente e um desconto válido.",
         [&] {
             // Here the customer is given, but the line's own discount already takes all 1000, so
             // nothing is left for the redemption to reduce.
             servico.realizarVenda({.caixaId = 1,
                                    .itens = {{a, 1, 1000}},
                                    .clienteId = cliente,
                                    .descontoFidelidade = 100,
                                    .descontoManual = 0,
                                    .resgate = resgate});
         }},
        {"Valor de pagamento inválido.",
         [&] {
             // The amounts add up to 1500 - 500 = 1000, exactly the total, so a check of the sum
             // alone would let the negative payment through.
             servico.realizarVenda(
                 {.caixaId = 1, .itens = ok, .pagamentos = pagos({{"dinheiro", 1500}, {"pix", -500}})});
         }},
        {"O valor total pago (R$\u00A010,01) não confere com o total da venda (R$\u00A010,00).",
         [&] {
             // A single cent too much is refused as well.
             servico.realizarVenda({.caixaId = 1, .itens = ok, .pagamentos = pagos({{"pix", 1001}})});
         }},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(recusa(c.chamada), t(c.mensagem));

    // Nothing was sold, so the drawer still holds its opening 10000. The call below has no items
    // either, which shows that the closed register is checked before the items.
    caixa.fecharCaixa(1, 10000);
    EXPECT_EQ(recusa([&] { servico.realizarVenda({.caixaId = 1}); }),
              t("O caixa deve estar aberto para realizar uma venda."));
    // Neither the sale nor the stock may keep a trace of the refused attempts.
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {a.id}), 10);
}

TEST_F(VendaServiceTest, CancellationGivesBackStockCashAndRedemption)
{
    // Two rings less the 100 of loyalty cost 1900, paid with 1500 in cash and 400 on the card;
    // only the cash concerns the drawer when the sale is cancelled.
    const qint64 id = servico.realizarVenda({.caixaId = 1,
                                             .itens = {{a, 2, 0}},
                                             .pagamentos = pagos({{"dinheiro", 1500}, {"cartao_credito", 400}}),
                                             .clienteId = cliente,
                                             .descontoFidelidade = 100,
                                             .descontoManual = 0,
                                             .resgate = ResgateSolicitado{TipoPlano::selos, TipoPremio::valor, 100}});
    const qint64 pix =
        servico.realizarVenda({.caixaId = 1, .itens = {{b, 1, 0}}, .pagamentos = pagos({{"pix", 2500}})});
    ASSERT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM fidelidade_resgates")), 1);

    EXPECT_EQ(recusa([&] { servico.cancelarVenda(id, QStringLiteral("abc"), test::administrador()); }),
              t("É necessário informar um motivo válido para o cancelamento (mínimo 5 caracteres)."));
    // Eight characters with the spaces but four without them: the length is counted after
    // trimming.
    EXPECT_EQ(recusa([&] { servico.cancelarVenda(id, QStringLiteral("  abcd  "), test::administrador()); }),
              t("É necessário informar um motivo válido para o cancelamento (mínimo 5 caracteres)."));
    // The reason has exactly the five letters needed, so the unknown sale is the only fault.
    EXPECT_EQ(recusa([&] { servico.cancelarVenda(999, QStringLiteral("abcde"), test::administrador()); }), t("Venda não encontrada."));
    // The refused attempts left the sale as it was.
    EXPECT_EQ(VendaRepository().getVendaById(id)->status, QStringLiteral("concluida"));

    servico.cancelarVenda(id, QStringLiteral("abcde"), test::administrador());
    EXPECT_EQ(VendaRepository().getVendaById(id)->status, QStringLiteral("cancelada"));
    // The two rings are back, 8 + 2 = 10.
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {a.id}), 10);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM fidelidade_resgates")), 0);
    EXPECT_EQ(VendaRepository().getItensVenda(id).size(), 1u); // lines and payments stay
    const auto movimentos = CaixaRepository().getMovimentos(abertura);
    // The sale's own movement stays and the cancellation adds a second one. The PIX sale made
    // none.
    ASSERT_EQ(movimentos.size(), 2u);
    // Found by its type, so the test does not depend on the order of the list.
    const auto cancelamento = std::find_if(movimentos.begin(), movimentos.end(),
                                           [](const MovimentoCaixa &m) { return m.tipo == u"cancelamento"; });
    ASSERT_NE(cancelamento, movimentos.end());
    // Only the 1500 in cash leaves the drawer; the 400 on the card never entered it.
    EXPECT_EQ(cancelamento->valor, -1500);
    EXPECT_EQ(cancelamento->observacao, QStringLiteral("Cancelamento Venda #%1: abcde").arg(id));
    EXPECT_FALSE(cancelamento->usuario);

    // The reason is long enough, so the refusal comes from the status. A second cancellation would
    // give back stock and cash twice.
    EXPECT_EQ(recusa([&] { servico.cancelarVenda(id, QStringLiteral("de novo"), test::administrador()); }),
              t("Esta venda já está cancelada."));

    servico.cancelarVenda(pix, QStringLiteral("troca de ideia"), test::administrador());
    EXPECT_EQ(CaixaRepository().getMovimentos(abertura).size(), 2u); // no cash, no movement
}

TEST_F(VendaServiceTest, PaymentStepNeedsAnOpenRegister)
{
    EXPECT_EQ(conferirCaixaParaPagamento(1).id, abertura);
    // Joins title and text of the notice, and gives an empty string when the register is accepted.
    const auto aviso = [&](std::optional<qint64> caixaId) {
        try {
            conferirCaixaParaPagamento(caixaId);
        } catch (const AvisoCheckout &e) {
            return e.titulo() + QStringLiteral(": ") + e.message();
        }
        return QString();
    };
    EXPECT_EQ(aviso(std::nullopt), t("Caixa: Nenhum caixa cadastrado no sistema."));
    // Closed with 0 against the opening 10000, so the shift ends with a difference, and a note
    // goes with it.
    caixa.fecharCaixa(1, 0, {}, QStringLiteral("conferido no cofre"));
    EXPECT_EQ(aviso(1), t("Caixa fechado: O caixa está fechado. Abra o caixa em \"Gestão de Caixa\" antes de vender."));

    EXPECT_EQ(mensagemVendaRegistrada(7), t("Venda #7 registrada com sucesso."));
    // A second argument means that printing failed, even if it is a null string; the text then
    // falls back to an unknown error. Left out, as above, only the sale is announced.
    EXPECT_EQ(mensagemVendaRegistrada(7, QString()),
              t("Venda #7 registrada com sucesso.\n\nA impressão do comprovante falhou: erro desconhecido"));
    EXPECT_EQ(mensagemFalhaVenda(QString()), t("Não foi possível concluir a venda."));
}

TEST_F(VendaServiceTest, SaleOfAClosedShiftCannotBeCancelled)
{
    const qint64 id =
        servico.realizarVenda({.caixaId = 1, .itens = {{a, 1, 0}}, .pagamentos = pagos({{"dinheiro", 1000}})});
    // The opening 10000 plus the 1000 of the sale, so the shift closes without a difference.
    caixa.fecharCaixa(1, 11000);
    // Register 1 is open again, but with a new shift. The refusal must therefore look at the shift
    // of the sale and not just at whether the register is open.
    caixa.abrirCaixa(1, 0);
    EXPECT_EQ(recusa([&] { servico.cancelarVenda(id, QStringLiteral("motivo qualquer"), test::administrador()); }),
              t("Não é possível cancelar: o caixa deste turno já foi fechado. Reabra o turno ou faça a devolução "
                "manualmente."));
    EXPECT_EQ(VendaRepository().getVendaById(id)->status, QStringLiteral("concluida"));
    // The ring stays sold, 10 - 1 = 9, and the only movement left is that of the sale.
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {a.id}), 9);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM movimentos_caixa")), 1);
}

TEST_F(VendaServiceTest, ReportQueriesSeparateCancelledSales)
{
    const qint64 primeira = servico.realizarVenda({.caixaId = 1,
                                                   .itens = {{a, 1, 0}},
                                                   .pagamentos = pagos({{"dinheiro", 600}, {"pix", 400}}),
                                                   .clienteId = cliente});
    const qint64 segunda =
        servico.realizarVenda({.caixaId = 1, .itens = {{b, 2, 0}}, .pagamentos = pagos({{"pix", 5000}})});
    servico.cancelarVenda(segunda, QStringLiteral("teste de relatório"), test::administrador());
    // Fixed times put the sales in a known order and exactly on the bounds queried below.
    test::sql(QStringLiteral("UPDATE vendas SET data_hora = '2025-03-05 12:00:00' WHERE id = ?"), {primeira});
    test::sql(QStringLiteral("UPDATE vendas SET data_hora = '2025-03-05 13:00:00' WHERE id = ?"), {segunda});

    // The bounds are a local day three hours behind UTC, from 03:00 to 02:59:59 of the next date.
    const auto periodo = VendaRepository().getVendasPorPeriodo(QStringLiteral("2025-03-05 03:00:00"),
                                                               QStringLiteral("2025-03-06 02:59:59"));
    ASSERT_EQ(periodo.size(), 2u);
    EXPECT_EQ(periodo[0].id, segunda); // newest first, cancelled included
    EXPECT_FALSE(periodo[0].cliente_nome);
    EXPECT_EQ(periodo[1].cliente_nome, QStringLiteral("Ana"));

    // Both sales lie exactly on a bound, and the first is counted, so the start is inclusive. The
    // cancelled 5000 in PIX is left out, and only the 400 of the first sale remains.
    const auto totais = VendaRepository().getTotaisPorFormaPagamento(QStringLiteral("2025-03-05 12:00:00"),
                                                                     QStringLiteral("2025-03-05 13:00:00"));
    std::map<QString, Cents> porForma;
    for (const TotalPorFormaPagamento &t : totais)
        porForma[t.forma_pagamento] = t.total;
    EXPECT_EQ(porForma, (std::map<QString, Cents>{{QStringLiteral("dinheiro"), 600}, {QStringLiteral("pix"), 400}}));
    // Only the cancelled sale falls in this range. The result has no rows at all, not a row with
    // zero.
    EXPECT_TRUE(
        VendaRepository()
            .getTotaisPorFormaPagamento(QStringLiteral("2025-03-05 12:30:00"), QStringLiteral("2025-03-05 13:00:00"))
            .empty());

    const auto doTurno = VendaRepository().getVendasPorAbertura(abertura);
    ASSERT_EQ(doTurno.size(), 2u);
    // The sales of a shift come oldest first, while the full list starts with the newest.
    EXPECT_EQ(doTurno[0].id, primeira);
    EXPECT_EQ(VendaRepository().getAll().front().id, segunda);
    const auto comNome = VendaRepository().getItensVendaComNome(segunda);
    ASSERT_EQ(comNome.size(), 1u);
    EXPECT_EQ(comNome[0].nome, QStringLiteral("Brinco"));
    EXPECT_EQ(comNome[0].subtotal, 5000);
}

// Store credits pay first, in the order scanned; the chosen method or the split pays the
// rest; a credit card's instalments go on its part only.
TEST(PrepararVenda, StoreCreditsPayFirstAndTheMethodsTheRest)
{
    Produto colar;
    colar.id = 7;
    colar.nome = QStringLiteral("Colar");
    colar.preco_venda = 5000;
    colar.estoque_atual = 10;
    Carrinho carrinho;
    carrinho.addItem(colar);
    // Prepares a checkout of one necklace at 5000 and writes each payment as method, cents,
    // instalments and credit code, with a dash for no code. The order in the text is the order of
    // the payments. A null method leaves the choice unset.
    const auto pagamentos = [&](std::vector<ValeAplicado> vales, bool dividido, const char *forma, const char *recebido,
                                std::vector<EntradaPagamento> entradas = {}) {
        DadosCheckout dados;
        dados.caixaId = 1;
        dados.itens = detalharCarrinho(carrinho.itens(), {});
        dados.vales = std::move(vales);
        dados.dividido = dividido;
        if (forma)
            dados.formaSelecionada = QString::fromLatin1(forma);
        dados.recebidoTexto = QString::fromLatin1(recebido);
        dados.entradas = std::move(entradas);
        // Set for every call, so the expected texts show that only the credit card takes the 3 and
        // the other methods stay at 1.
        dados.parcelasCredito = 3;
        QStringList lidos;
        for (const PagamentoInput &p : prepararVenda(dados).pagamentos)
            lidos << QStringLiteral("%1 %2 %3x %4").arg(p.forma_pagamento).arg(p.valor).arg(p.parcelas).arg(
                         p.codigoVale.value_or(QStringLiteral("-")));
        return lidos.join(QStringLiteral(" | "));
    };
    // One credit below the total of 5000 and one above it.
    const ValeAplicado trinta{QStringLiteral("AAAA3333"), 3000};
    const ValeAplicado oitenta{QStringLiteral("BBBB8888"), 8000};

    // The credit gives all its 3000 and PIX the other 2000, without an amount being typed.
    EXPECT_EQ(pagamentos({trinta}, false, "pix", ""), QStringLiteral("vale_troca 3000 1x AAAA3333 | pix 2000 1x -"));
    EXPECT_EQ(pagamentos({trinta}, false, "cartao_credito", ""),
              QStringLiteral("vale_troca 3000 1x AAAA3333 | cartao_credito 2000 3x -"));
    // Cash is checked against what is left after the credit.
    EXPECT_EQ(pagamentos({trinta}, false, "dinheiro", "20"),
              QStringLiteral("vale_troca 3000 1x AAAA3333 | dinheiro 2000 1x -"));
    // The split covers the 2000 left after the credit, 1500 + 500. Cash comes out first although
    // PIX was typed first, so the order typed is not kept.
    EXPECT_EQ(pagamentos({trinta}, true, nullptr, "",
                         {{QStringLiteral("pix"), QStringLiteral("15")}, {QStringLiteral("dinheiro"), QStringLiteral("5")}}),
              QStringLiteral("vale_troca 3000 1x AAAA3333 | dinheiro 500 1x - | pix 1500 1x -"));
    // A credit above the total pays the total and needs no method; a second one adds nothing.
    EXPECT_EQ(pagamentos({oitenta}, false, nullptr, ""), QStringLiteral("vale_troca 5000 1x BBBB8888"));
    EXPECT_EQ(pagamentos({oitenta, trinta}, true, nullptr, ""), QStringLiteral("vale_troca 5000 1x BBBB8888"));
    // Scanned the other way round both are used: 3000 from the first, then only the 2000 still
    // missing from the second.
    EXPECT_EQ(pagamentos({trinta, oitenta}, false, nullptr, ""),
              QStringLiteral("vale_troca 3000 1x AAAA3333 | vale_troca 2000 1x BBBB8888"));
    // Amounts typed beside credits that already pay everything are refused, not dropped.
    EXPECT_THROW(pagamentos({oitenta}, true, nullptr, "", {{QStringLiteral("pix"), QStringLiteral("10")}}), AvisoCheckout);
    // One cent short of the 2000 left after the credit.
    EXPECT_THROW(pagamentos({trinta}, false, "dinheiro", "19,99"), AvisoCheckout);
    // 2000 remain to be paid and no method was chosen.
    EXPECT_THROW(pagamentos({trinta}, false, nullptr, ""), AvisoCheckout);
}
