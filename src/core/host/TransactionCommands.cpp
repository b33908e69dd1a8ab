#include "core/host/TransactionCommands.h"

#include "core/repositories/VendaRepository.h"
#include "core/services/ValeTrocaService.h"

namespace pdv {

qint64 registrarVenda(const VendaInput &venda)
{
    // A payment by store credit takes its part off the credit in the sale's own
    // transaction, as at the counter: an unknown, expired or short credit records nothing.
    const DbHandle db(dbConnection());
    return emTransacao(db, [&] {
        const ValeTrocaService vales;
        vales.conferirPagamentos(venda.pagamentos);
        const qint64 id = VendaRepository::create(db, venda);
        vales.debitar(venda.pagamentos, id);
        return id;
    });
}

qint64 executarTransacao(const std::vector<SqlStmt> &statements)
{
    return executarLote(DbHandle(dbConnection()), statements);
}

} // namespace pdv
