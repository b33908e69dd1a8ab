#pragma once

#include <QtCore/QString>

namespace pdv {

// Puts the file `origem` in the place of `destino` in one step, replacing a `destino`
// that exists, and returns once the new name is on the disk. Both must be in the same
// folder (or at least on the same volume). Answers the system's reason on failure, an
// empty text on success.
//
// On Windows a file that some process holds open without delete sharing (SQLite opens
// the database that way) cannot be replaced: every connection to it must be closed first.
QString substituirArquivo(const QString &origem, const QString &destino);

} // namespace pdv
