#pragma once

#include "core/printing/CupomData.h"

#include <QtCore/QByteArray>

namespace pdv {

// The shift summary: "RESUMO DE CAIXA", or "RELATORIO DE CAIXA" with the shift's sales
// when detailed.
QByteArray buildResumoCaixaBytes(const ResumoCaixaData &r, int width, bool detalhado, bool compact = false);

} // namespace pdv
