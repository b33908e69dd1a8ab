#pragma once

#include "core/host/JsonArgs.h"
#include "core/host/TransactionCommands.h"

namespace pdv {

// Decoding of the transaction commands' arguments from their JSON records.
VendaInput decodeVendaInput(const JsonArgs &args);
std::vector<SqlStmt> decodeStatements(const JsonArgs &args);

// A JSON value bound as a statement parameter: null, 1/0 for truth values, INTEGER for
// integers in the signed 64-bit range, REAL for other numbers, TEXT for texts, and the
// compact JSON text of lists and records.
SqlValue jsonToSqlValue(const QJsonValue &value);

} // namespace pdv
