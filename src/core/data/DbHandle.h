#pragma once

#include "core/data/ConnectionPool.h"
#include "core/data/SqlValue.h"

#include <QtCore/QString>

namespace pdv {

// The connection string of the shop's database, resolved inside the data folder.
inline QString dbConnection() { return QStringLiteral("sqlite:pdv_orvalina.db"); }

// The UI layer's handle on a database loaded in the SQL bridge. Cheap to copy;
// every statement runs on whichever pooled connection is free.
class DbHandle {
public:
    DbHandle() = default;
    explicit DbHandle(QString id) : m_id(std::move(id)) {}

    static DbHandle load(const QString &connection);

    ExecuteResult execute(const QString &sql, const SqlParams &params = {}) const;
    SqlRows select(const QString &sql, const SqlParams &params = {}) const;
    // Closes this database's connections (never another database's).
    void close() const;

    // Holds one connection for several statements; emTransacao is the way to use it.
    ConnectionLease lease() const;

    const QString &id() const { return m_id; }

private:
    QString m_id;
};

} // namespace pdv
