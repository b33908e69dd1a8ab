#pragma once

#include "core/domain/ResumoCaixa.h"
#include "core/printing/CupomData.h"

#include <QtCore/QByteArray>

namespace pdv {

// The shift summary: "RESUMO DE CAIXA", or "RELATORIO DE CAIXA" with the shift's sales
// when detailed.
// The figures of a shift as its summary prints them (the sales list and the card's
// instalments are read apart).
ResumoCaixaData resumoCaixaData(const ResumoSessao &s, const CabecalhoLoja &loja);

QByteArray buildResumoCaixaBytes(const ResumoCaixaData &r, int width, bool detalhado, bool compact = false);

} // namespace pdv
