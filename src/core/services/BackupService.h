#pragma once

#include <QtCore/QString>

namespace pdv {

// Today's database copy: where it is, and whether this call wrote it.
struct BackupDoDia {
    QString caminho;
    bool criado = false;
};

// The daily copy of the database: unless "backups/pdv-<today>.db" exists in the data
// folder, prunes the folder to 14 earlier copies and writes a complete, compacted copy
// with VACUUM INTO. Throws Failure (the file command's texts or the database's). Blocking.
BackupDoDia fazerBackupDoDia();

// The same at start-up, never failing outward: a failure is written to the diagnostic
// log with the prefix "Falha no backup automático do banco:" and the program carries
// on. Blocking: run it off the GUI thread.
void backupAutomatico() noexcept;

} // namespace pdv
