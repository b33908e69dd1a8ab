#pragma once

#include "core/data/DbHandle.h"

#include <functional>
#include <optional>

namespace pdv {

// The shared handle, opened (and migrated) once per run. Blocks the calling worker
// thread until the open finishes; concurrent callers wait for that same open. A failed
// open is forgotten, so the next call tries again. Throws BareError on failure.
// Never call it from the GUI thread: use runAsync.
DbHandle getDb();

// Loads the database, sets its PRAGMAs and brings its layout to the current version.
DbHandle openDatabase();

// Closes the bridge's databases and forgets the shared handle, so that the next
// getDb opens again (tests and tools that switch data folders use it).
void resetDatabase();

// The shop's database file in the data folder (it may not exist yet).
QString databaseFilePath();

// Runs `replace(databaseFilePath())` while this process holds no connection to the file:
// the shared handle is forgotten, new opens wait, and the connections in use are waited
// for (BareError when one does not come back within the busy timeout's reach). The next
// getDb opens (and migrates) whatever file `replace` left. Blocking.
void replaceDatabaseFile(const std::function<void(const QString &file)> &replace);

// How many opens getDb has started in this process (a diagnostic for tests).
int databaseOpenCount();

// What the whole-file check answered.
struct VerificacaoArquivo {
    enum class Resposta { sadio, danificado, semResposta };
    Resposta resposta = Resposta::semResposta;
    QString motivo; // the engine's words when it is not sound
};

// The whole-file check ("PRAGMA quick_check") of the file getDb has open, once per open:
// a later call for the same open answers what the first one found. It reads every page on
// a read-only connection of its own, so it never holds or waits for the write lock and the
// pool's connections stay free. When it finds damage, the file is closed to this process
// (danoEncontrado): no statement, and so no write, runs on it again until a restore
// replaces it. No answer (semResposta) when the check was interrupted by a restore or could
// not read the file (the reason is logged). Throws what getDb throws. Blocking, and seconds
// on years of sales: run it off the counter's threads, at low priority.
VerificacaoArquivo verificarArquivoAberto();

// Stops a whole-file check that is reading (it gives no answer) and waits until its
// connection is closed; returns at once when none runs. For the end of the program.
void interromperVerificacaoDoArquivo();

// The damage the whole-file check found in the file as this process opened it, if any.
// While there is one, getDb throws it instead of opening the file again; a restore
// (replaceDatabaseFile) and resetDatabase forget it.
std::optional<QString> danoEncontrado();

} // namespace pdv
