#pragma once

#include <QtCore/QString>

namespace pdv {

// A name as it is compared, not as it is shown: trimmed, lower case, accents dropped
// (canonical decomposition without the combining marks U+0300 to U+036F) and runs of
// white space as one space. "Brincos", " brincos " and "BRÍNCOS" give the same text, so
// the import's column headers and the category names match however they were typed.
QString textoComparavel(const QString &texto);

} // namespace pdv
