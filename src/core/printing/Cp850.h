#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringView>

namespace pdv {

// The byte of one character in the printer's code page 850: control characters as a
// space (text never sends commands), the rest of ASCII as itself, the
// accented letters of Portuguese (and a few more) by the code page's table, any other
// letter by its base letter without accents, and "?" for everything else.
char encodeCp850(char32_t codePoint);

// One byte per character (code point) of the text.
QByteArray encodeCp850(QStringView texto);

} // namespace pdv
