#include "core/platform/PrintSpooler.h"

#include <cups/cups.h>

namespace pdv {

namespace {

QString falhaCups(const char *etapa)
{
    return QStringLiteral("%1 falhou: %2").arg(QLatin1StringView(etapa), QString::fromUtf8(cupsLastErrorString()));
}

// IPP Close-Job: the job is complete without (further) documents.
bool fecharTrabalho(http_t *http, const QByteArray &fila, int job)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     fila.constData());
    ipp_t *pedido = ippNewRequest(IPP_OP_CLOSE_JOB);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddInteger(pedido, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(http, pedido, "/jobs/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// CUPS: destinations come from the scheduler (plus the user's lpoptions); a job is
// created with one copy and no banner, its one document is streamed with the raw
// format, then closed. The default
// connection is per thread in libcups, so concurrent callers do not share state.
class CupsPrintSpooler final : public PrintSpooler {
public:
    QStringList printerNames() const override
    {
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QStringList nomes;
        for (int i = 0; i < n; ++i) {
            // Instances ("fila/instancia") are option sets of a printer, not printers.
            if (dests[i].instance != nullptr || dests[i].name == nullptr || dests[i].name[0] == '\0')
                continue;
            nomes.append(QString::fromUtf8(dests[i].name));
        }
        cupsFreeDests(n, dests);
        return nomes;
    }

    std::optional<QString> submitRaw(const QString &printerName, const QString &documentName,
                                     const QByteArray &data) const override
    {
        const QByteArray fila = printerName.toUtf8();
        const QByteArray titulo = documentName.toUtf8();
        http_t *http = CUPS_HTTP_DEFAULT;

        // One copy of exactly these bytes, whatever the queue's own defaults say: a
        // default copy count or banner page would otherwise be applied to the job.
        cups_option_t *opcoes = nullptr;
        int numOpcoes = cupsAddOption("copies", "1", 0, &opcoes);
        numOpcoes = cupsAddOption("job-sheets", "none", numOpcoes, &opcoes);
        const int job = cupsCreateJob(http, fila.constData(), titulo.constData(), numOpcoes, opcoes);
        cupsFreeOptions(numOpcoes, opcoes);
        if (job == 0)
            return falhaCups("cupsCreateJob");

        // The scheduler refuses a document without bytes; an empty print is a job
        // closed without documents, which it accepts and completes.
        if (data.isEmpty()) {
            if (!fecharTrabalho(http, fila, job)) {
                const QString falha = falhaCups("Close-Job");
                cupsCancelJob2(http, fila.constData(), job, 0);
                return falha;
            }
            return std::nullopt;
        }

        if (cupsStartDocument(http, fila.constData(), job, titulo.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            const QString falha = falhaCups("cupsStartDocument");
            cupsCancelJob2(http, fila.constData(), job, 0);
            return falha;
        }
        if (cupsWriteRequestData(http, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE) {
            const QString falha = falhaCups("cupsWriteRequestData");
            cupsFinishDocument(http, fila.constData());
            cupsCancelJob2(http, fila.constData(), job, 0);
            return falha;
        }
        if (cupsFinishDocument(http, fila.constData()) != IPP_STATUS_OK) {
            const QString falha = falhaCups("cupsFinishDocument");
            cupsCancelJob2(http, fila.constData(), job, 0);
            return falha;
        }
        return std::nullopt;
    }
};

} // namespace

const PrintSpooler &systemPrintSpooler()
{
    static const CupsPrintSpooler spooler;
    return spooler;
}

} // namespace pdv
