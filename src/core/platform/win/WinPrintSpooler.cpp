/*
 * Sends raw documents to Windows printers and follows or cancels the resulting jobs. submitRaw
 * returns the spooler's job number, which jobState and cancelJob take back together with the
 * printer name. Each of these calls opens its own printer handle and releases it on return, so the
 * single shared spooler object holds no state between calls.
 */
#include "core/platform/PrintSpooler.h"

#include <QtCore/QtGlobal>

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

namespace pdv {

namespace {

// The refusals the shop can put right itself, in its words; the step and the system's
// text for the others.
SubmitResult falhaWin(const char *etapa, DWORD codigo, const QString &impressora)
{
    // The last field of the result is true for the refusals the shop can solve and false for the
    // rest; the job number is 0 in all of them.
    switch (codigo) {
    case ERROR_INVALID_PRINTER_NAME:
    case ERROR_PRINTER_DELETED:
        return {0, QStringLiteral("Impressora \"%1\" não encontrada.").arg(impressora), true};
    case ERROR_ACCESS_DENIED:
        return {0, QStringLiteral("Este usuário não tem permissão para imprimir em \"%1\".").arg(impressora), true};
    case RPC_S_SERVER_UNAVAILABLE:
    case ERROR_SERVICE_NOT_ACTIVE:
        return {0, QStringLiteral("O serviço de impressão do sistema não está respondendo."), true};
    default:
        return {0,
                QStringLiteral("%1 falhou (erro %2): %3")
                    .arg(QLatin1StringView(etapa))
                    .arg(qulonglong(codigo))
                    .arg(qt_error_string(int(codigo))),
                false};
    }
}

// Closes the printer handle on every path out of submitRaw.
class PrinterHandle {
public:
    PrinterHandle() = default;
    ~PrinterHandle()
    {
        if (m_handle != nullptr)
            ClosePrinter(m_handle);
    }
    // A copy would hold the same handle and close it a second time.
    PrinterHandle(const PrinterHandle &) = delete;
    PrinterHandle &operator=(const PrinterHandle &) = delete;
    // Meant for one OpenPrinter call on a fresh object: a second one would overwrite the open
    // handle without closing it.
    HANDLE *out() { return &m_handle; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
};

// The Windows spooler: printers from EnumPrinters (level 4 reads the names from the
// registry without contacting each printer), a RAW document through
// OpenPrinter / StartDocPrinter / StartPagePrinter / WritePrinter.
class WinPrintSpooler final : public PrintSpooler {
public:
    QStringList printerNames() const override
    {
        const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
        DWORD necessario = 0;
        DWORD quantos = 0;
        // The first call has no buffer and only reports the size needed, so its result is ignored.
        // A size of zero, whether from no printers or from an error, gives an empty list.
        EnumPrintersW(flags, nullptr, 4, nullptr, 0, &necessario, &quantos);
        if (necessario == 0)
            return {};
        std::vector<BYTE> buffer(necessario);
        if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), necessario, &necessario, &quantos))
            return {};
        // The structures and the names they point to both live in the buffer, so each name is
        // copied into a QString before the buffer goes away.
        const auto *info = reinterpret_cast<const PRINTER_INFO_4W *>(buffer.data());
        QStringList nomes;
        for (DWORD i = 0; i < quantos; ++i) {
            if (info[i].pPrinterName != nullptr && info[i].pPrinterName[0] != L'\0')
                nomes.append(QString::fromWCharArray(info[i].pPrinterName));
        }
        return nomes;
    }

    SubmitResult submitRaw(const QString &printerName, const QString &documentName,
                           const QByteArray &data) const override
    {
        // The API takes non-const pointers, so the texts are held in local strings that stay alive
        // until the job is submitted.
        std::wstring nome = printerName.toStdWString();
        std::wstring documento = documentName.toStdWString();
        // RAW makes the spooler pass the bytes to the printer as they are, without rendering them,
        // which printer commands rely on.
        std::wstring tipo = L"RAW";

        PrinterHandle impressora;
        if (!OpenPrinterW(nome.data(), impressora.out(), nullptr))
            return falhaWin("OpenPrinter", GetLastError(), printerName);

        DOC_INFO_1W doc{};
        doc.pDocName = documento.data();
        doc.pOutputFile = nullptr;
        doc.pDatatype = tipo.data();
        // On success this returns the job number, never zero. From here on a job exists, so the
        // failures in the page and write steps abort it rather than leave a partial document in
        // the queue.
        const DWORD trabalho = StartDocPrinterW(impressora.get(), 1, reinterpret_cast<LPBYTE>(&doc));
        if (trabalho == 0)
            return falhaWin("StartDocPrinter", GetLastError(), printerName);

        if (!StartPagePrinter(impressora.get())) {
            // Read before AbortPrinter, which may replace the last error.
            const DWORD codigo = GetLastError();
            AbortPrinter(impressora.get());
            return falhaWin("StartPagePrinter", codigo, printerName);
        }

        const char *p = data.constData();
        qsizetype restante = data.size();
        while (restante > 0) {
            // At most 1 MiB goes in each call, which also keeps the length within a DWORD: 2.5 MiB
            // is offered as 1, 1 and 0.5 MiB.
            const DWORD pedaco = DWORD(qMin<qsizetype>(restante, 1 << 20));
            DWORD escritos = 0;
            // A call that succeeds but writes nothing counts as a failure, otherwise the loop
            // would never end.
            if (!WritePrinter(impressora.get(), const_cast<char *>(p), pedaco, &escritos) || escritos == 0) {
                const DWORD codigo = GetLastError();
                AbortPrinter(impressora.get());
                return falhaWin("WritePrinter", codigo, printerName);
            }
            // Advances by what was actually written, so a short write resumes at the first unsent
            // byte.
            p += escritos;
            restante -= qsizetype(escritos);
        }

        if (!EndPagePrinter(impressora.get())) {
            const DWORD codigo = GetLastError();
            AbortPrinter(impressora.get());
            return falhaWin("EndPagePrinter", codigo, printerName);
        }
        if (!EndDocPrinter(impressora.get()))
            return falhaWin("EndDocPrinter", GetLastError(), printerName);
        return {int(trabalho), std::nullopt, false};
    }

    JobState jobState(const QString &printerName, int jobId) const override
    {
        std::wstring nome = printerName.toStdWString();
        PrinterHandle impressora;
        // Failing to open the printer says nothing about the job, so it is reported as still
        // waiting.
        if (!OpenPrinterW(nome.data(), impressora.out(), nullptr))
            return JobState::Waiting;
        DWORD necessario = 0;
        // Size probe, as in printerNames: it is expected to fail and fill in the bytes needed.
        GetJobW(impressora.get(), DWORD(jobId), 1, nullptr, 0, &necessario);
        if (necessario == 0) {
            // A job the queue no longer lists was printed and removed (unless kept by the
            // queue's settings, when it is still listed as printed).
            return GetLastError() == ERROR_INVALID_PARAMETER ? JobState::Printed : JobState::Waiting;
        }
        std::vector<BYTE> buffer(necessario);
        // The job can leave the queue between the two calls, so the same error test is repeated
        // here.
        if (!GetJobW(impressora.get(), DWORD(jobId), 1, buffer.data(), necessario, &necessario))
            return GetLastError() == ERROR_INVALID_PARAMETER ? JobState::Printed : JobState::Waiting;
        const DWORD status = reinterpret_cast<const JOB_INFO_1W *>(buffer.data())->Status;
        // Status is a set of flags; deletion is tested first and wins when printed flags are set
        // as well.
        if (status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED))
            return JobState::Stopped;
        if (status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE))
            return JobState::Printed;
        return JobState::Waiting; // spooling, printing, paused, offline, out of paper, in error
    }

    bool cancelJob(const QString &printerName, int jobId) const override
    {
        std::wstring nome = printerName.toStdWString();
        PrinterHandle impressora;
        if (!OpenPrinterW(nome.data(), impressora.out(), nullptr))
            return false;
        // Level 0 with no job data sends only the command. True means the spooler accepted the
        // deletion.
        return SetJobW(impressora.get(), DWORD(jobId), 0, nullptr, JOB_CONTROL_DELETE) != 0;
    }
};

} // namespace

const PrintSpooler &systemPrintSpooler()
{
    // Built on first use and shared by all callers, which works because its methods are const and
    // it has no fields.
    static const WinPrintSpooler spooler;
    return spooler;
}

} // namespace pdv
