#include "core/data/DbHandle.h"

#include "core/Failure.h"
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

void DbHandle::close(const std::optional<QString> &db) const
{
    SqlBridge::instance().close(db);
}

ConnectionLease DbHandle::lease() const
{
    auto pool = SqlBridge::instance().find(m_id);
    if (!pool)
        throw BareError(QStringLiteral("database %1 not loaded").arg(m_id));
    return pool->acquire();
}

} // namespace pdv
