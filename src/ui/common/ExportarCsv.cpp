/*
 * Marks the button busy, reads and saves the CSV on the given pool, then turns the outcome into an
 * alert on the GUI thread. The button is freed when that alert is dismissed.
 */
#include "ui/common/ExportarCsv.h"

#include "core/services/GravacaoCsv.h"
#include "ui/common/RunAsync.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>

namespace pdv::ui {

void exportarCsv(QThreadPool *pool, QObject *owner, DialogHost *dialogs, BusyButton *botao,
                 std::function<Exportacao()> ler, RevealFile reveal)
{
    // The host and the button can be destroyed while the job runs, so the callback holds guarded
    // pointers that turn null.
    const QPointer<DialogHost> host(dialogs);
    const QPointer<BusyButton> ocupado(botao);
    if (botao)
        botao->setBusy(true);
    runAsyncOn(
        pool, owner, [ler = std::move(ler), reveal = std::move(reveal)] { return salvarCsv(ler(), reveal); },
        [host, ocupado](const AsyncResult<ResultadoExportacao> &r) {
            ResultadoExportacao resultado;
            if (r.value) {
                resultado = *r.value;
            } else {
                // Saving answers its own failures; this is a failure to read the rows.
                qWarning().noquote() << "Falha ao exportar CSV:" << r.error;
                resultado.titulo = QStringLiteral("Exportação");
                resultado.mensagem = QStringLiteral("Não foi possível exportar o arquivo.");
            }
            const auto liberar = [ocupado] {
                if (ocupado)
                    ocupado->setBusy(false);
            };
            // With no host left there is no alert to wait for, so the button is freed at once.
            if (host)
                host->showAlert(resultado.mensagem, resultado.titulo, liberar);
            else
                liberar();
        });
}

} // namespace pdv::ui
