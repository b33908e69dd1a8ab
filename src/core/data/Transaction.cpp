#include "core/data/Transaction.h"

#include "core/Failure.h"

namespace pdv {

ImmediateTransaction::ImmediateTransaction(Connection &connection) : m_connection(connection)
{
    m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

ImmediateTransaction::~ImmediateTransaction()
{
    if (m_done)
        return;
    try {
        m_connection.execute(QStringLiteral("ROLLBACK"));
    } catch (const Failure &) {
        // nothing was committed; a failed rollback leaves nothing more to undo
    }
}

void ImmediateTransaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace pdv
