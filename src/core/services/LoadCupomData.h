#pragma once

#include "core/printing/CupomData.h"

namespace pdv {

// The receipt of a stored sale: its row, items with product names and payments, the
// given store identity, and, for a customer of an active loyalty club, the customer's
// progress as it is now (a reprint shows today's progress). Throws RuleError
// "Venda #{id} não encontrada."; database failures pass through. Blocking.
CupomData loadCupomData(qint64 vendaId, const CabecalhoLoja &loja);

// A stored return's receipt, with the code of the store credit it issued. Throws RuleError
// "Devolução #{id} não encontrada.". Blocking.
CupomDevolucao loadCupomDevolucao(qint64 devolucaoId, const CabecalhoLoja &loja);
// A store credit's slip as it stands now (its balance included). Throws RuleError
// "Vale-troca {código} não encontrado.". Blocking.
CupomValeTroca loadCupomValeTroca(const QString &codigo, const CabecalhoLoja &loja);

} // namespace pdv
