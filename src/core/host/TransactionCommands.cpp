/*
 * Runs both commands on the current database connection, wrapping it in a new DbHandle for each
 * call.
 */
#include "core/host/TransactionCommands.h"

#include "core/repositories/VendaRepository.h"

namespace pdv {

qint64 registrarVenda(const VendaInput &venda)
{
    return VendaRepository::create(DbHandle(dbConnection()), venda);
}

qint64 executarTransacao(const std::vector<SqlStmt> &statements)
{
    return executarLote(DbHandle(dbConnection()), statements);
}

} // namespace pdv
