#pragma once

#include <QtCore/QString>

namespace pdv {

// Whether `path` is an SQLite database that opens read-only and holds at least one table;
// with `verificarPaginas`, also whether "PRAGMA quick_check" finds it sound. Never throws:
// a missing, empty, foreign or damaged file is simply not a usable database.
bool bancoUtilizavel(const QString &path, bool verificarPaginas);

// The layout version stored in the file ("PRAGMA user_version"), or -1 when it does not
// open read-only as a database. Never throws.
int versaoDoArquivo(const QString &path);

} // namespace pdv
