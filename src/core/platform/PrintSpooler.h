#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace pdv {

// The operating system's print spooler: CUPS on Linux and macOS, the Windows spooler
// on Windows. Both implementations are stateless and safe to call from any thread.
class PrintSpooler {
public:
    virtual ~PrintSpooler() = default;

    // The names of the printers installed for the user (local printers and printer
    // connections), in the spooler's order; unnamed ones are left out. Empty when the
    // spooler cannot be reached.
    virtual QStringList printerNames() const = 0;

    // Submits one raw document (no driver rendering, one copy) holding exactly `data`.
    // Answers nothing when the spooler accepted the job, else a description of the
    // failure that names the step that failed.
    virtual std::optional<QString> submitRaw(const QString &printerName, const QString &documentName,
                                             const QByteArray &data) const = 0;
};

// The spooler of the system the program runs on.
const PrintSpooler &systemPrintSpooler();

} // namespace pdv
