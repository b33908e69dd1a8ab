#include "core/services/ImportacaoProdutos.h"
#include "core/Failure.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/CsvExportacoes.h"

#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

ProdutoInput comSku(const QString &sku)
{
    ProdutoInput p;
    p.nome = QStringLiteral("P") + sku;
    p.sku = sku;
    return p;
}

TEST(ImportacaoProdutos, AutomaticSkusSkipNumbersOfTheFile)
{
    std::vector<ProdutoInput> novos{comSku({}),
                                    comSku(QStringLiteral("1006")),
                                    comSku({}),
                                    comSku(QStringLiteral("0999")),
                                    comSku(QStringLiteral("12A")),
                                    comSku({})};
    atribuirSkusAutomaticos(novos, 1005);
    QStringList skus;
    for (const ProdutoInput &p : novos)
        skus.append(p.sku);
    EXPECT_EQ(skus, (QStringList{QStringLiteral("1005"), QStringLiteral("1006"), QStringLiteral("1007"),
                                 QStringLiteral("0999"), QStringLiteral("12A"), QStringLiteral("1008")}));
}

class ImportacaoBancoTest : public ::testing::Test {
protected:
    test::TempHome m_home;
    ProdutoRepository m_produtos;
    CategoriaRepository m_categorias;
};

TEST_F(ImportacaoBancoTest, ExportedFileReimportedUnchangedOnlyUpdates)
{
    const Produto anel = test::criarProduto(QStringLiteral("Anel \"Lua\"; prata"), 4990, 7, QStringLiteral("0012345"));
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 1500, 3);
    test::sql(QStringLiteral("UPDATE produtos SET ativo = 0, categoria = ?, descricao = ? WHERE id = ?"),
              {QStringLiteral("Anéis"), QStringLiteral("linha 1\nlinha 2"), anel.id});
    const std::vector<Produto> antes = m_produtos.getAll();

    const TabelaCsv tabela = csvProdutos(antes);
    const PreviaImportacao previa = prepararImportacao(buildCsvText(tabela.cabecalho, tabela.linhas), m_produtos);
    EXPECT_TRUE(previa.novos.empty());
    EXPECT_EQ(previa.aAtualizar.size(), 2u);
    EXPECT_TRUE(previa.erros.empty());

    // Stock changed at the counter after the export: the import must keep it.
    test::sql(QStringLiteral("UPDATE produtos SET estoque_atual = 2 WHERE id = ?"), {brinco.id});
    const ResultadoImportacao resultado = importarProdutos(previa, m_produtos, m_categorias);
    EXPECT_EQ(resultado, (ResultadoImportacao{0, 2, 0, 0, 0}));

    const std::vector<Produto> depois = m_produtos.getAll();
    ASSERT_EQ(depois.size(), antes.size());
    for (size_t i = 0; i < depois.size(); ++i) {
        SCOPED_TRACE(depois[i].nome.toStdString());
        EXPECT_EQ(depois[i].nome, antes[i].nome);
        EXPECT_EQ(depois[i].codigo_barras, antes[i].codigo_barras);
        EXPECT_EQ(depois[i].preco_venda, antes[i].preco_venda);
        EXPECT_EQ(depois[i].ativo, antes[i].ativo);
        EXPECT_EQ(depois[i].descricao, antes[i].descricao);
    }
    EXPECT_EQ(m_produtos.getById(anel.id)->estoque_atual, 7);
    EXPECT_EQ(m_produtos.getById(brinco.id)->estoque_atual, 2);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias WHERE nome = ? AND ativo = 1"),
                           {QStringLiteral("Anéis")}),
              1);
}

TEST_F(ImportacaoBancoTest, NewRowsGetSkusAndBarcodeConflictsAreCounted)
{
    test::criarProduto(QStringLiteral("Antigo"), 100, 1, QStringLiteral("789"));
    test::sql(QStringLiteral("UPDATE produtos SET sku = '1005'"));
    const QString arquivo = QStringLiteral("Nome;SKU;Preço;Custo;Estoque;Código de barras;Categoria\n"
                                           "Novo A;1006;10;5;4;;Colares\n"
                                           "Novo B;;10;5;;;  Colares \n"
                                           "Conflito;;10;5;;789;\n"
                                           "Ruim;;x;5;;;\n");
    const PreviaImportacao previa = prepararImportacao(arquivo, m_produtos);
    EXPECT_EQ(previa.novos.size(), 3u);
    EXPECT_EQ(previa.erros.size(), 1u);

    EXPECT_EQ(importarProdutos(previa, m_produtos, m_categorias), (ResultadoImportacao{2, 0, 1, 0, 1}));
    EXPECT_EQ(test::texto(QStringLiteral("SELECT sku FROM produtos WHERE nome = 'Novo B'")), QStringLiteral("1007"));
    EXPECT_EQ(test::numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE nome = 'Novo A'")), 4);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE nome = 'Conflito'")), 0);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias")), 1);
}

TEST_F(ImportacaoBancoTest, UnusableFilesStopBeforeTheDatabase)
{
    for (const char *arquivo : {"", "Nome;Preço\nA;1", "Nome;Preço;Custo\n;;\n"}) {
        try {
            prepararImportacao(QString::fromUtf8(arquivo), m_produtos);
            ADD_FAILURE() << "aceito: " << arquivo;
        } catch (const RuleError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    try {
        prepararImportacao(QStringLiteral("Nome;Preço;Custo\n\n"), m_produtos);
        ADD_FAILURE() << "aceito sem linhas";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhuma linha de produto encontrada no arquivo."));
    }
}

} // namespace
} // namespace pdv
