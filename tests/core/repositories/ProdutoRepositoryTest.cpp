#include "ContadorSql.h"
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/ProdutoRepository.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::numero;

namespace {

ProdutoInput entrada(const QString &sku, const std::optional<QString> &codigo = std::nullopt, qint64 estoque = 1)
{
    ProdutoInput p;
    p.nome = QStringLiteral("Produto ") + sku;
    p.sku = sku;
    p.codigo_barras = codigo;
    p.categoria = QStringLiteral("Anel");
    p.preco_venda = 1000;
    p.custo = 400;
    p.estoque_atual = estoque;
    return p;
}

QStringList nomes(const std::vector<Produto> &produtos)
{
    QStringList lista;
    for (const Produto &p : produtos)
        lista.append(p.nome);
    return lista;
}

class ProdutoRepositoryTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::ContadorSql contador;
    ProdutoRepository repo;
};

} // namespace

TEST_F(ProdutoRepositoryTest, CreateManyInsertsInBatchesOf81AndCountsDuplicates)
{
    repo.create(entrada(QStringLiteral("X"), QStringLiteral("789")));
    std::vector<ProdutoInput> lote;
    for (int i = 0; i < 162; ++i)
        lote.push_back(entrada(QStringLiteral("S%1").arg(i)));
    lote.push_back(entrada(QStringLiteral("NOVO"), QStringLiteral("789"))); // barcode already stored

    contador.zerar();
    const ResultadoCreateMany r = repo.createMany(lote);
    EXPECT_EQ(r.inseridos, 162);
    EXPECT_EQ(r.ignorados, 1);
    const QStringList comandos = contador.comandos();
    ASSERT_EQ(comandos.size(), 3);
    EXPECT_EQ(comandos[0].count(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")), 81);
    EXPECT_EQ(comandos[1].count(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")), 81);
    EXPECT_EQ(comandos[2].count(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos")), 163);

    contador.zerar();
    EXPECT_EQ(repo.createMany({}).inseridos, 0);
    EXPECT_EQ(contador.total(), 0);
}

TEST_F(ProdutoRepositoryTest, SkusAndBulkUpdate)
{
    EXPECT_EQ(repo.getProximoSkuNumerico(), 1001);
    for (const char *sku : {"abc1", "ABC1", "", "0999", " 2000 ", "12A"})
        repo.create(entrada(QString::fromLatin1(sku), {}, 7));
    EXPECT_EQ(repo.getExistingSkus(), (QSet<QString>{QStringLiteral("ABC1"), QStringLiteral("0999"),
                                                     QStringLiteral(" 2000 "), QStringLiteral("12A")}));
    EXPECT_EQ(repo.getProximoSkuNumerico(), 2001);
    repo.create(entrada(QStringLiteral("99999999999999999999"))); // beyond any integer: skipped
    EXPECT_EQ(repo.getProximoSkuNumerico(), 2001);

    repo.create(entrada(QStringLiteral("Z"), QStringLiteral("111")));
    ProdutoInput novo = entrada(QStringLiteral("abc1"), {}, 99);
    novo.nome = QStringLiteral("Renomeado");
    ProdutoInput colide = entrada(QStringLiteral("12a"), QStringLiteral("111"));
    const ResultadoUpdateMany r = repo.updateManyBySku({novo, colide, entrada(QStringLiteral("NADA"))});
    EXPECT_EQ(r.atualizados, 1); // abc1 matched both abc1 and ABC1 in one statement
    EXPECT_EQ(r.falhas, 1);      // 12A cannot take the barcode of Z
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE nome = 'Renomeado' AND estoque_atual = 7")), 2);
}

TEST_F(ProdutoRepositoryTest, ReadsAndPartialUpdates)
{
    const Produto a = test::criarProduto(QStringLiteral("Anel"), 1000, 5, QStringLiteral("111"));
    const Produto b = test::criarProduto(QStringLiteral("brinco"), 1000, -2);
    const Produto c = test::criarProduto(QStringLiteral("Colar"), 1000, 6);
    const Produto d = test::criarProduto(QStringLiteral("Dado"), 1000, 0, QStringLiteral("222"));
    repo.inativar(d.id);

    EXPECT_EQ(repo.countEstoqueBaixo(), 2);
    EXPECT_EQ(repo.getByCodigoBarras(QStringLiteral("111"))->id, a.id);
    EXPECT_FALSE(repo.getByCodigoBarras(QStringLiteral("222")));
    EXPECT_EQ(nomes(repo.getAll()), (QStringList{QStringLiteral("Anel"), QStringLiteral("Colar"), QStringLiteral("Dado"),
                                                 QStringLiteral("brinco")}));
    EXPECT_EQ(nomes(repo.getAll(QStringLiteral("a"))), (QStringList{QStringLiteral("Anel"), QStringLiteral("Colar")}));
    EXPECT_EQ(nomes(repo.getAll(QStringLiteral("BRINCO"))), QStringList{QStringLiteral("brinco")});

    repo.updateEstoque(b.id, 5);
    EXPECT_EQ(repo.getById(b.id)->estoque_atual, 3);

    contador.zerar();
    repo.update(c.id, {{QStringLiteral("id"), 9}, {QStringLiteral("updated_at"), QStringLiteral("x")}});
    EXPECT_EQ(contador.total(), 0);
    repo.update(c.id, {{QStringLiteral("nome"), QStringLiteral("Colar longo")},
                       {QStringLiteral("codigo_barras"), SqlValue()},
                       {QStringLiteral("ativo"), 0}});
    const Produto lido = *repo.getById(c.id);
    EXPECT_EQ(lido.nome, QStringLiteral("Colar longo"));
    EXPECT_FALSE(lido.ativo);
    EXPECT_THROW(repo.update(c.id, {{QStringLiteral("nome = 'x', sku"), QStringLiteral("y")}}), BareError);
    EXPECT_EQ(repo.getById(c.id)->nome, QStringLiteral("Colar longo"));
}

TEST_F(ProdutoRepositoryTest, CategoriesReactivateAndRenameInCascade)
{
    CategoriaRepository categorias;
    const Categoria anel = categorias.create(QStringLiteral("  Anel "));
    EXPECT_EQ(anel.nome, QStringLiteral("Anel"));
    repo.create(entrada(QStringLiteral("A1")));
    categorias.inativar(anel.id);
    EXPECT_TRUE(categorias.listAtivas().empty());
    const Categoria denovo = categorias.create(QStringLiteral("Anel"));
    EXPECT_EQ(denovo.id, anel.id);
    EXPECT_TRUE(denovo.ativo);

    const Categoria velha = categorias.create(QStringLiteral("Brincos"));
    categorias.inativar(velha.id);
    EXPECT_THROW(categorias.rename(anel.id, QStringLiteral("Brincos")), BareError); // taken by an inactive one
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE categoria = 'Anel'")), 1);

    categorias.rename(anel.id, QStringLiteral("Anéis"));
    EXPECT_EQ(categorias.listAtivas().front().nome, QStringLiteral("Anéis"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE categoria = ?"), {QStringLiteral("Anéis")}), 1);
}

TEST_F(ProdutoRepositoryTest, CustomersSearchSaveAndDelete)
{
    ClienteRepository clientes;
    const qint64 ana = clientes.create({QStringLiteral("Ana Paula"), QStringLiteral("11 99999-0000"), {}, {}});
    clientes.create({QStringLiteral("Mariana"), QString(), {}, {}});
    clientes.create({QStringLiteral("Zeca"), QString(), QStringLiteral("zeca@ana.com"), {}});
    clientes.create({QStringLiteral("Bruno"), QString(), {}, {}});
    const auto busca = [&](const char *texto) {
        QStringList lista;
        for (const Cliente &c : clientes.getAll(QString::fromUtf8(texto)))
            lista.append(c.nome);
        return lista;
    };
    EXPECT_EQ(busca("ana"), (QStringList{QStringLiteral("Ana Paula"), QStringLiteral("Mariana"), QStringLiteral("Zeca")}));
    EXPECT_EQ(busca("99"), QStringList{QStringLiteral("Ana Paula")});
    EXPECT_EQ(busca("").size(), 4);

    clientes.update(ana, {QStringLiteral("Ana P."), QString(), QString(), QStringLiteral("VIP")});
    const Cliente editada = *clientes.getById(ana);
    EXPECT_EQ(editada.nome, QStringLiteral("Ana P."));
    EXPECT_EQ(editada.telefone, QString());
    EXPECT_FALSE(editada.email);
    EXPECT_EQ(editada.observacoes, QStringLiteral("VIP"));

    test::sql(QStringLiteral("INSERT INTO aberturas_caixa (caixa_id, valor_abertura) VALUES (1, 0)"));
    test::sql(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final) "
                             "VALUES (1, 1, ?, 0, 0)"),
              {ana});
    EXPECT_THROW(clientes.remove(ana), BareError);
    EXPECT_TRUE(clientes.getById(ana));
    const qint64 bruno = clientes.getAll(QStringLiteral("Bruno")).front().id;
    clientes.remove(bruno);
    EXPECT_FALSE(clientes.getById(bruno));
}
