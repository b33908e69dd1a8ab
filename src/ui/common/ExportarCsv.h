#pragma once

#include "core/platform/FileReveal.h"
#include "core/services/ConteudoExportacoes.h"

#include <functional>

class QObject;
class QThreadPool;

namespace pdv::ui {

class BusyButton;
class DialogHost;

// A screen's "Exportar CSV": reads the export with `ler` and saves it in the Downloads
// folder, both on `pool` (the long jobs, never the pool the counter's queries use), then
// tells the user how it went: "Exportação concluída" with the file's path, or
// "Exportação" with the failure's own sentence or "Não foi possível exportar o arquivo.".
// `botao` shows its busy label from now until that alert is dismissed. `reveal` shows the
// saved file (the file manager by default), off the GUI thread. Never fails outward.
void exportarCsv(QThreadPool *pool, QObject *owner, DialogHost *dialogs, BusyButton *botao,
                 std::function<Exportacao()> ler, RevealFile reveal = revealInFileManager);

} // namespace pdv::ui
