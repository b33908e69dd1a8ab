#include "ui/common/ExportarCsv.h"

#include "ui/common/RunAsync.h"
#include "ui/frame/DialogHost.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>

namespace pdv::ui {

void exportarCsv(QObject *owner, DialogHost *dialogs, const QString &baseName, const QStringList &header,
                 std::vector<CsvRow> rows, std::function<void()> then, RevealFile reveal)
{
    const QPointer<DialogHost> host(dialogs);
    runAsync(
        owner,
        [baseName, header, rows = std::move(rows), reveal = std::move(reveal)] {
            return salvarCsv(baseName, header, rows, reveal);
        },
        [host, then = std::move(then)](const AsyncResult<ResultadoExportacao> &r) {
            ResultadoExportacao resultado;
            if (r.value) {
                resultado = *r.value;
            } else {
                // The core answers every failure itself; this is the last resort.
                qWarning().noquote() << "Falha ao exportar CSV:" << r.error;
                resultado.titulo = QStringLiteral("Exportação");
                resultado.mensagem = QStringLiteral("Não foi possível exportar o arquivo.");
            }
            if (host)
                host->showAlert(resultado.mensagem, resultado.titulo, then);
            else if (then)
                then();
        });
}

} // namespace pdv::ui
