#pragma once

#include "core/data/SqlValue.h"
#include "core/host/VendaInput.h"

#include <vector>

namespace pdv {

// One statement of a batch; params bind to its "?" in order.
struct SqlStmt {
    QString sql;
    SqlParams params;
};

// Records a whole sale (sale, lines with stock decrements, payments, the cash movement
// of the "dinheiro" part, the loyalty redemption) in one BEGIN IMMEDIATE transaction on
// one pooled connection; answers the new sale id. Trusts its input: the sale service
// checks the rules first. Blocking: run it off the GUI thread.
// Throws BareError: "Banco de dados não carregado." or the driver's text.
qint64 registrarVenda(const VendaInput &venda);

// Runs the statements in order in one BEGIN IMMEDIATE transaction on one pooled
// connection; all or nothing. Answers the connection's last inserted row id after the
// last statement (0 for an empty list). Blocking: run it off the GUI thread.
qint64 executarTransacao(const std::vector<SqlStmt> &statements);

} // namespace pdv
