#pragma once

#include "core/platform/PrintSpooler.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace pdv {

// Name of every job sent to the receipt printer.
inline QString nomeTrabalhoImpressao()
{
    return QStringLiteral("Comprovante PDV");
}

// The installed printers' names, in the spooler's order. Never fails (empty list).
QStringList listPrinters(const PrintSpooler &spooler = systemPrintSpooler());

// Sends `data` unchanged, as one raw job "Comprovante PDV", to the printer whose name
// is exactly `printerName` (letter case included), and answers the job. Throws BareError:
// 'Impressora "X" não encontrada.', the spooler's sentence for a refusal the shop can put
// right ('A impressora "X" está recusando trabalhos…'), or "Falha ao imprimir: " and the
// failed step.
PrintJob printRaw(const QString &printerName, const QByteArray &data,
                  const PrintSpooler &spooler = systemPrintSpooler());

// Where the job stands at the spooler; no job counts as printed.
JobState printJobState(const PrintJob &job, const PrintSpooler &spooler = systemPrintSpooler());
// Takes the job out of its queue if it is still there.
void cancelPrintJob(const PrintJob &job, const PrintSpooler &spooler = systemPrintSpooler());

} // namespace pdv
