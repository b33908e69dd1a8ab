#include "core/host/PrinterCommands.h"

#include "core/Failure.h"

namespace pdv {

QStringList listPrinters(const PrintSpooler &spooler)
{
    return spooler.printerNames();
}

PrintJob printRaw(const QString &printerName, const QByteArray &data, const PrintSpooler &spooler)
{
    // The spooler's own lookup may ignore letter case; the name must match exactly.
    if (!spooler.printerNames().contains(printerName, Qt::CaseSensitive))
        throw BareError(QStringLiteral("Impressora \"%1\" não encontrada.").arg(printerName));
    // Nothing to print is done at once: a job without bytes would only be aborted by the
    // spooler and left in its list as a failure.
    if (data.isEmpty())
        return {printerName, 0};
    const SubmitResult enviado = spooler.submitRaw(printerName, nomeTrabalhoImpressao(), data);
    if (enviado.failure)
        throw BareError(enviado.failureIsSentence ? *enviado.failure
                                                  : QStringLiteral("Falha ao imprimir: ") + *enviado.failure);
    return {printerName, enviado.jobId};
}

JobState printJobState(const PrintJob &job, const PrintSpooler &spooler)
{
    return job.id == 0 ? JobState::Printed : spooler.jobState(job.printerName, job.id);
}

void cancelPrintJob(const PrintJob &job, const PrintSpooler &spooler)
{
    if (job.id != 0)
        spooler.cancelJob(job.printerName, job.id);
}

} // namespace pdv
