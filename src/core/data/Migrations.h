#pragma once

#include "core/data/DbHandle.h"

#include <optional>

namespace pdv {

// Brings the database to the current layout version, then gives a file at that version
// the read indexes and the search table it lacks; a file of a later version is left
// untouched. Throws the first failing layout statement's error; the indexes and the
// search table are not part of the layout: one that fails (a lock held past the busy
// timeout, a damaged page of the table it reads) is logged and tried again at the next
// open. Each index is its own statement and the search table is made and filled in one
// transaction, so a kill part-way leaves a file the next open finishes.
void runMigrations(const DbHandle &db);

// How far the one-time build of the read indexes and the search table has gone, while an
// open runs it: `feitas` of `etapas` (one per missing index, one for the search table),
// and the products indexed so far for the search table.
struct PreparacaoBanco {
    int feitas = 0;
    int etapas = 0;
    qint64 linhas = 0;
    qint64 totalLinhas = 0;
};
// Nothing when no open is building (the common open finds everything in place).
std::optional<PreparacaoBanco> preparacaoEmCurso();

bool tableExists(const DbHandle &db, const QString &table);
bool columnExists(const DbHandle &db, const QString &table, const QString &column);

// Reads "PRAGMA user_version"; 0 when the file answers nothing.
int userVersion(const DbHandle &db);

} // namespace pdv
