#pragma once

#include <QtCore/QString>

namespace pdv {

// Text for a terminal: every control character (C0, DEL, C1) and every invisible format
// character (the bidi overrides among them) written as its code, "\x1B" or "\u202E", so
// text that came from an argument or a file cannot move the cursor, clear the screen or
// reorder what is shown. Line breaks and tabs stay when `manterQuebras` says so.
QString textoVisivel(const QString &texto, bool manterQuebras = false);

} // namespace pdv
