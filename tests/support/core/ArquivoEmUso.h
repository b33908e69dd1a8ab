#pragma once

#include <QtCore/QString>

namespace pdv::test {

// Whether a handle on the file is still open: in this process (Linux, from /proc/self/fd),
// or in any process that refuses to share it (Windows: opening it with no sharing fails).
// A handle left open is what keeps Windows from renaming or replacing the file.
bool arquivoEmUso(const QString &caminho);

} // namespace pdv::test
