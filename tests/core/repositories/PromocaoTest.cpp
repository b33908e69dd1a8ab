/*
 * Checks promotion pricing, the label text and the stored promotions. The first two tests touch no
 * database: promo() and precoDe() build values in memory and pass them to the calculation and
 * description functions. The repository tests run on a fixture with a temporary home and two
 * products, write through PromocaoRepository and read the result back as short id strings from
 * estado(). They name promotions by literal ids, so each test depends on numbering that starts at
 * 1 and on the order of its create calls.
 */
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/domain/PrecoPromocao.h"
#include "core/repositories/PromocaoRepository.h"

#include <gtest/gtest.h>

using namespace pdv;

namespace {

// The optional arguments are positional and their meaning depends on the kind: valor is the unit
// price for precoFixo, the package total for precoQtd and the amount off for segundaUnidade, while
// leve is also the package size for precoQtd. An argument left as {} stays unset, which is how the
// incomplete promotions are made.
Promocao promo(const QString &tipo, std::optional<Cents> valor = {}, std::optional<qint64> leve = {},
               std::optional<qint64> pague = {}, std::optional<qint64> pct = {}, bool ativo = true)
{
    Promocao p;
    p.tipo = tipo;
    p.ativo = ativo;
    p.valor_cents = valor;
    p.leve_qtd = leve;
    p.pague_qtd = pague;
    p.desconto_pct = pct;
    return p;
}

Produto precoDe(Cents p)
{
    Produto produto;
    produto.id = 1;
    produto.preco_venda = p;
    return produto;
}

} // namespace

TEST(CalcularDescontoPromocao, PricesEveryKind)
{
    using namespace TipoPromocao;
    struct Caso {
        const char *nome;
        Promocao promocao;
        Cents preco;
        qint64 quantidade;
        // Expected discount in cents over the whole quantity, not per unit: (1000 - 790) * 3 =
        // 630.
        Cents desconto;
    };
    // Only complete groups earn a discount. With leve 3 pague 2, 7 units hold two groups with one
    // free unit each, so 2 * 500 = 1000. The package of 3 for 1000 saves 1200 - 1000 = 200, twice
    // in 7 units. Half of 999 rounds to 500 per pair before multiplying, so 4 units give 1000 and
    // not 999. The discount stays between zero and the full price, and a product too large for
    // Cents stops at the maximum instead of wrapping.
    const Caso casos[] = {
        {"fixo 790", promo(precoFixo, 790), 1000, 3, 630},
        {"fixo acima do preço", promo(precoFixo, 1200), 1000, 3, 0},
        {"fixo sem valor", promo(precoFixo), 1000, 3, 0},
        {"leve 3 pague 2, 7 un", promo(levePague, {}, 3, 2), 500, 7, 1000},
        {"leve 3 pague 2, 2 un", promo(levePague, {}, 3, 2), 500, 2, 0},
        {"leve 3 pague 0", promo(levePague, {}, 3, 0), 500, 7, 3000},
        {"leve 3 pague 3", promo(levePague, {}, 3, 3), 500, 7, 0},
        {"leve 0", promo(levePague, {}, 0, 0), 500, 7, 0},
        {"pacote 3 por 1000", promo(precoQtd, 1000, 3), 400, 7, 400},
        {"pacote acima do cheio", promo(precoQtd, 1300, 3), 400, 7, 0},
        {"pacote sem tamanho", promo(precoQtd, 1000), 400, 7, 0},
        {"2a unidade 50%, 3 un", promo(segundaUnidade, {}, {}, {}, 50), 999, 3, 500},
        {"2a unidade 50%, 4 un", promo(segundaUnidade, {}, {}, {}, 50), 999, 4, 1000},
        {"2a unidade 300", promo(segundaUnidade, 300), 1000, 5, 600},
        {"2a unidade acima do preço", promo(segundaUnidade, 1500), 1000, 2, 1000},
        {"2a unidade sem par", promo(segundaUnidade, {}, {}, {}, 50), 1000, 1, 0},
        {"2a unidade 1% de 49", promo(segundaUnidade, {}, {}, {}, 1), 49, 2, 0},
        {"2a unidade 150%", promo(segundaUnidade, {}, {}, {}, 150), 1000, 2, 1000},
        {"inativa", promo(precoFixo, 790, {}, {}, {}, false), 1000, 3, 0},
        {"tipo desconhecido", promo(QStringLiteral("outro"), 1), 1000, 3, 0},
        {"quantidade 0", promo(precoFixo, 790), 1000, 0, 0},
        {"quantidade negativa", promo(levePague, {}, 3, 2), 500, -6, 0},
        {"preço enorme não transborda", promo(precoFixo, 0), std::numeric_limits<Cents>::max() / 2, 3,
         std::numeric_limits<Cents>::max()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(calcularDescontoPromocao(precoDe(c.preco), c.quantidade, c.promocao), c.desconto) << c.nome;
    // Having no promotion at all is valid input and gives no discount.
    EXPECT_EQ(calcularDescontoPromocao(precoDe(1000), 3, std::optional<Promocao>{}), 0);
}

TEST(DescreverPromocao, WritesLabels)
{
    using namespace TipoPromocao;
    const QString nbsp(QChar(0x00A0));
    // Lets the expected texts show the non-breaking space after R$ as a visible ~, since a plain
    // space there would not compare equal.
    const auto r = [&](const char *texto) { return QString::fromUtf8(texto).replace(u'~', nbsp); };
    EXPECT_EQ(descreverPromocao(promo(precoFixo, 790), 1000), r("De R$~10,00 por R$~7,90"));
    EXPECT_EQ(descreverPromocao(promo(precoFixo, 790)), r("Por R$~7,90"));
    // A missing value is written as zero in the label, although the pricing table gives the same
    // promotion no discount.
    EXPECT_EQ(descreverPromocao(promo(precoFixo)), r("Por R$~0,00"));
    EXPECT_EQ(descreverPromocao(promo(levePague, {}, 3, 2)), r("Leve 3 pague 2"));
    EXPECT_EQ(descreverPromocao(promo(precoQtd, 1000, 3)), r("Leve 3 por R$~10,00"));
    // When both percentage and amount are set, the label uses the percentage.
    EXPECT_EQ(descreverPromocao(promo(segundaUnidade, 300, {}, {}, 50)), r("2ª unid. -50%"));
    EXPECT_EQ(descreverPromocao(promo(segundaUnidade, 300)), r("2ª unid. -R$~3,00"));
    EXPECT_EQ(descreverPromocao(promo(QStringLiteral("outro"))), std::nullopt);
}

class PromocaoRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anel = test::criarProduto(QStringLiteral("Anel"), 1000, 10);
        brinco = test::criarProduto(QStringLiteral("Brinco"), 2000, 10);
    }

    PromocaoInput entrada(qint64 produtoId, bool ativo, Cents valor = 790) const
    {
        PromocaoInput p;
        p.produto_id = produtoId;
        p.tipo = TipoPromocao::precoFixo;
        p.ativo = ativo;
        p.valor_cents = valor;
        return p;
    }

    // Ids of the product's promotions, marked with * when active, in id order.
    QStringList estado(qint64 produtoId) const
    {
        QStringList linhas;
        for (const Promocao &p : repo.listComProduto()) {
            if (p.produto_id == produtoId)
                linhas.append(QString::number(p.id) + (p.ativo ? QStringLiteral("*") : QString()));
        }
        // The sort is textual, which matches id order only while ids have a single digit; "10"
        // would come before "2".
        linhas.sort();
        return linhas;
    }

    // Members are built in declaration order, so the temporary home exists before the repository
    // and is destroyed after it.
    test::TempHome home;
    PromocaoRepository repo;
    Produto anel;
    Produto brinco;
};

TEST_F(PromocaoRepositoryTest, KeepsOneActivePromotionPerProduct)
{
    repo.create(entrada(anel.id, true));  // 1
    repo.create(entrada(anel.id, true));  // 2 replaces 1
    EXPECT_EQ(estado(anel.id), (QStringList{QStringLiteral("1"), QStringLiteral("2*")}));

    repo.create(entrada(anel.id, false)); // 3, leaves 2 alone
    EXPECT_EQ(estado(anel.id), (QStringList{QStringLiteral("1"), QStringLiteral("2*"), QStringLiteral("3")}));

    // Reactivating an old promotion takes the active mark away from 2, just as creating an active
    // one does.
    repo.setAtivo(1, true);
    EXPECT_EQ(estado(anel.id), (QStringList{QStringLiteral("1*"), QStringLiteral("2"), QStringLiteral("3")}));
    repo.setAtivo(1, true); // already active: nothing else changes
    EXPECT_EQ(estado(anel.id), (QStringList{QStringLiteral("1*"), QStringLiteral("2"), QStringLiteral("3")}));

    repo.update(3, entrada(anel.id, true, 500));
    EXPECT_EQ(estado(anel.id), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3*")}));
    EXPECT_EQ(repo.getByProdutoId(anel.id)->valor_cents, 500);

    // The field list changes ativo alone. Row 3 still exists, but getByProdutoId answers only with
    // an active promotion, so it now finds none.
    repo.update(3, CamposAlterados{{QStringLiteral("ativo"), 0}});
    EXPECT_FALSE(repo.getByProdutoId(anel.id));

    // Activating by field list without produto_id finds the product itself.
    repo.update(2, CamposAlterados{{QStringLiteral("ativo"), 1}});
    EXPECT_EQ(repo.getByProdutoId(anel.id)->id, 2);

    // The limit of one is per product, so this promotion and number 2 are active together.
    repo.create(entrada(brinco.id, true));
    EXPECT_EQ(repo.listAtivas().size(), 2u);
    repo.remove(2);
    EXPECT_FALSE(repo.getById(2));
    EXPECT_EQ(repo.listAtivas().size(), 1u);
}

TEST_F(PromocaoRepositoryTest, FailedActivationKeepsTheFormerActivePromotion)
{
    repo.create(entrada(anel.id, true));
    // The batch clears the old promotion first and then fails on the kind's CHECK list.
    PromocaoInput invalida = entrada(anel.id, true);
    invalida.tipo = QStringLiteral("desconhecido");
    EXPECT_THROW(repo.create(invalida), BareError);
    // The star on 1 shows that clearing it was undone together with the failed insert, and that no
    // second row was left.
    EXPECT_EQ(estado(anel.id), QStringList{QStringLiteral("1*")});

    EXPECT_THROW(repo.update(1, CamposAlterados{{QStringLiteral("tipo; DROP TABLE promocoes"), 1}}), BareError);
    EXPECT_EQ(estado(anel.id), QStringList{QStringLiteral("1*")});
}

TEST_F(PromocaoRepositoryTest, ListsActiveFirstThenByProductName)
{
    // The creation order differs from the expected listing, so insertion order cannot pass the
    // test by accident.
    repo.create(entrada(brinco.id, false));
    repo.create(entrada(anel.id, false));
    repo.create(entrada(brinco.id, true));
    QStringList ordem;
    for (const Promocao &p : repo.listComProduto())
        ordem.append(*p.produto_nome + (p.ativo ? QStringLiteral("*") : QString()));
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("Brinco*"), QStringLiteral("Anel"), QStringLiteral("Brinco")}));
    // The price comes from the joined product, 2000 for Brinco, and not from the promotion's own
    // 790.
    EXPECT_EQ(repo.listComProduto().front().produto_preco_venda, 2000);
}
