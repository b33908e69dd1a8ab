#include "core/services/ArquivoCsvProdutos.h"

#include "core/Failure.h"

#include <QtCore/QFile>

namespace pdv {

BytesCsv lerArquivoCsvProdutos(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw BareError(arquivo.errorString());
    // The size a device reports may be 0 or a lie: the read itself is what is bounded.
    QByteArray bytes = arquivo.read(TAMANHO_MAXIMO_CSV_PRODUTOS + 1);
    if (bytes.size() > TAMANHO_MAXIMO_CSV_PRODUTOS)
        throw RuleError(QStringLiteral("O arquivo passa de 40 MB, mais do que um cadastro de produtos precisa. "
                                       "Divida-o em partes menores e importe uma de cada vez."));
    if (arquivo.error() != QFileDevice::NoError)
        throw BareError(arquivo.errorString());
    return verificarBytesCsv(std::move(bytes));
}

} // namespace pdv
