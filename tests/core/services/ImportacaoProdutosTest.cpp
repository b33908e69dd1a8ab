/*
 * Checks that product CSV files are read, previewed and stored correctly, and that what the export
 * writes can be imported again. File text is decoded and parsed into products and refused rows;
 * prepararImportacao compares them with the catalogue and returns a preview, and importarProdutos
 * then writes that preview and returns counts. Refused rows stay in the preview with their header,
 * so they can be saved, corrected and sent through the same path. The first tests work in memory,
 * while those on the fixture run against a database in a temporary home.
 */
#include "core/services/ImportacaoProdutos.h"
#include "core/Failure.h"
#include "core/domain/TextoCsv.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/ArquivoCsvProdutos.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/GravacaoCsv.h"
#include "core/text/DateText.h"

#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

#include <QtCore/QFile>

namespace pdv {
namespace {

// An empty SKU stands for a row that left it blank and needs an automatic one.
ProdutoInput comSku(const QString &sku)
{
    ProdutoInput p;
    p.nome = QStringLiteral("P") + sku;
    p.sku = sku;
    return p;
}

TEST(ImportacaoProdutos, AutomaticSkusSkipNumbersOfTheFile)
{
    // Blank rows are mixed with typed SKUs: 1006 lies in the path of the automatic numbers, 0999
    // is below the start, and 12A is not a number.
    std::vector<ProdutoInput> novos{comSku({}),
                                    comSku(QStringLiteral("1006")),
                                    comSku({}),
                                    comSku(QStringLiteral("0999")),
                                    comSku(QStringLiteral("12A")),
                                    comSku({})};
    // Counting starts at 1005. The first blank takes it, the second skips 1006 because the file
    // uses it and takes 1007, and the third takes 1008. Handing out 1006 would make two rows of
    // one file clash.
    atribuirSkusAutomaticos(novos, 1005);
    QStringList skus;
    for (const ProdutoInput &p : novos)
        skus.append(p.sku);
    // Typed SKUs stay as written, including the leading zero, and the rows keep their order.
    EXPECT_EQ(skus, (QStringList{QStringLiteral("1005"), QStringLiteral("1006"), QStringLiteral("1007"),
                                 QStringLiteral("0999"), QStringLiteral("12A"), QStringLiteral("1008")}));
}

// The export is the import's template: every catalogue the program can hold goes out as a
// file (byte-order mark, UTF-8) and reads back as itself.
TEST(ExportacaoImportacao, EveryHeldCatalogueComesBackAsItWas)
{
    // The SKU is built from the stock, so each product in the list below needs a different stock
    // to keep its SKU unique.
    const auto produto = [](QString nome, std::optional<QString> barras, qint64 estoque) {
        Produto p;
        p.nome = std::move(nome);
        p.sku = QStringLiteral("S%1").arg(estoque);
        p.codigo_barras = std::move(barras);
        p.preco_venda = 123456;
        p.custo = 5;
        p.estoque_atual = estoque;
        return p;
    };
    // Values that a spreadsheet or a careless reader would change. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, so stock must be read as an integer. Texts that already begin
    // with an apostrophe or look like ="…" must come back whole, although the import strips those
    // same marks when they are only protection.
    std::vector<Produto> catalogo = {
        produto(QStringLiteral("Vendido além do estoque"), std::nullopt, -3),
        produto(QStringLiteral("Estoque enorme"), std::nullopt, 9007199254740993),
        produto(QStringLiteral("Código com aspas"), QStringLiteral("78\"9\"1"), 1),
        produto(QStringLiteral("Código que parece número"), QStringLiteral("1E5"), 2),
        produto(QStringLiteral("'=SOMA(A1)"), QStringLiteral("'+1"), 3),
        produto(QStringLiteral("'-5"), QStringLiteral("0012345"), 4),
        produto(QStringLiteral("=\"forçado\""), QStringLiteral("=\"x\""), 5),
        produto(QStringLiteral("''="), QStringLiteral("''"), 6),
    };
    // One cell with a line break, the separator and quotes, so the reader cannot simply split the
    // text on lines or semicolons.
    catalogo[4].descricao = QStringLiteral("'@x\nsegunda linha; com \"aspas\"");
    catalogo[4].cor = QStringLiteral("'\tazul");
    catalogo[5].categoria = QStringLiteral("-Anéis");
    catalogo[5].ativo = false;
    // A lone apostrophe is a value here, with no formula after it to protect.
    catalogo[6].material = QStringLiteral("'");

    const TabelaCsv tabela = csvProdutos(catalogo);
    // The three bytes are the UTF-8 byte-order mark, put in front as in a saved file, so
    // lerTextoCsv has to remove it before the header is matched.
    const QByteArray arquivo = QByteArray("\xEF\xBB\xBF") + buildCsvText(tabela.cabecalho, tabela.linhas).toUtf8();
    const ResultadoCsvProdutos lido = parseProdutosCsv(lerTextoCsv(arquivo).texto);
    // Prints every refused row before the size check below stops the test, so the reason is
    // visible.
    for (const ErroLinhaCsv &erro : lido.erros)
        ADD_FAILURE() << erro.frase().toStdString();
    // The loop indexes both lists by the same position, so a missing row must stop the test here.
    ASSERT_EQ(lido.produtos.size(), catalogo.size());
    for (size_t i = 0; i < catalogo.size(); ++i) {
        const Produto &a = catalogo[i];
        const ProdutoInput &b = lido.produtos[i];
        SCOPED_TRACE(a.nome.toStdString());
        EXPECT_EQ(b.nome, a.nome);
        EXPECT_EQ(b.sku, a.sku);
        EXPECT_EQ(b.codigo_barras, a.codigo_barras);
        // For the category, absent and empty count as the same. The other optional fields are
        // compared strictly.
        EXPECT_EQ(b.categoria.value_or(QString()), a.categoria.value_or(QString()));
        EXPECT_EQ(b.preco_venda, a.preco_venda);
        EXPECT_EQ(b.custo, a.custo);
        EXPECT_EQ(b.estoque_atual, a.estoque_atual);
        EXPECT_EQ(b.ativo, a.ativo);
        EXPECT_EQ(b.descricao, a.descricao);
        EXPECT_EQ(b.cor, a.cor);
        EXPECT_EQ(b.material, a.material);
    }
}

// A price with one separator and three digits after it is refused naming it: "1.234" is a
// thousand reais in one spreadsheet and R$ 1,23 in another.
TEST(ExportacaoImportacao, AmbiguousPricesAreRefusedNamingThem)
{
    // Anel has the doubtful form in the price and Brinco in the cost, so both columns are covered.
    // Colar passes: "1.234,00" has both separators, which settles that the dot marks thousands,
    // and "0,5" has a single digit after the comma.
    const ResultadoCsvProdutos lido = parseProdutosCsv(QStringLiteral("Nome;Preço;Custo\n"
                                                                      "Anel;1.234;1,00\n"
                                                                      "Brinco;12,50;1,234\n"
                                                                      "Colar;1.234,00;0,5\n"));
    ASSERT_EQ(lido.produtos.size(), 1u);
    EXPECT_EQ(lido.produtos[0].preco_venda, 123400);
    ASSERT_EQ(lido.erros.size(), 2u);
    EXPECT_EQ(lido.erros[0].frase(),
              QStringLiteral("Linha 2 (Anel): preço de venda \"1.234\" ambíguo (mil ou um real?): escreva com duas "
                             "casas decimais, como 1234,00 ou 1,23."));
    EXPECT_TRUE(lido.erros[1].motivo.startsWith(QStringLiteral("custo \"1,234\" ambíguo")))
        << lido.erros[1].frase().toStdString();
}

// Googletest builds a new fixture object for each test, so each one starts with its own temporary
// home. m_home is declared before the repositories and therefore exists before them and is
// destroyed after them.
class ImportacaoBancoTest : public ::testing::Test {
protected:
    // Writes the bytes untouched, with no text mode, so line ends and characters outside UTF-8
    // reach the reader as given. The file is closed when arquivo goes out of scope, so the
    // returned path can be read at once.
    QString gravar(const QString &nome, const QByteArray &bytes) const
    {
        const QString caminho = m_home.path() + u'/' + nome;
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
        return caminho;
    }

    test::TempHome m_home;
    ProdutoRepository m_produtos;
    CategoriaRepository m_categorias;
};

TEST_F(ImportacaoBancoTest, ExportedFileReimportedUnchangedOnlyUpdates)
{
    // Quotes and a semicolon in the name, and leading zeros in the barcode, have to survive the
    // trip through the file.
    const Produto anel = test::criarProduto(QStringLiteral("Anel \"Lua\"; prata"), 4990, 7, QStringLiteral("0012345"));
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 1500, 3);
    // Makes the product inactive as well: the export has to include it and the import must not
    // switch it on again.
    test::sql(QStringLiteral("UPDATE produtos SET ativo = 0, categoria = ?, descricao = ? WHERE id = ?"),
              {QStringLiteral("Anéis"), QStringLiteral("linha 1\nlinha 2"), anel.id});
    // Serves both as the content of the export and as the state the catalogue is compared with
    // afterwards.
    const std::vector<Produto> antes = m_produtos.getAll();

    const TabelaCsv tabela = csvProdutos(antes);
    const PreviaImportacao previa = prepararImportacao({buildCsvText(tabela.cabecalho, tabela.linhas)}, m_produtos);
    // Both rows must be recognised as registered products. Any that landed in novos would be
    // stored a second time.
    EXPECT_TRUE(previa.novos.empty());
    EXPECT_EQ(previa.aAtualizar.size(), 2u);
    EXPECT_TRUE(previa.erros.empty());

    // Stock changed at the counter after the export: the import must keep it.
    test::sql(QStringLiteral("UPDATE produtos SET estoque_atual = 2 WHERE id = ?"), {brinco.id});
    const ResultadoImportacao resultado = importarProdutos(previa, m_produtos, m_categorias);
    // The counts start with inserted and then updated rows; here two are updated and nothing else
    // happens.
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
    // The file still says 3, but the sale made it 2. Writing the file's stock on an update would
    // bring the sold unit back.
    EXPECT_EQ(m_produtos.getById(brinco.id)->estoque_atual, 2);
    // The UPDATE above wrote "Anéis" only as text on the product; the import also registers it as
    // an active category, once.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias WHERE nome = ? AND ativo = 1"),
                           {QStringLiteral("Anéis")}),
              1);
}

TEST_F(ImportacaoBancoTest, NewRowsGetSkusAndBarcodeConflictsAreCounted)
{
    test::criarProduto(QStringLiteral("Antigo"), 100, 1, QStringLiteral("789"));
    // No WHERE is needed, as "Antigo" is the only product so far. 1005 becomes the highest number
    // that automatic SKUs continue from.
    test::sql(QStringLiteral("UPDATE produtos SET sku = '1005'"));
    // One row per outcome: Novo A brings its own SKU, Novo B needs one, Conflito repeats the
    // barcode of "Antigo", and Ruim has a price that does not read.
    const QString arquivo = QStringLiteral("Nome;SKU;Preço;Custo;Estoque;Código de barras;Categoria\n"
                                           "Novo A;1006;10;5;4;;Colares\n"
                                           "Novo B;;10;5;;;  Colares \n"
                                           "Conflito;;10;5;;789;\n"
                                           "Ruim;;x;5;;;\n");
    const PreviaImportacao previa = prepararImportacao({arquivo}, m_produtos);
    // Conflito still counts as new in the preview. Its barcode clash shows up only when the rows
    // are written.
    EXPECT_EQ(previa.novos.size(), 3u);
    EXPECT_EQ(previa.erros.size(), 1u);

    // Two inserted, none updated, one barcode conflict, and in the last place the one refused row
    // of the preview.
    EXPECT_EQ(importarProdutos(previa, m_produtos, m_categorias), (ResultadoImportacao{2, 0, 1, 0, 1}));
    // The catalogue ends at 1005 and the file itself uses 1006, so the first free number is 1007.
    EXPECT_EQ(test::texto(QStringLiteral("SELECT sku FROM produtos WHERE nome = 'Novo B'")), QStringLiteral("1007"));
    // A new product does take its stock from the file, unlike an update, which keeps the stock
    // already stored.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE nome = 'Novo A'")), 4);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM produtos WHERE nome = 'Conflito'")), 0);
    // "Colares" and "  Colares " differ only in spacing and must give one category.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias")), 1);
}

TEST_F(ImportacaoBancoTest, UnusableFilesStopBeforeTheDatabase)
{
    // In turn: an empty file, a header without the cost column, and a row whose cells are all
    // empty. None leaves a product to import.
    for (const char *arquivo : {"", "Nome;Preço\nA;1", "Nome;Preço;Custo\n;;\n"}) {
        try {
            prepararImportacao({QString::fromUtf8(arquivo)}, m_produtos);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "aceito: " << arquivo;
        } catch (const RuleError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    try {
        // The header is complete but only a blank line follows, so the sentence must speak of
        // missing rows and not of columns.
        prepararImportacao({QStringLiteral("Nome;Preço;Custo\n\n")}, m_produtos);
        ADD_FAILURE() << "aceito sem linhas";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhuma linha de produto encontrada no arquivo."));
    }
}

// A spreadsheet in Brazil saves "CSV" in Windows-1252: read from the disk, accents and the
// euro sign arrive in the database as they were typed.
TEST_F(ImportacaoBancoTest, Windows1252FileImportsWithItsAccents)
{
    // The literal is split after \xF5 because a hex escape takes in every hex digit that follows,
    // and the "e" of "es" is one. Byte \x80 is the euro sign in Windows-1252 but cannot start a
    // character in UTF-8.
    const QString caminho =
        gravar(QStringLiteral("planilha.csv"), QByteArray("Nome;Pre\xE7o;Custo;Categoria;Descri\xE7\xE3o\r\n"
                                                          "Anel Prata Cora\xE7\xE3o;R$ 59,90;20;Cora\xE7\xF5"
                                                          "es;Vale \x80 5\r\n"));
    const PreviaImportacao previa = prepararImportacao(lerArquivoCsvProdutos(caminho), m_produtos);
    // The encoding is worked out from the bytes alone, as the file carries no mark for it.
    EXPECT_EQ(previa.codificacao, CodificacaoCsv::Windows1252);
    EXPECT_EQ(importarProdutos(previa, m_produtos, m_categorias), (ResultadoImportacao{1, 0, 0, 0, 0}));

    const Produto p = m_produtos.getAll().front();
    EXPECT_EQ(p.nome, QStringLiteral("Anel Prata Coração"));
    EXPECT_EQ(p.preco_venda, 5990);
    EXPECT_EQ(p.categoria, QStringLiteral("Corações"));
    EXPECT_EQ(p.descricao, QStringLiteral("Vale € 5"));
    EXPECT_EQ(m_categorias.listAtivas().front().nome, QStringLiteral("Corações"));
}

// The refused rows saved as a file of their own, fixed in a spreadsheet and imported
// again: every cell comes back as it was, header and all.
TEST_F(ImportacaoBancoTest, RefusedRowsSavedApartImportOnceFixed)
{
    // This file uses commas, which is why the prices are quoted. Anel Prata has a cost ending in
    // the letter O and Colar has no price, so both are refused while Brinco passes. The literal
    // breaks after \xF3 because the "d" of "digo" would be taken as a hex digit.
    const QString caminho =
        gravar(QStringLiteral("produtos.csv"),
               QByteArray("Nome,C\xF3"
                          "digo de barras,Pre\xE7o,Custo,Descri\xE7\xE3o\n"
                          "Brinco,,10,5,\n"
                          "Anel Prata,\"=\"\"0012345\"\"\",\"R$ 1.299,00\",\"12,9O\",\"Lua; \"\"nova\"\"\"\n"
                          "Colar,,,5,'=SOMA(A1)\n"));
    const PreviaImportacao previa = prepararImportacao(lerArquivoCsvProdutos(caminho), m_produtos);
    ASSERT_EQ(previa.erros.size(), 2u);
    EXPECT_EQ(previa.erros[0].frase(), QStringLiteral("Linha 3 (Anel Prata): custo \"12,9O\" inválido."));
    EXPECT_EQ(previa.erros[1].frase(), QStringLiteral("Linha 4 (Colar): preço de venda vazio."));
    // Stores only Brinco. The two refused rows remain in previa.erros for the file saved next.
    importarProdutos(previa, m_produtos, m_categorias);

    const ResultadoExportacao salvo =
        salvarCsv(exportacaoLinhasRecusadas(previa.cabecalho, previa.erros), [](const QString &) {});
    // The steps below open the saved file, so there is no point in going on without it.
    ASSERT_TRUE(salvo.salvo) << salvo.mensagem.toStdString();
    // The path as the system writes it ("\" on Windows).
    EXPECT_EQ(QDir::fromNativeSeparators(salvo.caminho),
              m_home.downloadsFolder() + QStringLiteral("/produtos-recusados-") + todayKey() + QStringLiteral(".csv"));

    // Fixed in the spreadsheet: the typo and the missing price.
    TextoCsv corrigido = lerTextoCsv(lerArquivoCsvProdutos(salvo.caminho).bytes);
    // The rows came from a Windows-1252 file, but the saved one is UTF-8.
    EXPECT_EQ(corrigido.codificacao, CodificacaoCsv::Utf8);
    // The saved file separates cells with semicolons. In "Colar;;;5" the empty cells are barcode
    // and price, so the 30 goes into the third column. If either replacement found nothing, its
    // row would be refused again and the check below would fail.
    corrigido.texto.replace(QStringLiteral("12,9O"), QStringLiteral("12,90"))
        .replace(QStringLiteral("Colar;;;5"), QStringLiteral("Colar;;30;5"));
    const PreviaImportacao denovo = prepararImportacao(corrigido, m_produtos);
    EXPECT_TRUE(denovo.erros.empty());
    // Both rows go in as new products, since neither was stored the first time.
    EXPECT_EQ(importarProdutos(denovo, m_produtos, m_categorias), (ResultadoImportacao{2, 0, 0, 0, 0}));

    // Found by the bare digits: the ="…" wrapping was removed and the leading zeros were kept.
    const auto anel = m_produtos.getByCodigoBarras(QStringLiteral("0012345"));
    ASSERT_TRUE(anel.has_value());
    EXPECT_EQ(anel->nome, QStringLiteral("Anel Prata"));
    EXPECT_EQ(anel->preco_venda, 129900);
    EXPECT_EQ(anel->custo, 1290);
    EXPECT_EQ(anel->descricao, QStringLiteral("Lua; \"nova\""));
    // The apostrophe in front of the formula was only protection, so it is not stored, even after
    // going out to a file and coming back.
    EXPECT_EQ(test::texto(QStringLiteral("SELECT descricao FROM produtos WHERE nome = 'Colar'")),
              QStringLiteral("=SOMA(A1)"));
    // Brinco from the first import plus the two corrected rows: nothing was stored twice.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM produtos")), 3);
}

// The file's categories are the catalogue's, whatever their letter case, accents or spacing:
// no "brincos" beside "Brincos", and every product carries the registered spelling.
// A refused row's barcode goes out as the catalogue export writes it, so the spreadsheet
// that fixes the row keeps its leading zeros and long digits; a code the import refused
// (a spreadsheet's scientific notation) stays as it was, for the person to fix.
TEST_F(ImportacaoBancoTest, RefusedRowsKeepTheirBarcodesProtected)
{
    // Every row is refused, for different reasons: Anel, Brinco and Tiara have no price, Colar has
    // a cost that does not read, and Pulseira has a barcode in scientific notation.
    const QString arquivo = QStringLiteral("Nome;Código de barras;Preço;Custo\n"
                                           "Anel;0012345;;5\n"
                                           "Brinco;\"=\"\"0099\"\"\";;5\n"
                                           "Colar;7891234567895;10;x\n"
                                           "Pulseira;7,89123E+12;10;5\n"
                                           "Tiara;;;5\n");
    const PreviaImportacao previa = prepararImportacao({arquivo}, m_produtos);
    ASSERT_EQ(previa.erros.size(), 5u);
    const QStringList linhas = buildCsvText(previa.cabecalho, csvLinhasRecusadas(previa.cabecalho, previa.erros).linhas)
                                   .split(QStringLiteral("\r\n"));
    // The cell written as the catalogue export writes a barcode: ="…", quoted for the file.
    EXPECT_EQ(escapeCsvCell(formatCsvText(QStringLiteral("0099"))), QStringLiteral("\"=\"\"0099\"\"\""));
    // mid(1) leaves out the header. Brinco came in already wrapped and must not be wrapped twice,
    // and Tiara's empty barcode stays empty. The list has no empty last item, so the text does not
    // end in a line break.
    EXPECT_EQ(linhas.mid(1), (QStringList{QStringLiteral("Anel;\"=\"\"0012345\"\"\";;5"),
                                          QStringLiteral("Brinco;\"=\"\"0099\"\"\";;5"),
                                          QStringLiteral("Colar;\"=\"\"7891234567895\"\"\";10;x"),
                                          QStringLiteral("Pulseira;7,89123E+12;10;5"), QStringLiteral("Tiara;;;5")}));
}

TEST_F(ImportacaoBancoTest, CategoriesOfTheFileReuseTheRegisteredSpelling)
{
    m_categorias.create(QStringLiteral("Brincos"));
    // Created and then made inactive, so the import has to find a category that the active list
    // does not show.
    m_categorias.inativar(m_categorias.create(QStringLiteral("Anéis")).id);
    test::criarProduto(QStringLiteral("Argola"), 100, 1);
    // Typed as "arg" in the file: the match ignores letter case, so that row updates Argola and
    // does not add a second one.
    test::sql(QStringLiteral("UPDATE produtos SET sku = 'ARG'"));

    // "brincos" and " BRÍNCOS " both lead to "Brincos", and "ANEIS" to the inactive "Anéis".
    // "colares" and "Colares" match nothing registered, only each other, so the first spelling is
    // used for both.
    const QString arquivo = QStringLiteral("Nome;SKU;Preço;Custo;Categoria\n"
                                           "Argola;arg;10;5;brincos\n"
                                           "Solitário;;10;5;ANEIS\n"
                                           "Gota;;10;5; BRÍNCOS \n"
                                           "Lua;;10;5;colares\n"
                                           "Sol;;10;5;Colares\n");
    const PreviaImportacao previa = prepararImportacao({arquivo}, m_produtos);
    // The preview names what the import will register: one new category, as first written
    // (the inactive "Anéis" is brought back, not made again).
    EXPECT_EQ(previa.categoriasNovas, QStringList{QStringLiteral("colares")});
    importarProdutos(previa, m_produtos, m_categorias);

    QStringList nomes;
    for (const Categoria &c : m_categorias.listAtivas())
        nomes.append(c.nome);
    // "Anéis" is in the active list again, which shows that the import reactivated it.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Anéis"), QStringLiteral("Brincos"), QStringLiteral("colares")}));
    // Counts inactive categories too, so a duplicate hidden from the active list would be noticed.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias")), 3);
    QStringList categorias;
    for (const Produto &p : m_produtos.getAll())
        categorias.append(p.nome + u'=' + p.categoria.value_or(QString()));
    // In name order, as getAll returns them, not in the order of the file. Every product carries
    // the registered spelling, whatever its own row said.
    EXPECT_EQ(categorias, (QStringList{QStringLiteral("Argola=Brincos"), QStringLiteral("Gota=Brincos"),
                                       QStringLiteral("Lua=colares"), QStringLiteral("Sol=colares"),
                                       QStringLiteral("Solitário=Anéis")}));
}

} // namespace
} // namespace pdv
