// A product file is read within a bound: a runaway file or a device never exhausts memory.
#include "core/services/ArquivoCsvProdutos.h"
#include "core/Failure.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace pdv {
namespace {

TEST(ArquivoCsvProdutos, FilesAboveTheBoundAndEndlessDevicesAreRefused)
{
    test::TempHome home;
    const QString grande = home.path() + QStringLiteral("/grande.csv");
    QFile arquivo(grande);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // One byte past the limit is enough to be refused; resize sets the length without the test
    // having to write the contents.
    ASSERT_TRUE(arquivo.resize(TAMANHO_MAXIMO_CSV_PRODUTOS + 1));
    arquivo.close();
    // The device reports no useful size and never reaches an end, so a check of the file size
    // alone would not stop it; the limit has to hold during the read as well.
    for (const QString &caminho : {grande, QStringLiteral("/dev/zero")}) {
        try {
            lerArquivoCsvProdutos(caminho);
            ADD_FAILURE() << caminho.toStdString();
        } catch (const RuleError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo passa de 40 MB")))
                << e.message().toStdString();
        }
    }

    const QString pequeno = home.path() + QStringLiteral("/pequeno.csv");
    QFile ok(pequeno);
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    // The sample starts with a UTF-8 byte order mark, which the reader recognises as UTF-8 and
    // still returns untouched among the bytes.
    ok.write("\xEF\xBB\xBFNome;Pre\xC3\xA7o;Custo\r\nAnel;1;1\r\n");
    ok.close();
    const BytesCsv lido = lerArquivoCsvProdutos(pequeno);
    EXPECT_EQ(lido.bytes, QByteArray("\xEF\xBB\xBFNome;Pre\xC3\xA7o;Custo\r\nAnel;1;1\r\n"));
    EXPECT_EQ(lido.codificacao, CodificacaoCsv::Utf8);
    // A file that cannot be opened is a BareError, unlike the size limit, which is a RuleError.
    EXPECT_THROW(lerArquivoCsvProdutos(home.path() + QStringLiteral("/nao-existe.csv")), BareError);
}

} // namespace
} // namespace pdv
