#pragma once

#include "core/printing/CupomData.h"

namespace pdv {

// The receipt of a stored sale: its row, items with product names and payments, the
// given store identity, and, for a customer of an active loyalty club, the customer's
// progress as it is now (a reprint shows today's progress). Throws RuleError
// "Venda #{id} não encontrada."; database failures pass through. Blocking.
CupomData loadCupomData(qint64 vendaId, const CabecalhoLoja &loja);

} // namespace pdv
