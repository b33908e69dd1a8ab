/*
 * Forwards each call to the shared SqlBridge under the stored id, so copies of a handle reach the
 * same database.
 */
#include "core/data/DbHandle.h"

#include "core/data/SqlBridge.h"

namespace pdv {

DbHandle DbHandle::load(const QString &connection)
{
    return DbHandle(SqlBridge::instance().load(connection));
}

ExecuteResult DbHandle::execute(const QString &sql, const SqlParams &params) const
{
    return SqlBridge::instance().execute(m_id, sql, params);
}

SqlRows DbHandle::select(const QString &sql, const SqlParams &params) const
{
    return SqlBridge::instance().select(m_id, sql, params);
}

void DbHandle::close() const
{
    SqlBridge::instance().close(m_id);
}

ConnectionLease DbHandle::lease() const
{
    // May block while the pool is full; the lease's shared_ptr then keeps that pool alive.
    return SqlBridge::instance().require(m_id)->acquire();
}

} // namespace pdv
