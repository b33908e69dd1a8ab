#include "core/host/PrinterCommands.h"

#include "core/Failure.h"

namespace pdv {

QStringList listPrinters(const PrintSpooler &spooler)
{
    return spooler.printerNames();
}

void printRaw(const QString &printerName, const QByteArray &data, const PrintSpooler &spooler)
{
    // The spooler's own lookup may ignore letter case; the name must match exactly.
    if (!spooler.printerNames().contains(printerName, Qt::CaseSensitive))
        throw BareError(QStringLiteral("Impressora \"%1\" não encontrada.").arg(printerName));
    // Nothing to print is done at once: a job without bytes would only be aborted by the
    // spooler and left in its list as a failure.
    if (data.isEmpty())
        return;
    if (const auto falha = spooler.submitRaw(printerName, nomeTrabalhoImpressao(), data))
        throw BareError(QStringLiteral("Falha ao imprimir: ") + *falha);
}

} // namespace pdv
