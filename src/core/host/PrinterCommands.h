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
// is exactly `printerName` (letter case included). Throws BareError:
// 'Impressora "X" não encontrada.' or "Falha ao imprimir: " and the spooler's failure.
void printRaw(const QString &printerName, const QByteArray &data, const PrintSpooler &spooler = systemPrintSpooler());

} // namespace pdv
