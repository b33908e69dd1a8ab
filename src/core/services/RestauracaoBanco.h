#pragma once

#include "core/auth/Permissoes.h"
#include "core/data/Migrations.h"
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
    // The file opened, and the whole-file check of this open found the damage afterwards.
    bool achadoNaVerificacao = false;
    QString motivo;                     // the engine's words, for the explanation
    std::optional<CopiaBanco> copiaBoa; // the newest copy that passes the check
};

// Opens the database (and migrates it), as SQLite trusts a file: the open reads its header
// and its layout. A file that does not open as a database, or that the whole-file check of
// this open has already found damaged, is damaged; then the newest sound copy is looked
// for. Any other failure (a folder that cannot be made, a lock held too long) passes
// through as it is. Blocking: on a file written by an earlier version it waits for the
// one-time build of the read indexes and the search table (preparacaoDoBanco).
SaudeBanco verificarBanco();

// The whole-file check of the open file ("PRAGMA quick_check", once per open of the file:
// verificarArquivoAberto), with the newest sound copy when it finds damage; from then on
// nothing in this process writes to the file until a restore replaces it. A check that
// gives no answer (interrupted by a restore, a read error) counts as sound here: the open
// already trusted the file, and the daily copy is checked on its own. Throws what the open
// throws. Blocking, seconds on years of sales: run it in the background at low priority.
SaudeBanco verificarArquivoInteiro();

// Stops a whole-file check still reading (it gives no answer), for the end of the program.
void interromperVerificacaoDoBanco();

// The one-time build an open is running, for the screen that waits on it; nothing when no
// open is building.
std::optional<PreparacaoBanco> preparacaoDoBanco();

// The database file's path as the system writes it, for the damaged-file page; empty
// when the data folder cannot be found.
QString caminhoDoBanco();

// The newest kept copy that passes `copiaConfiavel`, or nothing. Blocking.
std::optional<CopiaBanco> copiaBoaMaisRecente();

} // namespace pdv
