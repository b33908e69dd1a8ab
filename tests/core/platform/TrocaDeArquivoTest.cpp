// The file swap behind a restore: it must replace an existing file (Windows' plain rename
// refuses to), and leave the destination as it was when it fails.
#include "core/platform/TrocaDeArquivo.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <optional>

namespace pdv {
namespace {

// The marker keeps a missing file apart from an empty one, which would read as no bytes.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// A failed ASSERT leaves this helper but not the calling test. The file is closed on return, so
// its bytes are written out before the swap.
void gravar(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TrocaDeArquivo, ReplacesTheDestinationWhetherOrNotItExists)
{
    // A nullopt stands for a file that is absent at the start. The second case's old content is
    // longer than the new one, so a mere overwrite would leave a tail behind.
    const struct {
        const char *caso;
        std::optional<QByteArray> origem;
        std::optional<QByteArray> destino;
        bool troca;
        QByteArray destinoDepois;
    } casos[] = {
        {"new name", QByteArray("copia"), std::nullopt, true, "copia"},
        {"over an existing file", QByteArray("copia"), QByteArray("banco antigo, maior que a copia"), true, "copia"},
        {"nothing to move", std::nullopt, QByteArray("banco antigo"), false, "banco antigo"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        QTemporaryDir pasta;
        const QString origem = pasta.filePath(QStringLiteral("pdv.db.restaurando"));
        const QString destino = pasta.filePath(QStringLiteral("pdv.db"));
        if (caso.origem)
            gravar(origem, *caso.origem);
        if (caso.destino)
            gravar(destino, *caso.destino);

        // An empty text means success.
        const QString erro = substituirArquivo(origem, destino);
        EXPECT_EQ(erro.isEmpty(), caso.troca) << erro.toStdString();
        EXPECT_EQ(conteudo(destino), caso.destinoDepois);
        EXPECT_FALSE(QFile::exists(origem));
        // One file in the folder means that no temporary or set-aside copy remains beside the
        // destination, whether the swap worked or failed.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
    }
}

} // namespace
} // namespace pdv
