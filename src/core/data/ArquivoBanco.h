#pragma once

#include <QtCore/QString>

namespace pdv {

// Whether `path` is an SQLite database that opens read-only and holds at least one table;
// with `verificarPaginas`, also whether "PRAGMA quick_check" finds it sound. Never throws:
// a missing, empty, foreign or damaged file is simply not a usable database.
bool bancoUtilizavel(const QString &path, bool verificarPaginas);

} // namespace pdv
