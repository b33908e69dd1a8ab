#pragma once

#include "core/data/ConnectionPool.h"
#include "core/data/SqlValue.h"

#include <QtCore/QString>

#include <optional>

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
    void close(const std::optional<QString> &db = std::nullopt) const;

    // Holds one connection for several statements (only the migration's guarded rebuild
    // and the transaction commands need this).
    ConnectionLease lease() const;

    const QString &id() const { return m_id; }

private:
    QString m_id;
};

} // namespace pdv
