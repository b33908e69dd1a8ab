#include "core/text/Csv.h"
#include "core/services/GravacaoCsv.h"
#include "core/text/DateText.h"

#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace pdv {
namespace {

TEST(Csv, CellsAreQuotedOnlyWhenTheyMustBe)
{
    const std::pair<CsvCell, QString> casos[] = {
        {std::nullopt, QString()},
        {QStringLiteral("Rua A, 10, fundos"), QStringLiteral("Rua A, 10, fundos")},
        {QStringLiteral("Brinco \"Gota\"; prata"), QStringLiteral("\"Brinco \"\"Gota\"\"; prata\"")},
        {QStringLiteral("linha 1\nlinha 2"), QStringLiteral("\"linha 1\nlinha 2\"")},
        {QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        {formatCsvText(QStringLiteral("0789")), QStringLiteral("\"=\"\"0789\"\"\"")},
        {formatCsvText(QString()), QString()},
        {formatCsvText(std::nullopt), QString()},
    };
    for (const auto &[valor, celula] : casos)
        EXPECT_EQ(escapeCsvCell(valor), celula);
}

// A name, note or operator that a spreadsheet would run as a formula is written as text;
// numbers and the barcode's ="…" form keep working as such. The import reads them back.
TEST(Csv, FormulaLikeTextIsNeutralisedNumbersAndForcedTextAreNot)
{
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"")},
        {QStringLiteral("+55 11 9999"), QStringLiteral("'+55 11 9999")},
        {QStringLiteral("-Ana"), QStringLiteral("'-Ana")},
        {QStringLiteral("@SOMA(A1)"), QStringLiteral("'@SOMA(A1)")},
        {QStringLiteral("\tx"), QStringLiteral("'\tx")},
        {QStringLiteral("\rx"), QStringLiteral("\"'\rx\"")},
        {QStringLiteral("=\"a\"&CMD()&\"b\""), QStringLiteral("\"'=\"\"a\"\"&CMD()&\"\"b\"\"\"")},
        {QStringLiteral("-12,00"), QStringLiteral("-12,00")},
        {QStringLiteral("-5"), QStringLiteral("-5")},
        {formatCsvText(QStringLiteral("0789")), QStringLiteral("\"=\"\"0789\"\"\"")},
        {QStringLiteral("Ana = Bia"), QStringLiteral("Ana = Bia")},
        // A text of its own starting with an apostrophe before a formula sign keeps it.
        {QStringLiteral("'=x"), QStringLiteral("''=x")},
        {QStringLiteral("'-5"), QStringLiteral("''-5")},
        {QStringLiteral("''=x"), QStringLiteral("'''=x")},
        {QStringLiteral("''"), QStringLiteral("''")},
        {QStringLiteral("'Anel'"), QStringLiteral("'Anel'")},
    };
    for (const auto &[texto, escrito] : casos)
        EXPECT_EQ(escapeCsvCell(texto), escrito) << texto.toStdString();
}

TEST(Csv, MoneyHasTwoDecimalsAndNoGrouping)
{
    const std::pair<Cents, const char *> casos[] = {
        {123456, "1234,56"}, {50, "0,50"}, {5, "0,05"}, {-1200, "-12,00"}, {0, "0,00"}, {-5, "-0,05"},
    };
    for (const auto &[valor, texto] : casos)
        EXPECT_EQ(formatCsvMoney(valor), QString::fromUtf8(texto));
}

TEST(Csv, LinesAreJoinedWithCrLfAndNoFinalLineEnd)
{
    const QStringList header{QStringLiteral("Nome"), QStringLiteral("Observações")};
    EXPECT_EQ(buildCsvText(header, {}), QStringLiteral("Nome;Observações"));
    EXPECT_EQ(
        buildCsvText(header, {{QStringLiteral("Ana"), std::nullopt}, {QStringLiteral("Bia"), QStringLiteral("a;b")}}),
        QStringLiteral("Nome;Observações\r\nAna;\r\nBia;\"a;b\""));
}

void nada(const QString &)
{
}

TEST(Csv, ExportSavesTodaysFileAndTellsWhere)
{
    test::TempHome home;
    const ResultadoExportacao primeiro = salvarCsv(QStringLiteral("clientes"), {QStringLiteral("Nome")}, {}, nada);
    // The path as the program shows it: with backslashes on Windows.
    const QString nome = QDir::toNativeSeparators(home.downloadsFolder() + QStringLiteral("/clientes-") + todayKey());
    EXPECT_TRUE(primeiro.salvo);
    EXPECT_EQ(primeiro.caminho, nome + QStringLiteral(".csv"));
    EXPECT_EQ(primeiro.titulo, QStringLiteral("Exportação concluída"));
    EXPECT_EQ(primeiro.mensagem, QStringLiteral("Arquivo salvo em:\n") + nome + QStringLiteral(".csv"));
    EXPECT_EQ(salvarCsv(QStringLiteral("clientes"), {QStringLiteral("Nome")}, {}, nada).caminho,
              nome + QStringLiteral(" (1).csv"));

    // A file in place of the Downloads folder: the screen's own sentence, no host text.
    QFile::remove(nome + QStringLiteral(".csv"));
    QFile::remove(nome + QStringLiteral(" (1).csv"));
    // (Its path is taken first: Windows answers no Downloads folder once it is gone.)
    const QString downloads = home.downloadsFolder();
    QDir(downloads).removeRecursively();
    QFile bloqueio(downloads);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const ResultadoExportacao falha = salvarCsv(QStringLiteral("clientes"), {QStringLiteral("Nome")}, {}, nada);
    EXPECT_FALSE(falha.salvo);
    EXPECT_EQ(falha.titulo, QStringLiteral("Exportação"));
    EXPECT_EQ(falha.mensagem, QStringLiteral("Não foi possível exportar o arquivo."));
}

} // namespace
} // namespace pdv
