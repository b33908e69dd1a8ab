#pragma once

#include "core/auth/Permissoes.h"
#include "core/services/BackupService.h"

#include <optional>

namespace pdv {

// Replaces the shop's database with the copy at `copia`. The copy is checked first
// (RuleError "O arquivo escolhido não é uma cópia válida do banco de dados." or "Esta cópia
// é de uma versão mais nova do PDV e não pode ser restaurada aqui."); then, while this
// process runs no statement on the file, the current database (with its write-ahead log)
// is saved as "antes-da-restauracao-<date>-<hhmmss>.db" in the backups folder, the copy
// takes its place and the next open migrates it. Answers the path of that saved database
// (empty when there was none). An administrator's act only (PermissaoNegada otherwise).
// Throws Failure. Blocking.
QString restaurarCopia(const QString &copia, const Solicitante &quem);

// What the start-up found in the database file.
struct SaudeBanco {
    bool danificado = false;
    QString motivo;                     // the engine's words, for the explanation
    std::optional<CopiaBanco> copiaBoa; // the newest copy that passes the check
};

// Opens the database (and migrates it) and runs "PRAGMA quick_check" on it. A file that
// does not open as a database or fails the check is damaged; then the newest sound copy
// is looked for. Any other failure (a folder that cannot be made, a lock held too long)
// passes through as it is. A file found sound is not checked again until it is opened
// again (after a restore, say). Blocking.
SaudeBanco verificarBanco();

// The database file's path as the system writes it, for the damaged-file page; empty
// when the data folder cannot be found.
QString caminhoDoBanco();

// The newest kept copy that passes `copiaConfiavel`, or nothing. Blocking.
std::optional<CopiaBanco> copiaBoaMaisRecente();

} // namespace pdv
