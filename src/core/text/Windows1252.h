#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace pdv {

// Bytes in the Windows code page of Western Europe and Brazil, the one spreadsheet
// programs save "CSV" in. Every byte is a character: 0x80 to 0x9F are the code page's
// own (€, “, ”, …), the five it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) the
// control characters of the same value, as browsers read them; the rest as Latin-1.
QString decodificarWindows1252(QByteArrayView bytes);

} // namespace pdv
