#pragma once

#include "core/host/FileCommands.h"
#include "core/services/ExportacaoCsv.h"

#include <QtCore/QStringList>

#include <functional>
#include <vector>

class QObject;

namespace pdv::ui {

class DialogHost;

// Saves a list as a CSV file in the Downloads folder, off the GUI thread, and tells the
// user how it went: "Exportação concluída" with the file's path, or "Exportação" with
// the failure's own sentence or "Não foi possível exportar o arquivo.". `then` runs once
// that alert is dismissed (never when `owner` is gone before the file is written), so a
// screen can keep its export button busy until then. `reveal` shows the saved file (the
// file manager by default); it runs off the GUI thread. Never fails outward.
void exportarCsv(QObject *owner, DialogHost *dialogs, const QString &baseName, const QStringList &header,
                 std::vector<CsvRow> rows, std::function<void()> then = {}, RevealFile reveal = revealInFileManager);

} // namespace pdv::ui
