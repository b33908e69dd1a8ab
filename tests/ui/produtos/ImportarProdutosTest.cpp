// Export the catalogue, edit the file as a spreadsheet would, drop it on the import dialog.
#include "CatalogoApp.h"
#include "LojaTeste.h"

#include "core/text/DateText.h"
#include "ui/screens/produtos/ImportarProdutosDialog.h"
#include "ui/screens/produtos/ProdutosModel.h"
#include "ui/screens/produtos/TelaProdutos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

using test::numero;
using test::texto;

// Adds the steps these cases share: write a file into the test's home folder, open the dialog from
// the product list, and drop the file on it. abrirDialogo clicks a button of the product list, so
// each case opens /produtos and waits for the screen first.
class ImportarProdutos : public test::CatalogoApp {
protected:
    // Drops the file on the dialog as the file manager would.
    void soltar(QWidget *dialogo, const QString &caminho)
    {
        // Both events keep only a pointer to this object, so it has to outlive the two sendEvent
        // calls.
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(caminho)});
        const QPoint meio = dialogo->rect().center();
        // In a real drag, Qt offers the drop only to a widget that accepted the drag entering it.
        // sendEvent skips that rule, so the assertion after it takes its place.
        QDragEnterEvent entrar(meio, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialogo, &entrar);
        // ASSERT_ macros return without a value, so this helper has to stay void. A failure here
        // ends the helper only, and the test body goes on.
        ASSERT_TRUE(entrar.isAccepted());
        // Read between the two events, while the file still hovers over the dialog.
        EXPECT_EQ(app.find<QPushButton>(QStringLiteral("areaSoltarArquivo"))->text(),
                  QStringLiteral("Solte o arquivo aqui"));
        QDropEvent soltarEvento(QPointF(meio), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialogo, &soltarEvento);
    }

    ui::ImportarProdutosDialog *abrirDialogo()
    {
        app.click(QStringLiteral("importarProdutos"));
        return app.waitFor<ui::ImportarProdutosDialog>(QStringLiteral("importarProdutosDialog"));
    }

    // Takes bytes rather than a QString, so each case decides the encoding. The QFile closes as
    // the function returns, which puts the content on disk before the dialog reads it. Writing a
    // name again replaces the old file.
    QString escrever(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = app.home().path() + u'/' + nome;
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return caminho;
    }
};

// Four data rows come back: Anel and Brinco carry the SKUs of existing products (two updates),
// Pulseira has none (one new), and the nameless row is the one error.
TEST_F(ImportarProdutos, ExportedFileEditedInASpreadsheetComesBackWithCountersErrorsAndStockKept)
{
    // Prices are in cents, so 4990 is written to the file as 49,90. The barcode starts with zeros
    // on purpose: read as a number it would come back as 12345.
    const Produto anel = test::criarProduto(QStringLiteral("Anel"), 4990, 7, QStringLiteral("0012345"));
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 1500, 3);
    test::sql(QStringLiteral("UPDATE produtos SET sku = 'A1' WHERE id = ?"), {anel.id});
    test::sql(QStringLiteral("UPDATE produtos SET sku = 'B2' WHERE id = ?"), {brinco.id});

    abrir(QStringLiteral("/produtos"));
    auto *tela = app.waitFor<ui::TelaProdutos>(QStringLiteral("telaProdutos"));
    ASSERT_NE(tela, nullptr);
    app.click(QStringLiteral("exportarProdutos"));
    const QString aviso = responder(true);
    ASSERT_TRUE(aviso.startsWith(QStringLiteral("Arquivo salvo em:\n"))) << aviso.toStdString();
    // Everything after the first line break of the message is the path.
    const QString exportado = aviso.section(u'\n', 1);

    // What the owner does in the spreadsheet: a new price, a stock typed over (ignored on
    // update), a new row without SKU, and a row without a name.
    QFile arquivo(exportado);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QString csv = QString::fromUtf8(arquivo.readAll());
    arquivo.close();
    ASSERT_TRUE(csv.contains(QStringLiteral("Anel;A1;")));
    // Only the price and the stock change; the value between them stays. replace does nothing when
    // the text is not found, and the price check at the end would then still see 4990 instead of
    // 5990.
    csv.replace(QStringLiteral("49,90;24,95;7;"), QStringLiteral("59,90;24,95;99;"));
    csv += QStringLiteral("\r\nPulseira;;;Pulseiras;12,00;5,00;4;Sim;;;\r\n;;;;1,00;1,00;;;;;\r\n");
    const QString editado = escrever(QStringLiteral("produtos editado.csv"), csv.toUtf8());

    auto *dialogo = abrirDialogo();
    ASSERT_NE(dialogo, nullptr);
    soltar(dialogo, editado);
    // textoDe waits for the preview to be filled in; the other labels are then read without
    // waiting.
    EXPECT_EQ(textoDe(QStringLiteral("contadorNovos")), QStringLiteral("1"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("contadorAtualizar"))->text(), QStringLiteral("2"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("contadorErros"))->text(), QStringLiteral("1"));
    // The total includes the refused row but not the header: 1 new + 2 updated + 1 error = 4.
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("resumoPrevia"))->text(),
              QStringLiteral("produtos editado.csv — 4 linha(s) lida(s)"));
    auto *erros = app.find<QListView>(QStringLiteral("listaErros"));
    ASSERT_NE(erros, nullptr);
    EXPECT_EQ(erros->model()->index(0, 0).data().toString(), QStringLiteral("Linha 5: nome vazio."));
    EXPECT_EQ(app.find(QStringLiteral("avisoCodificacao")), nullptr); // the export is UTF-8
    auto *acao = app.find<QPushButton>(QStringLiteral("confirmarImportacao"));
    EXPECT_EQ(acao->text(), QStringLiteral("Importar 1 e atualizar 2"));

    app.click(QStringLiteral("confirmarImportacao"));
    EXPECT_EQ(textoDe(QStringLiteral("resumoResultado")), QStringLiteral("1 importado, 2 atualizados."));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("detalhesResultado"))->text(),
              QStringLiteral("2 já cadastrado(s) — dados atualizados (estoque preservado).\n"
                             "1 linha(s) com erro — ignorada(s)."));
    EXPECT_EQ(numero(QStringLiteral("SELECT preco_venda FROM produtos WHERE sku = 'A1'")), 5990);
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE sku = 'A1'")), 7);
    EXPECT_EQ(texto(QStringLiteral("SELECT codigo_barras FROM produtos WHERE sku = 'A1'")), QStringLiteral("0012345"));
    // The empty SKU cell was numbered by the import. With only A1 and B2 taken, the number given
    // is 1001.
    EXPECT_EQ(texto(QStringLiteral("SELECT sku FROM produtos WHERE nome = 'Pulseira'")), QStringLiteral("1001"));
    // The category named in the new row did not exist before, so the import created it.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM categorias WHERE nome = 'Pulseiras'")), 1);

    // "Concluir" closes; the list has reloaded with the new product.
    app.click(QStringLiteral("concluirImportacao"));
    // The reload ends some time after the click, so the count is awaited: two products from the
    // start plus Pulseira.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tela->model()->rowCount() == 3; }, 15000));
    EXPECT_EQ(app.find(QStringLiteral("importarProdutosDialog")), nullptr);
}

// A spreadsheet's own "CSV" (Windows-1252) is read and says so; the refused rows are
// named and saved as a file of their own, in the form the import reads back.
TEST_F(ImportarProdutos, Windows1252FileIsReadAndItsRefusedRowsSavedApart)
{
    abrir(QStringLiteral("/produtos"));
    ASSERT_NE(app.waitFor<ui::TelaProdutos>(QStringLiteral("telaProdutos")), nullptr);
    auto *dialogo = abrirDialogo();
    ASSERT_NE(dialogo, nullptr);
    // In Windows-1252, E7 is "ç" and E3 is "ã"; E7 followed by a plain "o" is not valid UTF-8. The
    // last cost ends in the letter O, not a zero, which makes that row the refused one. A hex
    // escape swallows any hex digit after it, so a letter from a to f could not directly follow
    // one here.
    soltar(dialogo, escrever(QStringLiteral("planilha.csv"), QByteArray("Nome;Pre\xE7o;Custo\r\n"
                                                                        "Anel Prata Cora\xE7\xE3o;59,90;20\r\n"
                                                                        "Anel Prata;10;12,9O\r\n")));
    EXPECT_EQ(textoDe(QStringLiteral("avisoCodificacao")), QStringLiteral("Arquivo lido como Windows-1252."));
    auto *erros = app.find<QListView>(QStringLiteral("listaErros"));
    ASSERT_NE(erros, nullptr);
    EXPECT_EQ(erros->model()->index(0, 0).data().toString(),
              QStringLiteral("Linha 3 (Anel Prata): custo \"12,9O\" inválido."));

    auto *salvar = app.find<QPushButton>(QStringLiteral("salvarRecusadas"));
    ASSERT_NE(salvar, nullptr);
    app.click(QStringLiteral("salvarRecusadas"));
    // Read right after the click, before the wait for the dialog, because the label goes back to
    // its usual text once the save is over.
    EXPECT_EQ(salvar->text(), QStringLiteral("Salvando…"));
    const QString aviso = responder(true);
    ASSERT_TRUE(aviso.startsWith(QStringLiteral("Arquivo salvo em:\n"))) << aviso.toStdString();
    const QString salvo = aviso.section(u'\n', 1);
    // The path as the system writes it (backslashes on Windows).
    EXPECT_TRUE(QDir::fromNativeSeparators(salvo).endsWith(QStringLiteral("/produtos-recusados-") + todayKey() +
                                                           QStringLiteral(".csv")));
    QFile arquivo(salvo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark, and the "ç" that came in as E7 is written as
    // C3 A7. After the header comes only the refused row, with its bad cost as typed and no line
    // break at the end.
    EXPECT_EQ(arquivo.readAll(), QByteArray("\xEF\xBB\xBFNome;Pre\xC3\xA7o;Custo\r\nAnel Prata;10;12,9O"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return salvar->text() == u"Salvar linhas recusadas"; }, 15000));

    app.click(QStringLiteral("confirmarImportacao"));
    EXPECT_EQ(textoDe(QStringLiteral("resumoResultado")), QStringLiteral("1 importado, 0 atualizados."));
    // The refused row did not hold back the good one, and the accents show that the bytes were
    // decoded as Windows-1252.
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM produtos")), QStringLiteral("Anel Prata Coração"));
}

TEST_F(ImportarProdutos, UnusableFilesAreRefusedWithTheirSentenceAndTheDialogStaysAtTheStart)
{
    abrir(QStringLiteral("/produtos"));
    ASSERT_NE(app.waitFor<ui::TelaProdutos>(QStringLiteral("telaProdutos")), nullptr);
    auto *dialogo = abrirDialogo();
    ASSERT_NE(dialogo, nullptr);
    // One dialog serves all the cases in turn, so a refusal that left something behind would show
    // in the next one. The upper-case .CSV and the .txt get as far as having their content judged,
    // and a file of blanks and a line break counts as empty.
    const struct {
        const char *caso;
        QString nome;
        QByteArray conteudo;
        QString mensagem;
    } casos[] = {
        {"planilha do Excel", QStringLiteral("produtos.xlsx"), "PK",
         QStringLiteral("Selecione um arquivo .csv ou .txt (delimitado por \";\"). Se o seu arquivo é Excel (.xlsx), "
                        "abra no Excel e use \"Salvar como\" → CSV.")},
        {"sem a coluna Custo", QStringLiteral("sem custo.CSV"), "Nome;Pre\xC3\xA7o\r\nAnel;10",
         QStringLiteral("O cabeçalho não tem as colunas obrigatórias: Custo.\n\n"
                        "Dica: gere um modelo clicando em \"Exportar\" nesta tela.")},
        {"só o cabeçalho", QStringLiteral("vazio.txt"), "Nome;Pre\xC3\xA7o;Custo\r\n",
         QStringLiteral("Nenhuma linha de produto encontrada no arquivo.")},
        {"vazio", QStringLiteral("nada.csv"), "  \r\n", QStringLiteral("O arquivo está vazio.")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Hands the path straight to the dialog, without the drop. The message has to be answered
        // before the next file is read.
        dialogo->lerArquivo(escrever(caso.nome, caso.conteudo));
        EXPECT_EQ(responder(true), caso.mensagem);
        // The title is read after Return was pressed, so the host has to keep it once the message
        // closes.
        EXPECT_EQ(dialogos().title(), QStringLiteral("Importar produtos"));
        EXPECT_NE(app.find(QStringLiteral("areaSoltarArquivo")), nullptr);
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM produtos")), 0);
}

} // namespace
} // namespace pdv
