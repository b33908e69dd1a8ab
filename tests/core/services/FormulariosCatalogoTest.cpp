// The product and promotion forms' rules: what the fields read as, the sentences in their
// order, the automatic SKU, and the "Como fica" preview.
#include "ContadorSql.h"
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "Recusa.h"
#include "Solicitantes.h"
#include "TempHome.h"

#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/services/FormularioProduto.h"
#include "core/services/FormularioPromocao.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::recusa;

namespace {

// Baseline that lerFormularioProduto accepts. Each test changes one or two fields of it, so a
// refusal can be traced to that change. The SKU is left blank on purpose, which makes the read
// report skuAutomatico.
CamposProduto camposValidos()
{
    CamposProduto c;
    c.nome = QStringLiteral(" Brinco argola ");
    c.preco_venda = QStringLiteral("49,90");
    c.custo = QStringLiteral("18");
    c.estoque = QStringLiteral("0");
    return c;
}

// Product held in memory only, with the price in cents (1000 is R$ 10,00). The cost keeps the
// type's default, so a test that depends on the cost has to set it.
Produto produtoDe(Cents preco)
{
    Produto p;
    p.id = 7;
    p.nome = QStringLiteral("Anel");
    p.preco_venda = preco;
    return p;
}

} // namespace

// The first half runs a table of refusals, the second checks how accepted texts are normalised.
// Fields are checked in the order name, sale price, cost, stock, and only the first bad one is
// reported.
TEST(FormularioProduto, ReadsTheFieldsAndRefusesInTheFormsOrder)
{
    // One row of the table: mudar edits a copy of the valid fields, esperado is the exact
    // sentence, and nome only labels a failure.
    struct Caso {
        const char *nome;
        std::function<void(CamposProduto &)> mudar;
        QString esperado;
    };
    const QString nomeVazio = QStringLiteral("Preencha o nome do produto.");
    const QString preco = QStringLiteral("Preço de venda inválido.");
    const QString custo = QStringLiteral("Custo inválido.");
    const QString estoque = QStringLiteral("Estoque deve ser um número inteiro ≥ 0.");
    // What recusa gives back when the call refuses nothing, so accepted and refused cases share
    // one comparison.
    const QString aceita = QStringLiteral("(aceita)");
    // The price "12,9O" ends in the letter O, not a zero. A price of zero is accepted while a
    // negative one is refused. Stock takes whole numbers only, and the twenty-digit text exceeds
    // what 64 bits can hold, so it must be refused and not wrapped round.
    const std::vector<Caso> casos = {
        {"válido", [](CamposProduto &) {}, aceita},
        {"preço zero", [](CamposProduto &c) { c.preco_venda = QStringLiteral("0"); }, aceita},
        {"nome só espaços, preço ruim",
         [](CamposProduto &c) {
             // Two faults at once: the name's sentence must win over the price's. A name of spaces
             // counts as empty, so trimming comes before the check.
             c.nome = QStringLiteral("  ");
             c.preco_venda = QString();
         },
         nomeVazio},
        {"preço com letra", [](CamposProduto &c) { c.preco_venda = QStringLiteral("12,9O"); }, preco},
        {"preço negativo", [](CamposProduto &c) { c.preco_venda = QStringLiteral("-5"); }, preco},
        {"custo vazio e estoque ruim",
         [](CamposProduto &c) {
             // An empty cost is refused, not read as zero, and it is reported before the bad
             // stock.
             c.custo = QString();
             c.estoque = QStringLiteral("x");
         },
         custo},
        {"estoque agrupado", [](CamposProduto &c) { c.estoque = QStringLiteral("1.234,56"); }, estoque},
        {"estoque fracionado", [](CamposProduto &c) { c.estoque = QStringLiteral("2.5"); }, estoque},
        {"estoque negativo", [](CamposProduto &c) { c.estoque = QStringLiteral("-1"); }, estoque},
        {"estoque vazio", [](CamposProduto &c) { c.estoque = QString(); }, estoque},
        {"estoque grande demais", [](CamposProduto &c) { c.estoque = QStringLiteral("99999999999999999999"); },
         estoque},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh copy per case, so one case's change cannot leak into the next.
        CamposProduto c = camposValidos();
        caso.mudar(c);
        EXPECT_EQ(recusa([&] { lerFormularioProduto(c); }), caso.esperado);
    }

    CamposProduto c = camposValidos();
    // The SKU is trimmed and put in capitals: " ab-1 " is read as "AB-1".
    c.sku = QStringLiteral(" ab-1 ");
    // Optional texts holding only spaces must become nullopt, not an empty string.
    c.codigo_barras = QStringLiteral("  ");
    c.descricao = QStringLiteral("  ");
    c.cor = QStringLiteral(" Dourado ");
    c.estoque = QStringLiteral(" 12 ");
    // Prices as a spreadsheet of the import holds them.
    c.preco_venda = QStringLiteral("R$ 1.299,00");
    // A single decimal digit means tenths: "1299,5" is 129950 cents, not 129905. The price above
    // loses its currency sign and thousands dot and gives 129900.
    c.custo = QStringLiteral("1299,5");
    const ProdutoDoFormulario lido = lerFormularioProduto(c);
    EXPECT_EQ(lido.produto.nome, QStringLiteral("Brinco argola"));
    EXPECT_EQ(lido.produto.sku, QStringLiteral("AB-1"));
    EXPECT_FALSE(lido.skuAutomatico);
    EXPECT_EQ(lido.produto.preco_venda, 129900);
    EXPECT_EQ(lido.produto.custo, 129950);
    EXPECT_EQ(lido.produto.estoque_atual, 12);
    EXPECT_EQ(lido.produto.codigo_barras, std::nullopt);
    EXPECT_EQ(lido.produto.descricao, std::nullopt);
    EXPECT_EQ(lido.produto.cor, QStringLiteral("Dourado"));
    // A blank SKU switches the automatic one on; the typed SKU above left it off.
    EXPECT_TRUE(lerFormularioProduto(camposValidos()).skuAutomatico);
}

TEST(FormularioProduto, NewProductTakesTheNextSkuAndATypedClashIsNotRetried)
{
    test::TempHome home;
    // Records the SQL commands that run. Counting the INSERTs among them shows how many times a
    // save was attempted, which the refusal sentence alone cannot tell.
    test::ContadorSql contador;
    const ProdutoRepository repo;
    const qint64 id = salvarNovoProduto(lerFormularioProduto(camposValidos()), repo, test::administrador());
    // In an empty catalogue the automatic numbering starts at 1001. The next case relies on this
    // value for its clash.
    EXPECT_EQ(repo.getById(id)->sku, QStringLiteral("1001"));

    // Drops the commands of the save above, so the count below covers only the attempt under test.
    contador.zerar();
    CamposProduto typed = camposValidos();
    typed.sku = QStringLiteral("1001");
    EXPECT_EQ(recusa([&] { salvarNovoProduto(lerFormularioProduto(typed), repo, test::administrador()); }),
              QStringLiteral("SKU ou código de barras já cadastrado."));
    // One INSERT: a SKU the person typed is neither replaced nor tried again.
    EXPECT_EQ(contador.comandos().filter(QStringLiteral("INSERT INTO produtos")).size(), 1);

    // An automatic SKU that clashes (here on the barcode) is tried once more, then refused.
    test::criarProduto(QStringLiteral("Outro"), 100, 1, QStringLiteral("789"));
    // Reset after criarProduto, so that storing "Outro" is not counted.
    contador.zerar();
    CamposProduto comCodigo = camposValidos();
    // The barcode already belongs to "Outro", so a new automatic SKU cannot cure the clash and the
    // second attempt fails as well.
    comCodigo.codigo_barras = QStringLiteral("789");
    EXPECT_EQ(recusa([&] { salvarNovoProduto(lerFormularioProduto(comCodigo), repo, test::administrador()); }),
              QStringLiteral("SKU ou código de barras já cadastrado."));
    // Exactly two INSERTs: the retry happens, and it stops after one.
    EXPECT_EQ(contador.comandos().filter(QStringLiteral("INSERT INTO produtos")).size(), 2);
}

TEST(FormularioProduto, EditWritesEveryFieldClearsEmptiedTextsAndRefusesAGoneProduct)
{
    test::TempHome home;
    const ProdutoRepository repo;
    CamposProduto c = camposValidos();
    c.sku = QStringLiteral("A1");
    c.descricao = QStringLiteral("Banhado");
    const qint64 id = salvarNovoProduto(lerFormularioProduto(c), repo, test::administrador());
    // Stored with an automatic SKU, which the clash further down borrows.
    const qint64 outro = salvarNovoProduto(lerFormularioProduto(camposValidos()), repo, test::administrador());

    // The stored product goes back to form texts, as an edit opens it: 4990 cents must show as
    // "49,90", which the reader accepts again.
    CamposProduto edicao = camposDoProduto(*repo.getById(id));
    EXPECT_EQ(edicao.preco_venda, QStringLiteral("49,90"));
    // An emptied text has to overwrite "Banhado" with null. Skipping empty fields on update would
    // leave the old description in place.
    edicao.descricao.clear();
    edicao.estoque = QStringLiteral("3");
    salvarEdicaoProduto(id, lerFormularioProduto(edicao), repo, test::administrador());
    // Read back from the database, so the checks see what was written and not what was sent.
    const Produto salvo = *repo.getById(id);
    EXPECT_EQ(salvo.descricao, std::nullopt);
    EXPECT_EQ(salvo.estoque_atual, 3);

    // An edit clashing with another product has its own sentence, ending in "em outro produto",
    // unlike the one for a new product.
    edicao.sku = repo.getById(outro)->sku;
    EXPECT_EQ(recusa([&] { salvarEdicaoProduto(id, lerFormularioProduto(edicao), repo, test::administrador()); }),
              QStringLiteral("SKU ou código de barras já cadastrado em outro produto."));
    // Only two products exist and neither has id 999. The edit must report this, since an UPDATE
    // that matches no row is not an SQL error.
    EXPECT_EQ(
        recusa([&] { salvarEdicaoProduto(999, lerFormularioProduto(camposValidos()), repo, test::administrador()); }),
        QStringLiteral("Produto não encontrado."));
}

TEST(FormularioPromocao, StartsWithTheDefaultsAndOpensAStoredSecondUnitValueInValueMode)
{
    // Without a stored promotion the form opens on the defaults for a new one.
    const CamposPromocao novo = camposDaPromocao(std::nullopt);
    EXPECT_EQ(novo.tipo, TipoPromocao::precoFixo);
    EXPECT_TRUE(novo.ativo);
    EXPECT_EQ(novo.leve, QStringLiteral("3"));
    EXPECT_EQ(novo.pague, QStringLiteral("2"));
    EXPECT_TRUE(novo.segundaPercentual);
    EXPECT_EQ(novo.percentual, QStringLiteral("50"));

    // Only valor_cents is set and no percentage, so the form must open the second unit in value
    // mode.
    Promocao segunda;
    segunda.tipo = TipoPromocao::segundaUnidade;
    segunda.valor_cents = 300;
    const CamposPromocao c = camposDaPromocao(segunda);
    EXPECT_FALSE(c.segundaPercentual);
    EXPECT_EQ(c.valorSegunda, QStringLiteral("3,00"));
    // Other kinds keep their amount in valor_cents too, so it must fill the field of the
    // promotion's own kind and leave the fixed price empty.
    EXPECT_EQ(c.precoFixo, QString());
}

TEST(FormularioPromocao, RefusesAndAsksAsTheFormSays)
{
    // Two outcomes per case: recusa is a refusal that blocks saving, while pergunta is a question
    // returned with an accepted form, for the person to confirm.
    struct Caso {
        const char *nome;
        std::function<void(CamposPromocao &)> mudar;
        QString recusa;
        std::optional<QString> pergunta;
    };
    const QString aceita = QStringLiteral("(aceita)");
    using namespace TipoPromocao;
    // Every case runs against a price of R$ 10,00 and starts from the default fields: fixed price,
    // leve 3, pague 2, second unit at 50 %. The sentences hold a no-break space after "R$", and an
    // ordinary space there would fail the comparison.
    const std::vector<Caso> casos = {
        {"fixo vazio",
         [](CamposPromocao &c) { c.tipo = precoFixo; },
         QStringLiteral("Informe o preço promocional (maior que zero)."),
         {}},
        {"fixo 7,90", [](CamposPromocao &c) { c.precoFixo = QStringLiteral("7,90"); }, aceita, {}},
        {"fixo acima", [](CamposPromocao &c) { c.precoFixo = QStringLiteral("12,00"); }, aceita,
         QStringLiteral("O preço promocional (R$\u00A012,00) é maior ou igual ao preço atual (R$\u00A010,00), então "
                        "não vai gerar desconto. Salvar mesmo assim?")},
        {"leve 3 pague 3",
         [](CamposPromocao &c) {
             c.tipo = levePague;
             // Equal to the default leve of 3, so nothing would be free: pague must be strictly
             // smaller.
             c.pague = QStringLiteral("3");
         },
         QStringLiteral("O \"Pague\" deve ser inteiro, no mínimo 1 e menor que o \"Leve\"."),
         {}},
        {"leve 1",
         [](CamposPromocao &c) {
             c.tipo = levePague;
             // The default pague of 2 is now too large as well, yet the sentence is about "Leve":
             // that field is checked first.
             c.leve = QStringLiteral("1");
         },
         QStringLiteral("O \"Leve\" deve ser um número inteiro de pelo menos 2."),
         {}},
        {"leve 2 pague 1",
         [](CamposPromocao &c) {
             c.tipo = levePague;
             // The smallest pair the rules allow.
             c.leve = QStringLiteral("2");
             c.pague = QStringLiteral("1");
         },
         aceita,
         {}},
        {"pacote 2,5",
         [](CamposPromocao &c) {
             c.tipo = precoQtd;
             // The package price is empty too, so this also fixes that the quantity is checked
             // before the price.
             c.leve = QStringLiteral("2.5");
         },
         QStringLiteral("A quantidade do pacote deve ser um inteiro de pelo menos 2."),
         {}},
        {"pacote sem preço",
         [](CamposPromocao &c) { c.tipo = precoQtd; },
         QStringLiteral("Informe o preço do pacote (maior que zero)."),
         {}},
        {"pacote 3 por 30",
         [](CamposPromocao &c) {
             c.tipo = precoQtd;
             // Three units at R$ 10,00 cost R$ 30,00 already. An equal package price gives no
             // discount, so it is asked about, not refused.
             c.precoPacote = QStringLiteral("30");
         },
         aceita,
         QStringLiteral("O preço do pacote (R$\u00A030,00) não fica abaixo de 3× o preço atual (R$\u00A030,00), então "
                        "não vai gerar desconto. Salvar mesmo assim?")},
        {"2ª 101%",
         [](CamposPromocao &c) {
             c.tipo = segundaUnidade;
             c.percentual = QStringLiteral("101");
         },
         QStringLiteral("O percentual da 2ª unidade deve ser um inteiro entre 1 e 100."),
         {}},
        {"2ª valor vazio",
         [](CamposPromocao &c) {
             c.tipo = segundaUnidade;
             // In value mode the default 50 in the percentage field does not count, and the empty
             // value is refused.
             c.segundaPercentual = false;
         },
         QStringLiteral("Informe o valor de desconto da 2ª unidade (maior que zero)."),
         {}},
        {"2ª valor 10",
         [](CamposPromocao &c) {
             c.tipo = segundaUnidade;
             c.segundaPercentual = false;
             // A discount equal to the unit price makes the second unit free. It is allowed, but
             // only after a question.
             c.valorSegunda = QStringLiteral("10");
         },
         aceita,
         QStringLiteral("O desconto da 2ª unidade (R$\u00A010,00) é maior ou igual ao preço atual (R$\u00A010,00); a "
                        "2ª unidade sairá de graça. Salvar assim?")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        CamposPromocao c;
        caso.mudar(c);
        EXPECT_EQ(recusa([&] { lerFormularioPromocao(produtoDe(1000), c); }), caso.recusa);
        // A refused form throws and has no confirmacao to compare, so the second read is made only
        // for accepted cases.
        if (caso.recusa == aceita) {
            EXPECT_EQ(lerFormularioPromocao(produtoDe(1000), c).confirmacao, caso.pergunta);
        }
    }

    // Only the kind's own fields are stored.
    CamposPromocao pacote;
    // The package is the chosen kind, so its 1000 cents are stored and the 7 typed as fixed price
    // is ignored. The default pague and percentage are dropped too. At 400 a unit, three cost
    // 1200, so the package does give a discount.
    pacote.tipo = TipoPromocao::precoQtd;
    pacote.precoPacote = QStringLiteral("10");
    pacote.precoFixo = QStringLiteral("7");
    const PromocaoInput r = lerFormularioPromocao(produtoDe(400), pacote).promocao;
    EXPECT_EQ(r.valor_cents, 1000);
    EXPECT_EQ(r.leve_qtd, 3);
    EXPECT_EQ(r.pague_qtd, std::nullopt);
    EXPECT_EQ(r.desconto_pct, std::nullopt);
}

// A promotion that sells below the product's cost is asked about, as the product form asks
// about a price below cost; the units the promotion sells together are compared together.
TEST(FormularioPromocao, AsksBeforeSellingBelowCost)
{
    struct Caso {
        const char *nome;
        std::function<void(CamposPromocao &)> mudar;
        std::optional<QString> pergunta;
    };
    using namespace TipoPromocao;
    // Lets the sentences below be typed with an ordinary space after "R$", swapping in the
    // no-break space the form's text uses.
    const auto abaixo = [](const char *texto) {
        return QString::fromUtf8(texto).replace(QStringLiteral("R$ "), QStringLiteral("R$\u00A0"));
    };
    // With a price of 1000 and a cost of 800, only a total strictly below cost is asked about.
    // Leve 3 pague 2 takes 2000 against 2400. The second unit at 50 % takes 1000 + 500 = 1500
    // against 1600.
    const std::vector<Caso> casos = {
        {"fixo 7,90", [](CamposPromocao &c) { c.precoFixo = QStringLiteral("7,90"); },
         abaixo("O preço promocional (R$ 7,90) é menor que o custo (R$ 8,00). Salvar mesmo assim?")},
        {"fixo no custo", [](CamposPromocao &c) { c.precoFixo = QStringLiteral("8,00"); }, std::nullopt},
        {"leve 3 pague 2", [](CamposPromocao &c) { c.tipo = levePague; },
         abaixo(
             "Com a promoção, 3 unidades saem por R$ 20,00, menos que o custo delas (R$ 24,00). Salvar mesmo assim?")},
        {"leve 5 pague 4",
         [](CamposPromocao &c) {
             c.tipo = levePague;
             // The limit case: four units paid bring in 4000 and five units cost 4000. Equal is
             // not below, so there is no question.
             c.leve = QStringLiteral("5");
             c.pague = QStringLiteral("4");
         },
         std::nullopt},
        {"pacote 2 por 15,99",
         [](CamposPromocao &c) {
             c.tipo = precoQtd;
             c.leve = QStringLiteral("2");
             // One cent under the cost of two units, 1599 against 1600, is enough to ask.
             c.precoPacote = QStringLiteral("15,99");
         },
         abaixo(
             "Com a promoção, 2 unidades saem por R$ 15,99, menos que o custo delas (R$ 16,00). Salvar mesmo assim?")},
        {"2ª unidade a 50 %", [](CamposPromocao &c) { c.tipo = segundaUnidade; },
         abaixo(
             "Com a promoção, 2 unidades saem por R$ 15,00, menos que o custo delas (R$ 16,00). Salvar mesmo assim?")},
    };
    Produto anel = produtoDe(1000);
    anel.custo = 800;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        CamposPromocao c;
        caso.mudar(c);
        EXPECT_EQ(lerFormularioPromocao(anel, c).confirmacao, caso.pergunta);
    }
}

TEST(FormularioPromocao, PreviewPricesTheLineAsTheCartDoes)
{
    CamposPromocao leve;
    leve.tipo = TipoPromocao::levePague;
    // The default leve 3, pague 2 is priced on one full group: three units gross 3000, two are
    // paid, and 1000 comes off.
    const auto previa = calcularPreviaPromocao(produtoDe(1000), leve);
    // The lines below dereference the preview, so the test must stop here if there is none.
    ASSERT_TRUE(previa);
    EXPECT_EQ(previa->quantidade, 3);
    EXPECT_EQ(previa->bruto, 3000);
    EXPECT_EQ(previa->total, 2000);
    EXPECT_EQ(previa->desconto, 1000);

    CamposPromocao segunda;
    segunda.tipo = TipoPromocao::segundaUnidade;
    const auto pct = calcularPreviaPromocao(produtoDe(999), segunda);
    ASSERT_TRUE(pct);
    // Half of 999 is 499.5 cents, and the discount is rounded up to 500.
    EXPECT_EQ(pct->desconto, 500);

    // Fields that do not yet make a valid promotion give no preview. It must not throw, as the
    // person may still be typing.
    leve.pague = QStringLiteral("3");
    EXPECT_FALSE(calcularPreviaPromocao(produtoDe(1000), leve));
    EXPECT_FALSE(calcularPreviaPromocao(produtoDe(1000), CamposPromocao{})); // no fixed price typed yet
}

TEST(FormularioPromocao, EditingADeletedPromotionIsRefused)
{
    test::TempHome home;
    const Produto anel = test::criarProduto(QStringLiteral("Anel"), 1000, 3);
    CamposPromocao c;
    c.precoFixo = QStringLiteral("7,90");
    const PromocaoInput r = lerFormularioPromocao(anel, c).promocao;
    salvarPromocao(std::nullopt, r, test::administrador());
    const PromocaoRepository repo;
    // The home is fresh, so the only active promotion is the one just saved.
    const qint64 id = repo.listAtivas().at(0).id;
    repo.remove(id);
    // The same input was accepted without an id. With the id of a removed promotion it must be
    // refused, not quietly stored as a new one.
    EXPECT_EQ(recusa([&] { salvarPromocao(id, r, test::administrador()); }),
              QStringLiteral("Promoção não encontrada."));
}
