#include "core/platform/PrintSpooler.h"

#include <cups/cups.h>

namespace pdv {

namespace {

SubmitResult falhaCups(const char *etapa)
{
    return {0, QStringLiteral("%1 falhou: %2").arg(QLatin1StringView(etapa), QString::fromUtf8(cupsLastErrorString())),
            false};
}

// The refusals the shop can put right itself, in its words; nothing for the others.
std::optional<QString> recusaEmPalavras(ipp_status_t status, const QString &fila)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("A impressora \"%1\" está recusando trabalhos. Libere a fila nas impressoras do "
                              "sistema e imprima de novo.")
            .arg(fila);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("Impressora \"%1\" não encontrada.").arg(fila);
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_FORBIDDEN:
        return QStringLiteral("Este usuário não tem permissão para imprimir em \"%1\".").arg(fila);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("O serviço de impressão do sistema não está respondendo.");
    default:
        return std::nullopt;
    }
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

    SubmitResult submitRaw(const QString &printerName, const QString &documentName,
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
        if (job == 0) {
            if (const auto recusa = recusaEmPalavras(cupsLastError(), printerName))
                return {0, recusa, true};
            return falhaCups("cupsCreateJob");
        }

        // The scheduler refuses a document without bytes; an empty print is a job
        // closed without documents, which it accepts and completes.
        if (data.isEmpty()) {
            if (!fecharTrabalho(http, fila, job)) {
                const SubmitResult falha = falhaCups("Close-Job");
                cupsCancelJob2(http, fila.constData(), job, 0);
                return falha;
            }
            return {job, std::nullopt, false};
        }

        if (cupsStartDocument(http, fila.constData(), job, titulo.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            const SubmitResult falha = falhaCups("cupsStartDocument");
            cupsCancelJob2(http, fila.constData(), job, 0);
            return falha;
        }
        if (cupsWriteRequestData(http, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE) {
            const SubmitResult falha = falhaCups("cupsWriteRequestData");
            cupsFinishDocument(http, fila.constData());
            cupsCancelJob2(http, fila.constData(), job, 0);
            return falha;
        }
        if (cupsFinishDocument(http, fila.constData()) != IPP_STATUS_OK) {
            const SubmitResult falha = falhaCups("cupsFinishDocument");
            cupsCancelJob2(http, fila.constData(), job, 0);
            return falha;
        }
        return {job, std::nullopt, false};
    }

    JobState jobState(const QString &printerName, int jobId) const override
    {
        Q_UNUSED(printerName);
        ipp_t *pedido = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", jobId);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
        ipp_t *resposta = cupsDoRequest(CUPS_HTTP_DEFAULT, pedido, "/");
        const ipp_status_t status = cupsLastError();
        JobState estado = JobState::Waiting;
        if (status == IPP_STATUS_ERROR_NOT_FOUND) {
            estado = JobState::Printed; // purged from the history: long done
        } else if (resposta != nullptr && status <= IPP_STATUS_OK_CONFLICTING) {
            if (ipp_attribute_t *a = ippFindAttribute(resposta, "job-state", IPP_TAG_ENUM)) {
                switch (ippGetInteger(a, 0)) {
                case IPP_JSTATE_COMPLETED:
                    estado = JobState::Printed;
                    break;
                case IPP_JSTATE_CANCELED:
                case IPP_JSTATE_ABORTED:
                    estado = JobState::Stopped;
                    break;
                default: // pending, held, processing, stopped queue
                    break;
                }
            }
        }
        ippDelete(resposta);
        return estado;
    }

    bool cancelJob(const QString &printerName, int jobId) const override
    {
        const QByteArray fila = printerName.toUtf8();
        return cupsCancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), jobId, 0) == IPP_STATUS_OK;
    }
};

} // namespace

const PrintSpooler &systemPrintSpooler()
{
    static const CupsPrintSpooler spooler;
    return spooler;
}

} // namespace pdv
