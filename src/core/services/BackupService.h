#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <vector>

namespace pdv {

// Today's database copy: where it is, and whether this call wrote it.
struct BackupDoDia {
    QString caminho;
    bool criado = false;
};

// One database copy kept in the backups folder.
struct CopiaBanco {
    QString caminho;
    QString nome;
    QDateTime gravadaEm; // the file's last change, local time
    qint64 tamanho = 0;  // bytes
};

// The daily copy of the database: unless "backups/pdv-<today>.db" exists in the data
// folder, prunes the folder to 14 earlier copies and writes a complete, compacted copy
// with VACUUM INTO. Throws Failure (the file command's texts or the database's). Blocking.
BackupDoDia fazerBackupDoDia();

// The same at start-up, never failing outward: a failure is written to the diagnostic
// log with the prefix "Falha no backup automático do banco:" and the program carries
// on. Blocking: run it off the GUI thread.
void backupAutomatico() noexcept;

// The data folder's "backups" folder (created when missing). Throws BareError.
QString pastaBackups();

// A copy made now, "pdv-<date>-<hhmmss>.db" in `pasta` (the backups folder when empty),
// checked like the daily one before it takes its name; in the backups folder the oldest
// copies then go so that 14 earlier ones remain. Answers its path. Throws Failure.
QString fazerBackupAgora(const QString &pasta = {});

// Every "*.db" file of the backups folder (the daily and manual copies, and the copies
// of databases replaced by a restore), newest first. Never throws: no folder, no copies.
std::vector<CopiaBanco> listarCopias();

// Whether `caminho` is a sound database copy this program can open: "PRAGMA quick_check"
// answers ok and its layout version is at most the current one (exactly the current one
// with `versaoAtual`, as for a copy just written).
bool copiaConfiavel(const QString &caminho, bool versaoAtual);

} // namespace pdv
