#pragma once

#include "core/platform/FileReveal.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/text/Csv.h"

#include <QtCore/QStringList>

#include <vector>

namespace pdv {

// What the screen tells the user after an export.
struct ResultadoExportacao {
    bool salvo = false;
    QString titulo;
    QString mensagem;
    QString caminho; // the saved file, when saved
};

// Builds the file text and saves it in the Downloads folder (exportCsv). The screens
// call it through ui::exportarCsv, which shows the answer. Never fails
// outward: the answer is the alert to show. Blocking.
ResultadoExportacao salvarCsv(const QString &baseName, const QStringList &header, const std::vector<CsvRow> &rows,
                              const RevealFile &reveal = revealInFileManager);
ResultadoExportacao salvarCsv(const Exportacao &exportacao, const RevealFile &reveal = revealInFileManager);

} // namespace pdv
