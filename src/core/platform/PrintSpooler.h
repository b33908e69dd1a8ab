#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace pdv {

// What became of a job the spooler accepted.
enum class JobState {
    Waiting, // queued, held or being sent: the printer has not taken it all yet
    Printed, // completed, or no longer listed (the spooler forgets finished jobs)
    Stopped, // cancelled or aborted at the spooler
};

// One job handed to the spooler; id 0 is no job (nothing was sent).
struct PrintJob {
    QString printerName;
    int id = 0;
};

// The spooler's answer to a submission: the job's id, or why there is none.
struct SubmitResult {
    int jobId = 0;
    std::optional<QString> failure;
    // The failure is a sentence the person at the counter can act on ("A impressora "X"
    // está recusando trabalhos…"), not a step's error text.
    bool failureIsSentence = false;
};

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
    // A refusal the shop can act on (the queue refuses jobs, the printer is gone) is said
    // in a sentence; any other failure names the step that failed and the spooler's text.
    virtual SubmitResult submitRaw(const QString &printerName, const QString &documentName,
                                   const QByteArray &data) const = 0;

    // Where an accepted job stands now. A job the spooler cannot be asked about counts as
    // waiting.
    virtual JobState jobState(const QString &printerName, int jobId) const = 0;

    // Takes a job out of the queue; false when it was no longer there to take.
    virtual bool cancelJob(const QString &printerName, int jobId) const = 0;
};

// The spooler of the system the program runs on.
const PrintSpooler &systemPrintSpooler();

} // namespace pdv
