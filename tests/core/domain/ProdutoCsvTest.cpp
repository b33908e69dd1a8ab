#include "core/domain/ProdutoCsv.h"
#include "core/Failure.h"
#include "core/domain/TextoCsv.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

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

// Each refused row names its line, the product when it has a name, and every column at
// fault with the value found there; its cells are kept as read.
TEST(ProdutoCsv, RefusedRowsNameTheirLineProductColumnAndValue)
{
    const auto r = parseProdutosCsv(QStringLiteral("Nome;SKU;Preço de venda;Custo;Estoque;EAN\n"
                                                   ";;;abc;1e3;7,89123E+12\n"
                                                   "Anel;abc;10;5;;\n"
                                                   "Brinco;ABC;10;5;3,7;\n"
                                                   "Colar;;10;5;;\n"
                                                   "Pingente;;10;5;;\n"
                                                   "Anel Prata;;\"R$ 1.299,00\";12,9O;;\n"));
    const QString excel = QStringLiteral("código de barras \"7,89123E+12\" corrompido pelo Excel (notação "
                                         "científica) — no Excel, formate a coluna como Texto antes de "
                                         "digitar/colar, ou importe via .txt");
    ASSERT_EQ(r.erros.size(), 3u);
    EXPECT_EQ(r.erros[0].frase(), QStringLiteral("Linha 2: nome vazio, preço de venda vazio, custo \"abc\" inválido, "
                                                 "estoque \"1e3\" inválido, ") +
                                      excel + u'.');
    EXPECT_EQ(r.erros[1].frase(), QStringLiteral("Linha 4 (Brinco): SKU \"ABC\" repetido no arquivo."));
    EXPECT_EQ(r.erros[2].frase(), QStringLiteral("Linha 7 (Anel Prata): custo \"12,9O\" inválido."));
    EXPECT_EQ(r.erros[2].celulas, (QStringList{QStringLiteral("Anel Prata"), QString(), QStringLiteral("R$ 1.299,00"),
                                               QStringLiteral("12,9O"), QString(), QString()}));
    EXPECT_EQ(r.cabecalho.size(), 6);
    ASSERT_EQ(r.produtos.size(), 3u);
    EXPECT_EQ(r.produtos[0].sku, QStringLiteral("ABC"));
    EXPECT_EQ(r.produtos[0].estoque_atual, 0);
    EXPECT_EQ(r.produtos[1].sku, QString()); // rows without SKU are not repeats of each other
    EXPECT_EQ(r.totalDados, 6);

    // A runaway cell is quoted cut short.
    const auto longo = parseProdutosCsv(QStringLiteral("Nome;Preço;Custo\nAnel;1;") + QString(100, u'x'));
    ASSERT_EQ(longo.erros.size(), 1u);
    EXPECT_EQ(longo.erros[0].frase(),
              QStringLiteral("Linha 2 (Anel): custo \"") + QString(39, u'x') + QStringLiteral("…\" inválido."));
}

TEST(ProdutoCsv, FieldReaders)
{
    const std::pair<const char *, std::optional<qint64>> estoques[] = {
        {"", 0},
        {"3,7", 3},
        {" 1 0 ", 10},
        {"0", 0},
        {"-1", -1},
        {"-3,7", -3},
        {"+2", 2},
        {"9007199254740993", 9007199254740993}, // above 2^53: read exactly, never through a double
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"1e30", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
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
        // The export's protected form holds the stored code, quotes doubled, never a number.
        {"=\"1E5\"", QStringLiteral("1E5")},
        {"=\"78\"\"9\"", QStringLiteral("78\"9")},
        {"=\"a\"b\"", QStringLiteral("a\"b")},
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

// UTF-8 (with or without its mark) as it is; any other text as Windows-1252, the code page a
// spreadsheet in Brazil saves "CSV" in; binary files and UTF-16 refused.
TEST(ProdutoCsv, FileBytesAreUtf8OrElseWindows1252)
{
    struct Caso {
        QByteArray bytes;
        QString texto;
        CodificacaoCsv codificacao;
    };
    const Caso casos[] = {
        {QByteArray("\xEF\xBB\xBFNome;Pre\xC3\xA7o"), QStringLiteral("Nome;Preço"), CodificacaoCsv::Utf8},
        {QByteArray("Anel Prata Cora\xC3\xA7\xC3\xA3o;\xE2\x82\xAC"), QStringLiteral("Anel Prata Coração;€"),
         CodificacaoCsv::Utf8},
        {QByteArray("Anel Prata Cora\xE7\xE3o;\x80 5"), QStringLiteral("Anel Prata Coração;€ 5"),
         CodificacaoCsv::Windows1252},
        // The code page's own 0x80-0x9F, and the five bytes it leaves undefined as controls.
        {QByteArray("\x93x\x94 \x96 \x8C \x9F \x81\x8D\x8F\x90\x9D \xFF"),
         QStringLiteral("“x” – Œ Ÿ \u0081\u008D\u008F\u0090\u009D ÿ"), CodificacaoCsv::Windows1252},
        // Valid UTF-8 that happens to be plain ASCII stays UTF-8.
        {QByteArray("Nome;Custo"), QStringLiteral("Nome;Custo"), CodificacaoCsv::Utf8},
    };
    for (const Caso &c : casos) {
        const TextoCsv lido = lerTextoCsv(c.bytes);
        EXPECT_EQ(lido.texto, c.texto) << c.bytes.toHex().toStdString();
        EXPECT_EQ(lido.codificacao, c.codificacao) << c.bytes.toHex().toStdString();
    }

    // A file's bytes checked without keeping the text, then decoded in stretches of any
    // size, give the same text and the same choice, a character never cut in two.
    const QByteArray longos[] = {
        QByteArray("\xEF\xBB\xBFNome;\xEF\xBB\xBFPre\xC3\xA7o;\xF0\x9F\x92\x8D;\xE2\x82\xAC"), // inner marks kept
        QByteArray("Nome;Pre\xC3\xA7o\r\n") + QByteArray(40, 'x') + "\xE7",  // not UTF-8 only at its end
        QByteArray("Nome;\xF0\x9F\x92"),                                        // a character cut short
        QByteArray("Nome\x80\x80\x80\x80\x80;Custo"),                           // a run of continuation bytes
    };
    std::vector<QByteArray> todos(std::begin(longos), std::end(longos));
    for (const Caso &c : casos)
        todos.push_back(c.bytes);
    for (const QByteArray &bytes : todos) {
        const TextoCsv inteiro = lerTextoCsv(bytes);
        const BytesCsv verificado = verificarBytesCsv(bytes);
        EXPECT_EQ(verificado.codificacao, inteiro.codificacao) << bytes.toHex().toStdString();
        for (const qsizetype tamanho : {4, 5, 7, 64 * 1024}) {
            TrechosTextoCsv trechos(verificado, tamanho);
            QString juntos;
            for (QString trecho; trechos.proximo(trecho);)
                juntos += trecho;
            EXPECT_EQ(juntos, inteiro.texto) << bytes.toHex().toStdString() << " em trechos de " << tamanho;
        }
    }

    const QString naoTexto = QStringLiteral("O arquivo não parece ser um texto delimitado (CSV ou TXT).");
    const std::pair<QByteArray, QString> recusados[] = {
        {QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), naoTexto},
        {QByteArray("N\0o\0m\0e\0", 8), naoTexto},     // UTF-16 without its mark
        {QByteArray("\xFF\xFEN\0o\0", 6), naoTexto},   // and with it
        {QByteArray("\xFF\xFE\x3A\x4E", 4), naoTexto}, // UTF-16 with no plain letter
        {QByteArray("\xEF\xBB\xBF"
                    "Cora\xE7\xE3o"),
         QStringLiteral("O arquivo começa marcado como UTF-8")},
    };
    for (const auto &[bytes, inicio] : recusados) {
        for (const bool inteiro : {true, false}) {
            try {
                if (inteiro)
                    lerTextoCsv(bytes);
                else
                    verificarBytesCsv(bytes);
                ADD_FAILURE() << "aceito: " << bytes.toHex().toStdString();
            } catch (const RuleError &e) {
                EXPECT_TRUE(e.message().startsWith(inicio)) << e.message().toStdString();
            }
        }
    }
}

// A file's bytes read a stretch at a time (as the import reads a chosen file) give the rows
// of its whole text, wherever a stretch ends: inside a quoted line break, between the two
// quotes of a doubled one, between CR and LF, inside a character, right after the mark.
TEST(ProdutoCsv, AFileReadInStretchesGivesTheRowsOfItsWholeText)
{
    const QByteArray arquivos[] = {
        "\xEF\xBB\xBFNome;Pre\xC3\xA7o;Custo;Descri\xC3\xA7\xC3\xA3o\r\n"
        "\"Colar \"\"Lua\"\"; dourado\";10;5;\"linha 1\r\nlinha 2\"\r\n"
        ";;;\r\nPulseira;\"2\"0;1;\n\"Anel\r\nlongo\";1.234;x;\xE2\x82\xAC\r\n",
        "Nome,Pre\xE7o,Custo\rAnel,\"1,5\",1\rBrinco,2,1",   // Windows-1252, CR only
        "\xEF\xBB\xBF\xEF\xBB\xBFNome;Custo;Pre\xC3\xA7o\r\nA;1;1", // a second mark, taken as a mark
        "Nome;Pre\xC3\xA7o;Custo\nBrinco;1;1\n\"Anel;10;5\nColar;1;1\n",          // a quote left open
        " \r\n\t\r\n",                                                             // blank
        "\xEF\xBB\xBF",
        "Nome;Custo\r\nAnel;1",                                                   // a column missing
    };
    const auto mesmos = [](const ProdutoInput &a, const ProdutoInput &b) {
        return std::tie(a.nome, a.sku, a.codigo_barras, a.categoria, a.preco_venda, a.custo, a.estoque_atual, a.ativo,
                        a.descricao, a.cor, a.material) ==
               std::tie(b.nome, b.sku, b.codigo_barras, b.categoria, b.preco_venda, b.custo, b.estoque_atual, b.ativo,
                        b.descricao, b.cor, b.material);
    };
    for (const QByteArray &bytes : arquivos) {
        const ResultadoCsvProdutos inteiro = parseProdutosCsv(lerTextoCsv(bytes).texto);
        for (const qsizetype tamanho : {4, 5, 6, 7, 11, 256 * 1024}) {
            const ResultadoCsvProdutos r = parseProdutosCsv(verificarBytesCsv(bytes), {}, tamanho);
            const std::string onde = bytes.toHex().toStdString() + " em trechos de " + std::to_string(tamanho);
            EXPECT_EQ(r.cabecalhoInvalido, inteiro.cabecalhoInvalido) << onde;
            EXPECT_EQ(r.cabecalho, inteiro.cabecalho) << onde;
            EXPECT_EQ(r.totalDados, inteiro.totalDados) << onde;
            EXPECT_EQ(r.erros, inteiro.erros) << onde;
            ASSERT_EQ(r.produtos.size(), inteiro.produtos.size()) << onde;
            for (size_t i = 0; i < r.produtos.size(); ++i)
                EXPECT_TRUE(mesmos(r.produtos[i], inteiro.produtos[i])) << onde << " produto " << i;
        }
    }
}

// The import's preview follows the reading: from nothing to the whole file, in many steps,
// never backwards; a text in memory is followed the same way.
TEST(ProdutoCsv, ReadingALargeFileReportsItsProgressAsItGoes)
{
    QByteArray bytes = "Nome;Pre\xC3\xA7o;Custo";
    for (int i = 0; i < 30000; ++i)
        bytes += "\r\nAnel " + QByteArray::number(i) + ";1,00;0,50";
    for (const bool emTrechos : {true, false}) {
        std::vector<std::pair<qint64, qint64>> avisos;
        const auto progresso = [&](qint64 lidos, qint64 total) { avisos.emplace_back(lidos, total); };
        const ResultadoCsvProdutos r = emTrechos ? parseProdutosCsv(verificarBytesCsv(bytes), progresso, 16 * 1024)
                                                 : parseProdutosCsv(QString::fromUtf8(bytes), progresso);
        EXPECT_EQ(r.produtos.size(), 30000u);
        const qint64 total = emTrechos ? bytes.size() : QString::fromUtf8(bytes).size();
        ASSERT_GE(avisos.size(), 5u) << emTrechos;
        EXPECT_EQ(avisos.front(), std::make_pair(qint64(0), total));
        EXPECT_EQ(avisos.back(), std::make_pair(total, total));
        for (size_t i = 1; i < avisos.size(); ++i) {
            EXPECT_GE(avisos[i].first, avisos[i - 1].first);
            EXPECT_EQ(avisos[i].second, total);
        }
    }
}

// A runaway file stays small to read: too many rows refuse the whole file, cells past the
// last column are dropped, and a row with text out there is refused rather than cut.
TEST(ProdutoCsv, RowsAndColumnsAreBounded)
{
    const QString semColunas = QString(u';').repeated(MAXIMO_COLUNAS_CSV_PRODUTOS + 5000);
    const QString alemDasColunas = QString(u';').repeated(MAXIMO_COLUNAS_CSV_PRODUTOS) + QStringLiteral("x");
    const auto r = parseProdutosCsv(QStringLiteral("Nome;Preço;Custo") + semColunas + QStringLiteral("\n") +
                                    QStringLiteral("Anel;1;1") + semColunas + QStringLiteral("\n") +
                                    QStringLiteral("Brinco;1;1") + alemDasColunas + QStringLiteral("\n") +
                                    alemDasColunas + QStringLiteral("\n"));
    ASSERT_FALSE(r.cabecalhoInvalido.has_value()) << r.cabecalhoInvalido->toStdString();
    EXPECT_EQ(r.cabecalho.size(), MAXIMO_COLUNAS_CSV_PRODUTOS);
    ASSERT_EQ(r.produtos.size(), 1u);
    EXPECT_EQ(r.produtos[0].nome, QStringLiteral("Anel"));
    ASSERT_EQ(r.erros.size(), 2u);
    EXPECT_EQ(r.erros[0].frase(), QStringLiteral("Linha 3 (Brinco): texto depois da coluna 1.000."));
    EXPECT_EQ(r.erros[0].celulas.size(), MAXIMO_COLUNAS_CSV_PRODUTOS);
    EXPECT_EQ(r.erros[1].linha, 4);
    EXPECT_EQ(r.totalDados, 3);

    EXPECT_EQ(parseProdutosCsv(QStringLiteral("Nome;Preço;Custo") + alemDasColunas).cabecalhoInvalido,
              QStringLiteral("O cabeçalho tem mais de 1.000 colunas: este não é um arquivo de produtos."));

    // Blank lines do not count; one data row past the bound refuses everything.
    QString linhas = QStringLiteral("Nome;Preço;Custo\n\n\n");
    for (qint64 i = 0; i <= MAXIMO_LINHAS_CSV_PRODUTOS; ++i)
        linhas += QStringLiteral("x;;1\n");
    const auto demais = parseProdutosCsv(linhas);
    EXPECT_EQ(demais.cabecalhoInvalido,
              QStringLiteral("O arquivo tem mais de 250.000 linhas de produtos. Divida-o em arquivos menores e "
                             "importe um de cada vez: nada foi importado."));
    EXPECT_TRUE(demais.produtos.empty());
    EXPECT_TRUE(demais.erros.empty());
    linhas.chop(5);
    EXPECT_EQ(parseProdutosCsv(linhas).totalDados, MAXIMO_LINHAS_CSV_PRODUTOS);
}

} // namespace
} // namespace pdv
