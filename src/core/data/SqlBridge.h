#pragma once

#include "core/data/ConnectionPool.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace pdv {

// The process-wide SQL bridge: per connection string ("sqlite:<file>") a pool of
// connections to that file in the data folder. Each call borrows one connection
// for one statement, except on a thread inside emTransacao, whose statements go to the
// transaction's connection.
class SqlBridge {
public:
    static SqlBridge &instance();

    // Loads the database named by the connection string, creating the data folder and
    // the file when missing; answers the identifier it is loaded under (the same string).
    QString load(const QString &connection);
    ExecuteResult execute(const QString &db, const QString &query, const SqlParams &values = {});
    SqlRows select(const QString &db, const QString &query, const SqlParams &values = {});
    // Closes one loaded database, or all of them when none is named.
    void close(const std::optional<QString> &db = std::nullopt);

    // The pool loaded under that string, or nothing; the registry is locked only for the lookup.
    std::shared_ptr<ConnectionPool> find(const QString &db);
    // The same, or BareError "Banco de dados não carregado.".
    std::shared_ptr<ConnectionPool> require(const QString &db);

private:
    SqlBridge() = default;

    std::mutex m_mutex;
    std::map<QString, std::shared_ptr<ConnectionPool>> m_pools;
};

} // namespace pdv
