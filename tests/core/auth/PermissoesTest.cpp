// Who may do what: the owner's rules, an administrator's PIN on the spot, and the record.
#include "core/auth/Permissoes.h"
#include "core/auth/RegistroAutorizacoes.h"
#include "core/auth/TentativasPin.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/FidelidadeService.h"
#include "core/services/FormularioProduto.h"
#include "core/services/FormularioPromocao.h"
#include "core/services/ImportacaoEmEtapas.h"
#include "core/services/LiberacaoConfiguracoes.h"
#include "core/services/ProdutoService.h"
#include "core/services/PromocaoService.h"
#include "core/services/UsuarioService.h"
#include "core/services/VendaService.h"
#include "core/text/MoneyText.h"

#include "LojaTeste.h"
#include "Recusa.h"
#include "Solicitantes.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::numero;
using test::recusa;

namespace {

// Copies a stored product into the form's input, so a test can alter one field and ask for that
// change alone. The values are positional and must follow the order in which ProdutoInput declares
// its fields.
ProdutoInput camposDoProdutoInput(const Produto &p)
{
    return {p.nome,          p.sku,   p.codigo_barras, p.categoria, p.preco_venda, p.custo,
            p.estoque_atual, p.ativo, p.descricao,     p.cor,       p.material};
}

// Gives each test its own store: Dona the administrator, Caio the operator, a product at 1000
// cents with 50 in stock, and a drawer opened with 10000 cents. No rules are saved here, so a test
// starts from the defaults.
class PermissoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsuarioService().criar({QStringLiteral("Dona"), QStringLiteral("4321"), true});
        UsuarioService().criar({QStringLiteral("Caio"), QStringLiteral("1111"), false});
        produto = test::criarProduto(QStringLiteral("Colar"), 1000, 50);
        caixa.abrirCaixa(1, 10000);
    }

    // Reads the rules in force and changes one switch, so that calls add up and the other switches
    // stay as they were.
    void proibir(Ato ato)
    {
        RegrasPermissao regras = lerRegrasPermissao();
        regras.liberado[ato] = false;
        salvarRegrasPermissao(regras, test::administrador().usuario);
    }

    // Returns Caio as the requester, carrying Dona's authorisation for this one request. If the
    // PIN were refused the test would be marked as failed, and he would come back with no
    // authorisation, so the act that follows would be refused too.
    Solicitante autorizado(const PedidoAto &pedido)
    {
        Solicitante quem = test::operador(QStringLiteral("Caio"));
        std::optional<Autorizacao> sim =
            autorizarComPin(QStringLiteral("Dona"), QStringLiteral("4321"), pedido, QStringLiteral("Caio"));
        EXPECT_TRUE(sim.has_value());
        if (sim)
            quem.autorizacoes.push_back(*sim);
        return quem;
    }

    // Sells two units at 1000 cents and pays exactly what is left after the discount: with 500
    // off, 1500 in cash. No requester is named, so the helper also works after a test has switched
    // acts off.
    qint64 vender(Cents desconto = 0)
    {
        return vendas.realizarVenda({.caixaId = 1,
                                     .itens = {{produto, 2, desconto}},
                                     .pagamentos = {{QStringLiteral("dinheiro"), 2000 - desconto}}});
    }

    // Counts the recorded authorisations, granted or refused. Tests compare the count before and
    // after an act to see whether it left a record.
    qint64 registros(bool concedida)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM autorizacoes WHERE concedida = ?"), {concedida ? 1 : 0});
    }

    // Declared first, so it is built before the services and destroyed after them.
    test::TempHome home;
    CaixaService caixa;
    VendaService vendas;
    Produto produto;
};

TEST_F(PermissoesTest, AnUpgradedOrNewFileKeepsWhatAnOperatorCouldDoBefore)
{
    const RegrasPermissao regras = lerRegrasPermissao();
    // At 100 % no discount can exceed the limit, so by default the discount rule holds nobody
    // back.
    EXPECT_EQ(regras.limiteDescontoPct, 100);
    // The acts that came before the rules stay an operator's; the loyalty plan, gated since, is not.
    for (const DefinicaoAto &d : atosControlados())
        EXPECT_EQ(regras.operadorPode(d.ato), d.ajustavel && d.ato != Ato::planoFidelidade)
            << QString::fromUtf16(d.chave).toStdString();
    // An operator alone, under the defaults.
    const qint64 venda = vender();
    // recusa() gives the refusal's message, or "(aceita)" when nothing was refused.
    EXPECT_EQ(recusa([&] { vendas.cancelarVenda(venda, QStringLiteral("cliente desistiu"), test::operador()); }),
              QStringLiteral("(aceita)"));
    FidelidadeConfig plano = FidelidadeService().getConfig();
    plano.ativo = true;
    // Comparing with the message built from the same request also checks that the service asked
    // for this very act.
    EXPECT_EQ(recusa([&] { FidelidadeService().saveConfig(plano, test::operador()); }),
              mensagemSemPermissao(FidelidadeService::pedidoPlano(plano)));
    // An act the rules allow and a refusal with no PIN typed both leave no record.
    EXPECT_EQ(registros(true) + registros(false), 0);
    // The owner's rules saved with every other switch as it was keep it off; switched on, it is the operator's.
    salvarRegrasPermissao(lerRegrasPermissao(), test::administrador().usuario);
    EXPECT_FALSE(lerRegrasPermissao().operadorPode(Ato::planoFidelidade));
    RegrasPermissao liberadas = lerRegrasPermissao();
    liberadas.liberado[Ato::planoFidelidade] = true;
    salvarRegrasPermissao(liberadas, test::administrador().usuario);
    // Called outside recusa(), so a refusal here would fail the test.
    FidelidadeService().saveConfig(plano, test::operador());
    EXPECT_TRUE(FidelidadeService().getConfig().ativo);
}

TEST_F(PermissoesTest, OnlyAnAdministratorChangesTheRules)
{
    RegrasPermissao regras;
    regras.limiteDescontoPct = 10;
    EXPECT_EQ(recusa([&] { salvarRegrasPermissao(regras, test::operador().usuario); }),
              QStringLiteral("Somente um administrador altera as permissões."));
    // The refused save must leave the stored rules untouched, here still at the default of 100.
    EXPECT_EQ(lerRegrasPermissao().limiteDescontoPct, 100);
    regras.liberado[Ato::sangria] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    // Compares the whole structure, so a field lost between saving and reading would show.
    EXPECT_EQ(lerRegrasPermissao(), regras);
}

// Each gated act, switched off: refused to an operator alone, done by an administrator
// alone, and done by the operator with an administrator's PIN for that very request,
// which the record keeps.
TEST_F(PermissoesTest, EveryGatedActNeedsTheRuleOrAnAuthorisationForThatRequest)
{
    // pedido builds the request the service is expected to check, and fazer carries out the act
    // for a given requester. Both are functions, so they run in the loop below, after the rules
    // have been switched off. An authorisation matches only if the two describe the same request.
    struct Caso {
        const char *nome;
        Ato ato;
        std::function<PedidoAto()> pedido;
        std::function<void(const Solicitante &)> fazer;
    };
    // What the cases act on is created while the default rules still hold. The cases share one
    // store and run in order, so each one leaves its changes for the next.
    const qint64 vendaA = vender();
    const qint64 reforco = caixa.registrarReforco(1, 3000, {}, test::operador(QStringLiteral("Caio")));
    // With a price of 0 its sale comes to zero with no discount, which keeps the discount rule out
    // of that case.
    const Produto brinde = test::criarProduto(QStringLiteral("Brinde"), 0, 10);
    const Produto anel = test::criarProduto(QStringLiteral("Anel"), 1500, 4);
    ProdutoDoFormulario remarcado{camposDoProdutoInput(anel), false};
    // The price is the single field that differs, 1500 to 990, and 990 is looked up at the end.
    remarcado.produto.preco_venda = 990;
    PreviaImportacao planilha;
    planilha.novos.push_back(camposDoProdutoInput(anel));
    // The copy gets a SKU of its own, so that it doesn't repeat the one of Anel.
    planilha.novos.back().sku = QStringLiteral("NOVO-1");
    // Unticking "Produto ativo" in the edit form, and nothing else.
    const Produto pulseira = test::criarProduto(QStringLiteral("Pulseira"), 2500, 3);
    ProdutoDoFormulario pulseiraInativa{camposDoProdutoInput(pulseira), false};
    pulseiraInativa.produto.ativo = false;
    // A new product through the form (the counter's quick registration is the same form).
    ProdutoDoFormulario tiara{camposDoProdutoInput(anel), true};
    tiara.produto.nome = QStringLiteral("Tiara");
    // The SKU and barcode copied from Anel are emptied, or the new product would carry another
    // product's codes.
    tiara.produto.sku.clear();
    tiara.produto.codigo_barras.reset();
    // A promotion made for one product, then its terms changed and then unticked in its form.
    const Produto broche = test::criarProduto(QStringLiteral("Broche"), 2000, 5);
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 2000, 5);
    const PromocaoInput promocaoBroche{broche.id, TipoPromocao::precoFixo, true, 1500, {}, {}, {}};
    // Stored straight through the repository, which takes no requester, so the setup doesn't
    // depend on the permission under test.
    PromocaoRepository().create({brinco.id, TipoPromocao::precoFixo, true, 1800, {}, {}, {}});
    const qint64 promocaoBrinco = PromocaoRepository().getByProdutoId(brinco.id)->id;
    const PromocaoInput leveBrinco{brinco.id, TipoPromocao::levePague, true, {}, 3, 2, {}};
    // Equal to leveBrinco except for ativo. The case that saves leveBrinco must come before the
    // one that saves this, or the form would change the terms as well and ask for a different act.
    PromocaoInput brincoInativa = leveBrinco;
    brincoInativa.ativo = false;
    FidelidadeConfig plano = FidelidadeService().getConfig();
    plano.ativo = true;
    plano.valor_por_selo = 1;
    plano.meta = 1;
    // An unusual value, read back at the end to show that the plan was really saved.
    plano.premio_valor = 99;
    const Caso casos[] = {
        {"cancel a sale", Ato::cancelarVenda, [&] { return VendaService::pedidoCancelamento(vendaA, 2000); },
         [&](const Solicitante &q) { vendas.cancelarVenda(vendaA, QStringLiteral("cliente desistiu"), q); }},
        {"withdrawal", Ato::sangria, [] { return CaixaService::pedidoSangria(1500); },
         [&](const Solicitante &q) { caixa.registrarSangria(1, 1500, {}, q); }},
        {"reversal", Ato::sangria, [&] { return CaixaService::pedidoEstorno(reforco, 3000); },
         [&](const Solicitante &q) { caixa.estornarMovimento(1, reforco, q); }},
        {"discount above the limit", Ato::descontoAcimaDoLimite,
         [] { return VendaService::pedidoDescontoAcimaDoLimite(500, 2000, 100); },
         [&](const Solicitante &q) {
             // 500 off 2000 is 25 %, above the limit of 20 % set below, and leaves 1500 to pay.
             vendas.realizarVenda({.caixaId = 1,
                                   .itens = {{produto, 2, 500}},
                                   .pagamentos = {{QStringLiteral("dinheiro"), 1500}},
                                   .solicitante = q});
         }},
        {"sale of R$ 0,00", Ato::vendaTotalZero, [] { return VendaService::pedidoTotalZero(0); },
         [&](const Solicitante &q) {
             // The total is zero, so no payment is given.
             vendas.realizarVenda({.caixaId = 1, .itens = {{brinde, 1, 0}}, .solicitante = q});
         }},
        {"top-up", Ato::sangria, [] { return CaixaService::pedidoReforco(2500); },
         [&](const Solicitante &q) { caixa.registrarReforco(1, 2500, {}, q); }},
        {"a product's price", Ato::precoOuEstoque, [&] { return pedidoPrecoOuEstoque(anel, remarcado.produto); },
         [&](const Solicitante &q) { salvarEdicaoProduto(anel.id, remarcado, q); }},
        {"a new product", Ato::precoOuEstoque, [&] { return pedidoCadastroProduto(tiara.produto); },
         [&](const Solicitante &q) { salvarNovoProduto(tiara, q); }},
        {"a new promotion", Ato::precoOuEstoque, [&] { return pedidoPromocao(std::nullopt, broche, promocaoBroche); },
         [&](const Solicitante &q) { salvarPromocao(std::nullopt, promocaoBroche, q); }},
        {"a promotion's terms", Ato::precoOuEstoque, [&] { return pedidoPromocao(promocaoBrinco, brinco, leveBrinco); },
         [&](const Solicitante &q) { salvarPromocao(promocaoBrinco, leveBrinco, q); }},
        {"deactivate a promotion in its form", Ato::excluirCadastro,
         [&] { return PromocaoService::pedidoDesativacao(promocaoBrinco); },
         [&](const Solicitante &q) { salvarPromocao(promocaoBrinco, brincoInativa, q); }},
        {"deactivate a product in its form", Ato::excluirCadastro,
         [] { return ProdutoService::pedidoInativacao(QStringLiteral("Pulseira")); },
         [&](const Solicitante &q) { salvarEdicaoProduto(pulseira.id, pulseiraInativa, q); }},
        {"the loyalty plan", Ato::planoFidelidade, [&] { return FidelidadeService::pedidoPlano(plano); },
         [&](const Solicitante &q) { FidelidadeService().saveConfig(plano, q); }},
        {"import", Ato::importarProdutos, [&] { return pedidoImportacao(planilha); },
         [&](const Solicitante &q) { importarProdutosEmEtapas(planilha, {}, q); }},
        {"deactivate a product", Ato::excluirCadastro,
         [] {
             // The request is written out by hand, which also pins the exact text that
             // ProdutoService must produce.
             return PedidoAto{Ato::excluirCadastro, QStringLiteral("Inativar o produto “Brinde”"), {}};
         },
         [&](const Solicitante &q) { ProdutoService().inativar(brinde.id, q); }},
        {"the store settings", Ato::configuracoesLoja, [] { return pedidoConfiguracoesLoja(); },
         [](const Solicitante &q) { liberarConfiguracoesLoja(q); }},
    };
    // The discount limit at 20 %: R$ 5,00 on R$ 20,00 is above it.
    RegrasPermissao regras = lerRegrasPermissao();
    regras.limiteDescontoPct = 20;
    // Asked before and after the save, to show that the switch is what takes this permission from
    // the operator.
    EXPECT_TRUE(podeAlterarConfiguracoesLoja(test::operador().usuario));
    for (const Caso &c : casos)
        regras.liberado[c.ato] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    EXPECT_FALSE(podeAlterarConfiguracoesLoja(test::operador().usuario));
    EXPECT_TRUE(podeAlterarConfiguracoesLoja(test::administrador().usuario));

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoAto pedido = c.pedido();
        // The request names the limit in force. The table's entry was written with 100, so it is
        // replaced by the one for 20 that the service will build.
        if (c.ato == Ato::descontoAcimaDoLimite)
            pedido = VendaService::pedidoDescontoAcimaDoLimite(500, 2000, 20);
        // Each act is tried three times: alone, with an authorisation for another request, and
        // with the right one. The first two attempts must change nothing, since the third repeats
        // the same act.
        const qint64 antes = registros(true);
        EXPECT_EQ(recusa([&] { c.fazer(test::operador(QStringLiteral("Caio"))); }), mensagemSemPermissao(pedido));
        // An authorisation for another request lets nothing through.
        PedidoAto outro = pedido;
        // One trailing space is enough to make it another request, because the description has to
        // match exactly.
        outro.descricao += QStringLiteral(" ");
        EXPECT_EQ(recusa([&] { c.fazer(autorizado(outro)); }), mensagemSemPermissao(pedido));
        // Dona's PIN was accepted for the other request, yet no grant is on record: a grant is
        // written when an act uses it, not when the PIN is typed.
        EXPECT_EQ(registros(true), antes);

        EXPECT_EQ(recusa([&] { c.fazer(autorizado(pedido)); }), QStringLiteral("(aceita)"));
        EXPECT_EQ(registros(true), antes + 1);
        // The newest row must name who asked, who allowed it and what was allowed.
        EXPECT_EQ(test::texto(QStringLiteral("SELECT operador || '/' || administrador || '/' || descricao FROM "
                                             "autorizacoes ORDER BY id DESC LIMIT 1")),
                  QStringLiteral("Caio/Dona/") + pedido.descricao);
    }
    EXPECT_EQ(test::numero(QStringLiteral("SELECT preco_venda FROM produtos WHERE id = ?"), {anel.id}), 990);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT ativo FROM produtos WHERE id = ?"), {pulseira.id}), 0);
    // Exactly one Tiara after three attempts shows that the two refusals stored nothing.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE nome = 'Tiara'")), 1);
    // The type comes from the case that changed the terms and the 0 from the one that unticked the
    // promotion, so both were saved, in that order.
    EXPECT_EQ(test::texto(QStringLiteral("SELECT tipo || ' ' || ativo FROM promocoes WHERE id = ?"), {promocaoBrinco}),
              QStringLiteral("leve_pague 0"));
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM promocoes WHERE produto_id = ?"), {broche.id}), 1);
    EXPECT_EQ(FidelidadeService().getConfig().premio_valor, 99);
    // An administrator alone.
    const qint64 vendaB = vender();
    // Cancelling is still switched off for operators; the administrator needs no authorisation
    // attached.
    EXPECT_EQ(recusa([&] { vendas.cancelarVenda(vendaB, QStringLiteral("cliente desistiu"), test::administrador()); }),
              QStringLiteral("(aceita)"));
}

TEST_F(PermissoesTest, TheRecordIsWrittenWithTheActOrNotAtAll)
{
    proibir(Ato::sangria);
    // The reversal of a top-up takes cash out: above the drawer's cash it is refused after
    // the permission check, so the authorisation's record goes with it.
    const qint64 reforco = caixa.registrarReforco(1, 3000, {}, test::administrador(QStringLiteral("Caio")));
    // The drawer goes from 10000 to 13000 with the top-up and down to 1000 here, too little to
    // give 3000 back.
    caixa.registrarSangria(1, 12000, {}, test::administrador());
    const PedidoAto pedido = CaixaService::pedidoEstorno(reforco, 3000);
    // The PIN is accepted and the permission check passes; the refusal comes from the drawer's
    // balance.
    EXPECT_EQ(recusa([&] { caixa.estornarMovimento(1, reforco, autorizado(pedido)); }),
              CaixaService::mensagemAcimaDoSaldo(3000, 1000));
    EXPECT_EQ(registros(true), 0);
    // The top-up and the withdrawal, with no trace of the reversal.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM movimentos_caixa")), 2);
}

TEST_F(PermissoesTest, AWrongPinIsARefusalRecordedAndCountedLikeAtTheSignIn)
{
    const PedidoAto pedido = CaixaService::pedidoSangria(500);
    EXPECT_FALSE(autorizarComPin(QStringLiteral("Dona"), QStringLiteral("0000"), pedido, QStringLiteral("Caio")));
    // An operator's own PIN authorises nothing.
    EXPECT_FALSE(autorizarComPin(QStringLiteral("Caio"), QStringLiteral("1111"), pedido, QStringLiteral("Caio")));
    // Both failures are recorded, the wrong PIN and the PIN of someone who may not authorise.
    EXPECT_EQ(registros(false), 2);
    // Starts at 1 because Dona already has one wrong PIN above; Caio's failure isn't hers. The
    // loop brings her to exactly TENTATIVAS_LIVRES.
    for (int i = 1; i < TENTATIVAS_LIVRES; ++i)
        recusa(
            [&] { autorizarComPin(QStringLiteral("Dona"), QStringLiteral("0000"), pedido, QStringLiteral("Caio")); });
    // The administrator now waits, at the sign-in too, even with the right PIN.
    EXPECT_TRUE(esperaParaTentar(QStringLiteral("Dona")).has_value());
    EXPECT_TRUE(recusa([&] {
                    autorizarComPin(QStringLiteral("Dona"), QStringLiteral("4321"), pedido, QStringLiteral("Caio"));
                }).startsWith(QStringLiteral("Muitas tentativas")));
    // Her wrong PINs, Caio's attempt and the one made while waiting: were TENTATIVAS_LIVRES 5,
    // that would be 5 + 1 + 1 = 7. An attempt refused for the wait is recorded as well.
    EXPECT_EQ(registros(false), TENTATIVAS_LIVRES + 2);
}

// A request the operator gave up on at the PIN panel: a refusal that names no administrator,
// told apart from a wrong PIN in the record and in its export.
TEST_F(PermissoesTest, AGivenUpRequestIsRecordedAsCancelled)
{
    const PedidoAto pedido = CaixaService::pedidoSangria(500);
    EXPECT_FALSE(autorizarComPin(QStringLiteral("Dona"), QStringLiteral("0000"), pedido, QStringLiteral("Caio")));
    registrarPedidoCancelado(pedido, QStringLiteral("Caio"));
    // A range wide enough to hold both records whatever the clock says.
    const std::vector<RegistroAutorizacao> registro =
        listarAutorizacoes(QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2999-12-31 23:59:59"));
    ASSERT_EQ(registro.size(), 2u);
    // The list runs from oldest to newest: the wrong PIN first, then the request given up.
    EXPECT_FALSE(registro[0].cancelada());
    EXPECT_TRUE(registro[1].cancelada());
    EXPECT_EQ(registro[1].descricao, pedido.descricao);
    EXPECT_EQ(registro[1].valor, 500);
    const TabelaCsv csv = exportacaoAutorizacoes(registro, QStringLiteral("hoje"), QStringLiteral("hoje")).tabela;
    ASSERT_EQ(csv.linhas.size(), 2u);
    // The outcome is the last column of the export.
    EXPECT_EQ(csv.linhas[0].back(), CsvCell(QStringLiteral("recusada")));
    EXPECT_EQ(csv.linhas[1].back(), CsvCell(QStringLiteral("cancelada")));
}

TEST_F(PermissoesTest, WithdrawalsAboveTheDrawerAndReversals)
{
    // The drawer holds R$ 100,00.
    EXPECT_EQ(recusa([&] { caixa.registrarSangria(1, 100001, {}, test::administrador()); }),
              QStringLiteral("A sangria (%1) é maior que o saldo em caixa (%2).")
                  .arg(formatMoeda(100001), formatMoeda(10000)));
    // Confirmed: an administrator's act, whatever the rules.
    const PedidoAto acima = CaixaService::pedidoSangriaAcimaDoSaldo(100001, 10000);
    // The last argument confirms a withdrawal above the balance. The operator is refused although
    // the default rules let him make ordinary withdrawals.
    EXPECT_EQ(recusa([&] { caixa.registrarSangria(1, 100001, {}, test::operador(), true); }),
              mensagemSemPermissao(acima));
    const qint64 sangria = caixa.registrarSangria(1, 100001, {}, autorizado(acima), true);
    // 10000 - 100001 = -90001: once confirmed and authorised, the drawer may go below zero.
    EXPECT_EQ(caixa.getResumoCaixa(1)->saldo_atual, -90001);

    // The typo is undone by its reversal: nothing deleted, the drawer as it was.
    caixa.estornarMovimento(1, sangria, test::administrador());
    // The reversal is a new movement of the opposite type for the same amount, so the balance
    // returns to 10000.
    EXPECT_EQ(caixa.getResumoCaixa(1)->saldo_atual, 10000);
    EXPECT_EQ(test::texto(QStringLiteral("SELECT tipo || ' ' || valor || ' ' || observacao FROM movimentos_caixa "
                                         "ORDER BY id DESC LIMIT 1")),
              QStringLiteral("reforco 100001 Estorno do movimento #%1").arg(sangria));
    // The reversal is the newest movement, so it has the highest id.
    const qint64 estorno = numero(QStringLiteral("SELECT MAX(id) FROM movimentos_caixa"));
    // A movement is reversed once, a reversal not at all, and an id that isn't among the open
    // shift's movements is refused.
    const std::pair<qint64, const char *> recusas[] = {
        {sangria, "O movimento #%1 já foi estornado."},
        {estorno, "Um estorno não pode ser estornado."},
        {999, "Só se estorna um movimento do turno aberto."},
    };
    for (const auto &[id, texto] : recusas)
        EXPECT_EQ(recusa([&] { caixa.estornarMovimento(1, id, test::administrador()); }),
                  QString::fromUtf8(texto).replace(QStringLiteral("%1"), QString::number(id)));
}

TEST_F(PermissoesTest, ASaleListsTheGatedActsItsRequesterMayNotDoAlone)
{
    RegrasPermissao regras = lerRegrasPermissao();
    regras.limiteDescontoPct = 10;
    regras.liberado[Ato::descontoAcimaDoLimite] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    // Two units make 2000, the line's 200 leaves 1800, and the sale-wide 1800 takes off the rest.
    VendaPreparada venda{.caixaId = 1, .itens = {{produto, 2, 200}}, .descontoManual = 1800};
    venda.solicitante = test::operador();
    // 10 % of the line is allowed; the sale-wide discount of the rest is not, and brings it to R$ 0,00
    // (allowed to an operator under the defaults).
    const std::vector<PedidoAto> pendentes = vendas.pedidosPendentes(venda);
    // 200 of 2000 is exactly the 10 % limit, which is still allowed; 1800 of 1800 is 100 %. That
    // leaves one pending request.
    ASSERT_EQ(pendentes.size(), 1u);
    EXPECT_EQ(pendentes[0], VendaService::pedidoDescontoAcimaDoLimite(1800, 1800, 10));
    venda.solicitante = test::administrador();
    // The same sale has nothing pending for an administrator: the list depends on who asks.
    EXPECT_TRUE(vendas.pedidosPendentes(venda).empty());
}

TEST_F(PermissoesTest, APromotionIsTheOwnersPriceAndOnlyTheTypedDiscountCountsAgainstTheLimit)
{
    RegrasPermissao regras = lerRegrasPermissao();
    regras.limiteDescontoPct = 10;
    regras.liberado[Ato::descontoAcimaDoLimite] = false;
    salvarRegrasPermissao(regras, test::administrador().usuario);
    // R$ 10,00 for R$ 7,00: 2 units, R$ 6,00 off by the promotion.
    PromocaoInput promocao;
    promocao.produto_id = produto.id;
    promocao.tipo = TipoPromocao::precoFixo;
    promocao.valor_cents = 700;
    PromocaoRepository().create(promocao);

    struct Caso {
        // This discount includes the promotion's 600, and what exceeds it counts as typed. The
        // base for the limit is the promoted price, 1400: a line discount of 740 has 140 typed,
        // exactly 10 %, while 800 has 200 typed, about 14 %, and needs an authorisation.
        Cents descontoDaLinha;
        Cents descontoDaVenda;
        std::optional<PedidoAto> pedido;
    };
    const Caso casos[] = {
        {600, 0, {}},                                                         // the promotion alone
        {740, 0, {}},                                                         // 10 % typed on R$ 14,00
        {800, 0, VendaService::pedidoDescontoAcimaDoLimite(200, 1400, 10)},   // 14 % typed on R$ 14,00
        {600, 140, {}},                                                       // 10 % of the sale
        {600, 200, VendaService::pedidoDescontoAcimaDoLimite(200, 1400, 10)}, // 14 % of the sale
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.descontoDaLinha);
        const VendaPreparada venda{.caixaId = 1,
                                   .itens = {{produto, 2, caso.descontoDaLinha}},
                                   .descontoManual = caso.descontoDaVenda,
                                   .solicitante = test::operador()};
        const std::vector<PedidoAto> pendentes = vendas.pedidosPendentes(venda);
        // Stops the test on a wrong count, so the index below can't read an empty list.
        ASSERT_EQ(pendentes.size(), caso.pedido ? 1u : 0u);
        if (caso.pedido) {
            EXPECT_EQ(pendentes[0], *caso.pedido);
        }
    }
    // The promoted sale is recorded for the operator with no authorisation.
    EXPECT_GT(vendas.realizarVenda({.caixaId = 1,
                                    .itens = {{produto, 2, 600}},
                                    .pagamentos = {{QStringLiteral("dinheiro"), 1400}},
                                    .solicitante = test::operador()}),
              0);
}

} // namespace
