#pragma once

#include "core/data/Transaction.h"
#include "core/domain/VendaInput.h"

#include <vector>

namespace pdv {

// The two transaction commands of the command table, over the shop's database as it is
// loaded (they never open it). Blocking: run them off the GUI thread. Both throw
// BareError "Banco de dados não carregado." or the driver's text.

// Records a whole sale in one transaction (VendaRepository::create) and answers its id.
// Trusts its input: the sale service checks the rules first (a store credit named by a
// payment is checked and debited there, not here).
qint64 registrarVenda(const VendaInput &venda);

// Runs the statements in order in one transaction (executarLote): all or nothing.
qint64 executarTransacao(const std::vector<SqlStmt> &statements);

} // namespace pdv
