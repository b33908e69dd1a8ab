/*
 * Tests the storage of products, categories and customers against a temporary database: batch
 * insertion, updates by SKU, partial updates, soft deletion and search. Rows are written through
 * the repositories, and then either read back or checked with SQL of the test's own. A statement
 * counter shows how the work was done where the result alone can't, such as the size of a batch or
 * whether the search used its index. The last two tests change products in several ways and check
 * that the search index follows the table.
 */
#include "ContadorSql.h"
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/Registros.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::numero;

namespace {

// A complete product that differs from the others by its SKU, which also goes into the name. The
// barcode is absent unless given, so many of these can be stored without colliding.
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

// Keeps the order of the rows, so comparing with a list of names checks the sorting too.
QStringList nomes(const std::vector<Produto> &produtos)
{
    QStringList lista;
    for (const Produto &p : produtos)
        lista.append(p.nome);
    return lista;
}

// There is no setup step: each test starts with no products and creates the ones it needs.
class ProdutoRepositoryTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::ContadorSql contador;
    ProdutoRepository repo;
};

} // namespace

// The batch is 162 new products, exactly two statements of 81 rows, plus one more that spills into
// a third and is also the duplicate. With 11 values a row, a full statement binds 891.
TEST_F(ProdutoRepositoryTest, CreateManyInsertsInBatchesOf81AndCountsDuplicates)
{
    repo.create(entrada(QStringLiteral("X"), QStringLiteral("789")));
    std::vector<ProdutoInput> lote;
    for (int i = 0; i < 162; ++i)
        lote.push_back(entrada(QStringLiteral("S%1").arg(i)));
    lote.push_back(entrada(QStringLiteral("NOVO"), QStringLiteral("789"))); // barcode already stored

    contador.zerar();
    // The duplicate is skipped and counted without failing the batch.
    const ResultadoCreateMany r = repo.createMany(lote);
    EXPECT_EQ(r.inseridos, 162);
    EXPECT_EQ(r.ignorados, 1);
    // Each group of 11 placeholders is one row, so counting the groups gives the rows of each
    // statement: 81, 81 and 1.
    const QStringList comandos = contador.comandos();
    ASSERT_EQ(comandos.size(), 3);
    EXPECT_EQ(comandos[0].count(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")), 81);
    EXPECT_EQ(comandos[1].count(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")), 81);
    EXPECT_EQ(comandos[2].count(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")), 1);
    // The 162 inserted and the one created at the start.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos")), 163);

    // An empty list must not reach the database at all.
    contador.zerar();
    EXPECT_EQ(repo.createMany({}).inseridos, 0);
    EXPECT_EQ(contador.total(), 0);
}

TEST_F(ProdutoRepositoryTest, SkusAndBulkUpdate)
{
    // Numbering starts at 1001 when no numeric SKU is stored.
    EXPECT_EQ(repo.getProximoSkuNumerico(), 1001);
    for (const char *sku : {"abc1", "ABC1", "", "0999", " 2000 ", "12A"})
        repo.create(entrada(QString::fromLatin1(sku), {}, 7));
    // The set is in upper case, so abc1 and ABC1 become one entry, and the empty SKU is left out.
    // Spaces are kept.
    EXPECT_EQ(repo.getExistingSkus(), (QSet<QString>{QStringLiteral("ABC1"), QStringLiteral("0999"),
                                                     QStringLiteral(" 2000 "), QStringLiteral("12A")}));
    // The next number is one above the largest: 0999 counts as 999, " 2000 " as 2000 in spite of
    // its spaces, and 12A is not a number, so the answer is 2001.
    EXPECT_EQ(repo.getProximoSkuNumerico(), 2001);
    repo.create(entrada(QStringLiteral("99999999999999999999"))); // beyond any integer: skipped
    EXPECT_EQ(repo.getProximoSkuNumerico(), 2001);

    repo.create(entrada(QStringLiteral("Z"), QStringLiteral("111")));
    // The SKU is matched without regard to case. The stock of 99 is there to be ignored: an update
    // by SKU leaves the stored stock alone, as the final count of rows still at 7 shows.
    ProdutoInput novo = entrada(QStringLiteral("abc1"), {}, 99);
    novo.nome = QStringLiteral("Renomeado");
    ProdutoInput colide = entrada(QStringLiteral("12a"), QStringLiteral("111"));
    // The counts are of entries, not of rows. One failing entry doesn't undo the others, and NADA,
    // which matches no product, appears in neither count.
    const ResultadoUpdateMany r = repo.updateManyBySku({novo, colide, entrada(QStringLiteral("NADA"))});
    EXPECT_EQ(r.atualizados, 1); // abc1 matched both abc1 and ABC1 in one statement
    EXPECT_EQ(r.falhas, 1);      // 12A cannot take the barcode of Z
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE nome = 'Renomeado' AND estoque_atual = 7")), 2);
}

TEST_F(ProdutoRepositoryTest, ReadsAndPartialUpdates)
{
    // The stocks stand around the low-stock limit: 5 and -2 count as low, 6 does not, and the 0
    // belongs to a product that is made inactive.
    const Produto a = test::criarProduto(QStringLiteral("Anel"), 1000, 5, QStringLiteral("111"));
    const Produto b = test::criarProduto(QStringLiteral("brinco"), 1000, -2);
    const Produto c = test::criarProduto(QStringLiteral("Colar"), 1000, 6);
    const Produto d = test::criarProduto(QStringLiteral("Dado"), 1000, 0, QStringLiteral("222"));
    repo.inativar(d.id);

    EXPECT_EQ(repo.countEstoqueBaixo(), 2);
    EXPECT_EQ(repo.getByCodigoBarras(QStringLiteral("111"))->id, a.id);
    // An inactive product is not found by its barcode, though the row still has it.
    EXPECT_FALSE(repo.getByCodigoBarras(QStringLiteral("222")));
    // Without a filter inactive products are listed too, so Dado is here and missing from the
    // filtered search for "a" below. The order is by character code, which puts the lower-case
    // brinco after the capitals.
    EXPECT_EQ(nomes(repo.getAll()), (QStringList{QStringLiteral("Anel"), QStringLiteral("Colar"), QStringLiteral("Dado"),
                                                 QStringLiteral("brinco")}));
    EXPECT_EQ(nomes(repo.getAll(QStringLiteral("a"))), (QStringList{QStringLiteral("Anel"), QStringLiteral("Colar")}));
    EXPECT_EQ(nomes(repo.getAll(QStringLiteral("BRINCO"))), QStringList{QStringLiteral("brinco")});

    // The second argument is added to the stock and does not replace it: -2 + 5 = 3.
    repo.updateEstoque(b.id, 5);
    EXPECT_EQ(repo.getById(b.id)->estoque_atual, 3);

    contador.zerar();
    // Neither field may be changed by a caller. Both are dropped, and with nothing left to set no
    // statement is sent.
    repo.update(c.id, {{QStringLiteral("id"), 9}, {QStringLiteral("updated_at"), QStringLiteral("x")}});
    EXPECT_EQ(contador.total(), 0);
    // An empty SqlValue stands for NULL and so clears the barcode, while fields not named keep
    // their values. getById still finds the product after it becomes inactive.
    repo.update(c.id, {{QStringLiteral("nome"), QStringLiteral("Colar longo")},
                       {QStringLiteral("codigo_barras"), SqlValue()},
                       {QStringLiteral("ativo"), 0}});
    const Produto lido = *repo.getById(c.id);
    EXPECT_EQ(lido.nome, QStringLiteral("Colar longo"));
    EXPECT_FALSE(lido.ativo);
    // The keys are used as column names, so one that isn't a known column is refused before
    // anything is written.
    EXPECT_THROW(repo.update(c.id, {{QStringLiteral("nome = 'x', sku"), QStringLiteral("y")}}), BareError);
    EXPECT_EQ(repo.getById(c.id)->nome, QStringLiteral("Colar longo"));
}

// Products hold the category's name as text, so renaming a category has to change its products
// too. Inactive categories keep their names taken: creating one again brings back the same row,
// with the same id.
TEST_F(ProdutoRepositoryTest, CategoriesReactivateAndRenameInCascade)
{
    CategoriaRepository categorias;
    // The name is trimmed before it is stored; otherwise the later create with "Anel" would not
    // find this row.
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
    // The refused rename must leave the products as they were.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE categoria = 'Anel'")), 1);

    // Brincos is inactive by now, so the renamed category is the only active one and front() is
    // sure to be it.
    categorias.rename(anel.id, QStringLiteral("Anéis"));
    EXPECT_EQ(categorias.listAtivas().front().nome, QStringLiteral("Anéis"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE categoria = ?"), {QStringLiteral("Anéis")}), 1);
}

// The search looks in name, phone and e-mail. "ana" is found at the start of Ana Paula, inside
// Mariana and in Zeca's address; "99" is found in a phone number; an empty text lists everyone.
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

    // An empty e-mail is read back as no e-mail.
    clientes.update(ana, {QStringLiteral("Ana P."), QString(), QString(), QStringLiteral("VIP")});
    const Cliente editada = *clientes.getById(ana);
    EXPECT_EQ(editada.nome, QStringLiteral("Ana P."));
    EXPECT_EQ(editada.telefone, QString());
    EXPECT_FALSE(editada.email);
    EXPECT_EQ(editada.observacoes, QStringLiteral("VIP"));

    // A sale must belong to a register session, and this first one gets id 1. The sale's zero
    // amounts don't matter: any sale of the customer is enough to prevent the deletion.
    test::sql(QStringLiteral("INSERT INTO aberturas_caixa (caixa_id, valor_abertura) VALUES (1, 0)"));
    test::sql(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final) "
                             "VALUES (1, 1, ?, 0, 0)"),
              {ana});
    EXPECT_THROW(clientes.remove(ana), BareError);
    EXPECT_TRUE(clientes.getById(ana));
    // Bruno has no sales, so the same call does delete him.
    const qint64 bruno = clientes.getAll(QStringLiteral("Bruno")).front().id;
    clientes.remove(bruno);
    EXPECT_FALSE(clientes.getById(bruno));
}

// The search goes through the trigram index for terms with a run of three characters and
// scans for the others; either way it answers the rows, in the order, of the plain LIKE.
TEST_F(ProdutoRepositoryTest, SearchAnswersWhatThePlainLikeAnswers)
{
    // Names chosen for what makes search hard: accents in both cases, the LIKE wildcards % and _
    // as plain text, quotes, an emoji, letters whose case changes in unusual ways, names shorter
    // than three characters, and one name repeated. The code below picks products by position, so
    // new names belong at the end.
    const char *const catalogo[] = {
        "Anel Prata",
        "ANEL dourado",
        "anéis finos",
        "ANÉIS grossos",
        "Brinco 50% off",
        "Colar_longo",
        "Colar longo",
        "Tiara",
        "Tiara",
        "Tiara",
        "Anel \"Princesa\"",
        "Pérola 😀 rara",
        "Straße Anel",
        "İnci anel",
        "a",
        "ab",
        "Pulseira ANEL inativa",
    };
    std::vector<ProdutoInput> produtos;
    for (const char *nome : catalogo) {
        ProdutoInput p = entrada(QStringLiteral("S%1").arg(produtos.size() + 1),
                                 QStringLiteral("78912345%1").arg(produtos.size() + 10));
        p.nome = QString::fromUtf8(nome);
        produtos.push_back(p);
    }
    // These go in before the insertion, so the index is also filled from a SKU with a wildcard in
    // it, a missing barcode and an inactive product.
    produtos[4].sku = QStringLiteral("ab_12");
    produtos[5].codigo_barras = std::nullopt;
    produtos[16].ativo = false;
    repo.createMany(produtos);
    // Looks the product up by the SKU it was created with, so a product can't be found this way
    // once its SKU has changed, as happens to number 6 below.
    const auto id = [&](int i) {
        return numero(QStringLiteral("SELECT id FROM produtos WHERE sku = ?"), {produtos[size_t(i)].sku});
    };
    // Every way a name, SKU or barcode changes after the index was filled.
    repo.update(id(1), {{QStringLiteral("nome"), QStringLiteral("Colar dourado")}});
    repo.update(id(6),
                {{QStringLiteral("sku"), QStringLiteral("ANEL-77")}, {QStringLiteral("codigo_barras"), SqlValue()}});
    // A stock change touches the row but none of the searched text, and the index must come
    // through it unchanged.
    repo.updateEstoque(id(0), -1);
    repo.inativar(id(7));
    // Number 2 keeps its SKU, by which the bulk update finds it, and gets a new name and barcode.
    ProdutoInput renomeado = produtos[2];
    renomeado.nome = QStringLiteral("anéis finíssimos");
    renomeado.codigo_barras = QStringLiteral("5550001");
    repo.updateManyBySku({renomeado});
    // Deleted by plain SQL, without the repository. Of the three equal names one is now inactive
    // and one gone, so a single Tiara should be found.
    test::sql(QStringLiteral("DELETE FROM produtos WHERE id = ?"), {id(9)});
    test::criarProduto(QStringLiteral("Anel avulso"), 500, 1, QStringLiteral("0001234"));

    // Ids are compared because products with equal names would look the same in a list of names.
    const auto ids = [](const std::vector<Produto> &lista) {
        std::vector<qint64> r;
        for (const Produto &p : lista)
            r.push_back(p.id);
        return r;
    };
    // Terms on both sides of the three-character limit, some with wildcards that split them into
    // shorter runs, some with quotes, which have a meaning of their own in an index query, and
    // some that find nothing.
    const char *const termos[] = {
        "anel",    "ANEL", "Anel",  "anéis", "ANÉIS", "Anéis",  "an",     "a",           "é",      "%",      "_",
        "%%%",     "___",  "50%",   "0% o",  "r_l",   "colar_", "ar l",   "Colar longo", "nel p",  "789123", "12345",
        "0001",    "ab_",  "ab\\_", "\"pri", "sa\"",  "😀",      "😀 r",    "ola 😀",       "a%o",    "an%ta",  "straß",
        "STRASSE", "İnci", "inci",  "x",     "zzzz",  "tiara",  "anel-7", "5550",        "finíss", " ",
    };
    for (const char *termo : termos) {
        const QString filtro = QString::fromUtf8(termo);
        // The term is not escaped, so a % or _ typed by the user works as a wildcard, and the
        // search has to agree with that.
        const QString padrao = u'%' + filtro + u'%';
        const std::vector<Produto> like = mapearLinhas(
            getDb().select(QStringLiteral("SELECT * FROM produtos WHERE (nome LIKE ? OR sku LIKE ? OR codigo_barras "
                                          "LIKE ?) AND ativo = 1 ORDER BY nome"),
                           {padrao, padrao, padrao}),
            &produtoDeLinha);
        EXPECT_EQ(ids(repo.getAll(filtro)), ids(like)) << termo;
    }
    // Colar longo is here for its new SKU, ANEL-77, and ANEL dourado is missing because it was
    // renamed. By character code the quote sorts before P and P before a, and İ comes after all
    // the plain letters.
    EXPECT_EQ(
        nomes(repo.getAll(QStringLiteral("anel"))),
        (QStringList{QStringLiteral("Anel \"Princesa\""), QStringLiteral("Anel Prata"), QStringLiteral("Anel avulso"),
                     QStringLiteral("Colar longo"), QStringLiteral("Straße Anel"), QStringLiteral("İnci anel")}));
    // LIKE ignores case for ASCII letters only, so É does not match é and the lower-case names
    // stay out.
    EXPECT_EQ(nomes(repo.getAll(QStringLiteral("ANÉIS"))), QStringList{QStringLiteral("ANÉIS grossos")});
    // The index answered those, not the scan behind it.
    const auto usouIndice = [&](const QString &termo) {
        // Cleared first, so that only the statements of this one search are examined.
        contador.zerar();
        repo.getAll(termo);
        return !contador.comandos().filter(QStringLiteral("produtos_busca MATCH")).isEmpty();
    };
    EXPECT_TRUE(usouIndice(QStringLiteral("anel")));
    EXPECT_TRUE(usouIndice(QStringLiteral("colar_")));
    // What counts is the longest run between wildcards: "colar_" has five characters in a row,
    // "an" has two, and "a%b_c" is five characters long but has runs of only one, so the last two
    // are scanned.
    EXPECT_FALSE(usouIndice(QStringLiteral("an")));
    EXPECT_FALSE(usouIndice(QStringLiteral("a%b_c")));

    // The index agrees with the table row for row, and a file that lost it gains it again,
    // filled, at its next open.
    test::sql(QStringLiteral("INSERT INTO produtos_busca (produtos_busca) VALUES ('integrity-check')"));
    test::sql(QStringLiteral("DROP TABLE produtos_busca"));
    // Makes the next use open the file again, which is when the index is rebuilt. The six rows are
    // the ones listed above for the same term.
    resetDatabase();
    EXPECT_EQ(ids(repo.getAll(QStringLiteral("anel"))).size(), 6u);
    // FTS5 takes a value inserted into the column named after the table as a command. A failed
    // check is an error of the INSERT itself, so there is no result to compare.
    test::sql(QStringLiteral("INSERT INTO produtos_busca (produtos_busca) VALUES ('integrity-check')"));
}

// A statement batch (the sale cancellation's, or one sent from outside) may insert,
// rename and delete products: the search's triggers run inside it and keep the index in step.
TEST_F(ProdutoRepositoryTest, ABatchThatWritesProductsKeepsTheSearchInStep)
{
    // The name starts with "prata" in it so that the rename has to remove a term from the index as
    // well as add one.
    const qint64 id = test::criarProduto(QStringLiteral("Anel de prata"), 1000, 3).id;
    executarLote(getDb(),
                 {{QStringLiteral("INSERT INTO produtos (nome, sku, preco_venda, custo) VALUES (?, ?, 100, 50)"),
                   {QStringLiteral("Brinco de prata"), QStringLiteral("LOTE1")}},
                  {QStringLiteral("UPDATE produtos SET nome = ? WHERE id = ?"), {QStringLiteral("Colar"), id}},
                  {QStringLiteral("UPDATE produtos SET estoque_atual = estoque_atual - 1 WHERE id = ?"), {id}}});
    // Only the inserted product is left under "prata": the renamed one must no longer be found by
    // its old name.
    EXPECT_EQ(nomes(repo.getAll(QStringLiteral("prata"))), QStringList{QStringLiteral("Brinco de prata")});
    // A batch of one delete, which must take the product out of the index as well as out of the
    // table.
    executarLote(getDb(), {{QStringLiteral("DELETE FROM produtos WHERE sku = ?"), {QStringLiteral("LOTE1")}}});
    EXPECT_TRUE(repo.getAll(QStringLiteral("prata")).empty());
    EXPECT_EQ(nomes(repo.getAll(QStringLiteral("colar"))), QStringList{QStringLiteral("Colar")});
    test::sql(QStringLiteral("INSERT INTO produtos_busca (produtos_busca) VALUES ('integrity-check')"));
}
