#pragma once

#include "core/data/DbHandle.h"

namespace pdv {

// Brings the database to the current layout version; a file already there only gains the
// read indexes it lacks, and a file of a later version is left untouched. Throws the first failing statement's error.
void runMigrations(const DbHandle &db);

bool tableExists(const DbHandle &db, const QString &table);
bool columnExists(const DbHandle &db, const QString &table, const QString &column);

// Reads "PRAGMA user_version"; 0 when the file answers nothing.
int userVersion(const DbHandle &db);

} // namespace pdv
