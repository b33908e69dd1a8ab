#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace pdv::test {

// Lays out an ESC/POS byte stream as the printer would print it, independently of the
// builder: commands are interpreted (alignment) or dropped, bytes are read as code page
// 850, every line feed ends a line, the cut is a line "<CORTE>". Centred and
// right-aligned lines get their leading spaces for `width` columns; unknown command
// bytes are written out, so a stray command shows in the text.
QString renderEscPos(const QByteArray &bytes, int width);

} // namespace pdv::test
