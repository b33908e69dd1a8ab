#include "core/domain/ProdutoCsv.h"
#include "core/Failure.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

TEST(ProdutoCsv, HeaderAliasesAccentsSpacingAndDelimiter)
{
    // Commas outnumber semicolons on the first line: "," splits; the quoted cell keeps its comma.
    const auto virgula = parseProdutosCsv(QStringLiteral(
        "\uFEFF  PREÇO   DE\tVENDA ,Produto,custo,Código de Barras\r\n\"1.234,56\",\"Anel, prata\",10,789\r\n"));
    ASSERT_FALSE(virgula.cabecalhoInvalido.has_value());
    ASSERT_EQ(virgula.produtos.size(), 1u);
    EXPECT_EQ(virgula.produtos[0].nome, QStringLiteral("Anel, prata"));
    EXPECT_EQ(virgula.produtos[0].preco_venda, 123456);
    EXPECT_EQ(virgula.produtos[0].custo, 1000);
    EXPECT_EQ(virgula.produtos[0].codigo_barras, QStringLiteral("789"));
    EXPECT_EQ(virgula.totalDados, 1);

    // A tie goes to ";".
    const auto empate = parseProdutosCsv(QStringLiteral("Nome;Preço;Custo;a,b,c\nBrinco;49,90;20;x\n"));
    ASSERT_EQ(empate.produtos.size(), 1u);
    EXPECT_EQ(empate.produtos[0].preco_venda, 4990);

    // The first column of a field wins.
    const auto repetida = parseProdutosCsv(QStringLiteral("Nome;Preço;Custo;Produto\nBrinco;1;1;Outro\n"));
    ASSERT_EQ(repetida.produtos.size(), 1u);
    EXPECT_EQ(repetida.produtos[0].nome, QStringLiteral("Brinco"));
}

TEST(ProdutoCsv, FilesThatCannotBeUsed)
{
    const QString dica = QStringLiteral("\n\nDica: gere um modelo clicando em \"Exportar\" nesta tela.");
    const std::pair<QString, QString> casos[] = {
        {QString(), QStringLiteral("O arquivo está vazio.")},
        {QStringLiteral("\uFEFF \r\n\t"), QStringLiteral("O arquivo está vazio.")},
        {QStringLiteral("Nome;Preço de venda\nA;1"),
         QStringLiteral("O cabeçalho não tem as colunas obrigatórias: Custo.") + dica},
        {QStringLiteral("SKU;Estoque\n1;2"),
         QStringLiteral("O cabeçalho não tem as colunas obrigatórias: Nome, Preço de venda, Custo.") + dica},
        // Spreadsheet text in another encoding, read with replacement characters.
        {QStringLiteral("Nome;Pre\uFFFDo;Custo\nA;1;1"),
         QStringLiteral("O cabeçalho não tem as colunas obrigatórias: Preço de venda.") + dica},
    };
    for (const auto &[texto, mensagem] : casos) {
        const auto r = parseProdutosCsv(texto);
        EXPECT_EQ(r.cabecalhoInvalido, mensagem);
        EXPECT_TRUE(r.produtos.empty());
    }
}

TEST(ProdutoCsv, QuotedCellsHoldDelimitersLineBreaksAndQuotes)
{
    const auto r = parseProdutosCsv(QStringLiteral("Nome;Preço;Custo;Descrição\r\n"
                                                   "\"Colar \"\"Lua\"\"; dourado\";10;5;\"linha 1\r\nlinha 2\"\r\n"
                                                   ";;;\r\n"
                                                   "Pulseira;\"2\"0;1;\n"));
    ASSERT_EQ(r.produtos.size(), 2u);
    EXPECT_EQ(r.produtos[0].nome, QStringLiteral("Colar \"Lua\"; dourado"));
    EXPECT_EQ(r.produtos[0].descricao, QStringLiteral("linha 1\r\nlinha 2"));
    // A quote may start anywhere in a cell.
    EXPECT_EQ(r.produtos[1].preco_venda, 2000);
    EXPECT_EQ(r.produtos[1].descricao, std::nullopt);
    EXPECT_EQ(r.totalDados, 2); // the blank row and the final line break do not count
}

// A quote left open would swallow every later row into one cell: the file is refused, with
// the line where the quote opened, and nothing of it is imported.
TEST(ProdutoCsv, AQuoteLeftOpenRefusesTheWholeFileNamingItsLine)
{
    const QString fim = QStringLiteral(" abre aspas (\") que não se fecham até o fim do arquivo. "
                                       "Corrija o arquivo e importe de novo: nada foi importado.");
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("Nome;Preço;Custo\nBrinco;1;1\n\"Anel;10;5\nColar;1;1\n"), QStringLiteral("A linha 3") + fim},
        {QStringLiteral("Nome;Preço;Custo\r\n\"Brinco\r\nlongo\";1;1\r\nAnel;\"10;5\r\n"),
         QStringLiteral("A linha 4") + fim},
        {QStringLiteral("\"Nome;Preço;Custo\nAnel;1;1"), QStringLiteral("A linha 1") + fim},
    };
    for (const auto &[texto, mensagem] : casos) {
        const auto r = parseProdutosCsv(texto);
        EXPECT_EQ(r.cabecalhoInvalido, mensagem);
        EXPECT_TRUE(r.produtos.empty());
        EXPECT_TRUE(r.erros.empty());
        EXPECT_EQ(r.totalDados, 0);
    }
}

// Text cells an export neutralised against spreadsheet formulas read back as they were.
TEST(ProdutoCsv, NeutralisedTextCellsReadBackAsTheOriginalText)
{
    const auto r = parseProdutosCsv(QStringLiteral("Nome;Preço;Custo;Descrição;Cor\n"
                                                   "'=SOMA(A1);10;5;'+55 11;'@x\n"
                                                   "'Anel';1;1;'-1;it's\n"));
    ASSERT_EQ(r.produtos.size(), 2u);
    EXPECT_EQ(r.produtos[0].nome, QStringLiteral("=SOMA(A1)"));
    EXPECT_EQ(r.produtos[0].descricao, QStringLiteral("+55 11"));
    EXPECT_EQ(r.produtos[0].cor, QStringLiteral("@x"));
    // An apostrophe before anything else is the text's own.
    EXPECT_EQ(r.produtos[1].nome, QStringLiteral("'Anel'"));
    EXPECT_EQ(r.produtos[1].descricao, QStringLiteral("-1"));
    EXPECT_EQ(r.produtos[1].cor, QStringLiteral("it's"));
}

TEST(ProdutoCsv, RowErrorsAndRepeatedSkus)
{
    const auto r = parseProdutosCsv(QStringLiteral("Nome;SKU;Preço de venda;Custo;Estoque;EAN\n"
                                                   ";;;abc;-1;7,89123E+12\n"
                                                   "Anel;abc;10;5;;\n"
                                                   "Brinco;ABC;10;5;3,7;\n"
                                                   "Colar;;10;5;;\n"
                                                   "Pingente;;10;5;;\n"));
    const QString excel =
        QStringLiteral("código de barras corrompido pelo Excel (notação científica) — no Excel, formate "
                       "a coluna como Texto antes de digitar/colar, ou importe via .txt");
    const std::vector<ErroLinhaCsv> erros{
        {2, QStringLiteral("nome vazio, preço de venda inválido, custo inválido, estoque inválido, ") + excel},
        {4, QStringLiteral("SKU \"ABC\" repetido no arquivo")},
    };
    EXPECT_EQ(r.erros, erros);
    ASSERT_EQ(r.produtos.size(), 3u);
    EXPECT_EQ(r.produtos[0].sku, QStringLiteral("ABC"));
    EXPECT_EQ(r.produtos[0].estoque_atual, 0);
    EXPECT_EQ(r.produtos[1].sku, QString()); // rows without SKU are not repeats of each other
    EXPECT_EQ(r.totalDados, 5);
}

TEST(ProdutoCsv, FieldReaders)
{
    const std::pair<const char *, std::optional<Cents>> precos[] = {
        {"R$ 1.234,56", 123456}, {"r$49,90", 4990},    {"49.90", 4990},       {" 12 ", 1200},       {"1.234", 123},
        {"", std::nullopt},      {"-5", std::nullopt}, {"12a", std::nullopt}, {"R$", std::nullopt},
    };
    for (const auto &[texto, valor] : precos)
        EXPECT_EQ(lerPrecoCsv(QString::fromUtf8(texto)), valor) << texto;

    const std::pair<const char *, std::optional<qint64>> estoques[] = {
        {"", 0},
        {"3,7", 3},
        {" 1 0 ", 10},
        {"0", 0},
        {"-1", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"1e30", std::nullopt},
    };
    for (const auto &[texto, valor] : estoques)
        EXPECT_EQ(lerEstoqueCsv(QString::fromUtf8(texto)), valor) << texto;

    const std::pair<const char *, std::optional<QString>> barras[] = {
        {"=\"0012345\"", QStringLiteral("0012345")},
        {" = \"1\"", QStringLiteral("= \"1\"")},
        {"=\"  \"", std::nullopt},
        {"", std::nullopt},
        {"7891234567890", QStringLiteral("7891234567890")},
        {"ABC 123", QStringLiteral("ABC 123")},
    };
    for (const auto &[texto, valor] : barras) {
        const CodigoBarrasCsv lido = lerCodigoBarrasCsv(QString::fromUtf8(texto));
        EXPECT_EQ(lido.valor, valor) << texto;
        EXPECT_FALSE(lido.erro.has_value()) << texto;
    }
    for (const char *cientifico : {"7,89123E+12", "7.8E12", "789e+3", "7 , 8 9E+12"})
        EXPECT_TRUE(lerCodigoBarrasCsv(QString::fromUtf8(cientifico)).erro.has_value()) << cientifico;

    for (const char *inativo : {"Não", "nao", "N", "0", "FALSE", " inativo ", "no"})
        EXPECT_FALSE(lerAtivoCsv(QString::fromUtf8(inativo))) << inativo;
    for (const char *ativo : {"sim", "x", "", "1", "Sim"})
        EXPECT_TRUE(lerAtivoCsv(QString::fromUtf8(ativo))) << ativo;
}

TEST(ProdutoCsv, FileBytesMustBeUtf8Text)
{
    EXPECT_EQ(lerTextoCsv(QByteArray("\xEF\xBB\xBFNome;Pre\xC3\xA7o")), QStringLiteral("Nome;Preço"));
    for (const QByteArray &ruim :
         {QByteArray("Nome;Pre\xE7o"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), QByteArray("\xFF\xFEN\0o\0", 6)}) {
        try {
            lerTextoCsv(ruim);
            ADD_FAILURE() << "aceito: " << ruim.toHex().toStdString();
        } catch (const RuleError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo não"))) << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace pdv
