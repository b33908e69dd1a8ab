#pragma once

#include "core/data/SqlValue.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace pdv {

struct ExecuteResult {
    qint64 rowsAffected = 0;
    qint64 lastInsertId = 0;
};

// One SQLite connection with foreign keys on, a 5000 ms busy timeout, synchronous FULL
// and a cache of prepared statements. Used by one thread at a time (the pool hands it out).
// Failures throw BareError with "error returned from database: (code: N) <message>".
class Connection {
public:
    explicit Connection(const QString &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    ExecuteResult execute(const QString &sql, const SqlParams &params = {});
    SqlRows select(const QString &sql, const SqlParams &params = {});
    qint64 lastInsertId() const;

    // Why `sql` may not be one entry of a statement batch, or nothing when it may: an entry
    // is exactly one statement that reads or changes rows (SELECT, INSERT, UPDATE, DELETE,
    // REPLACE, optionally after WITH). Transaction control, ATTACH/DETACH, VACUUM, PRAGMA
    // and schema changes are refused. Prepares the text without running it.
    std::optional<QString> recusaEmLote(const QString &sql);

    // Driver-style text for the connection's last error.
    static QString errorText(int code, const QString &message);

private:
    sqlite3_stmt *prepare(const QString &sql, bool &cached, QString &rest);
    void bind(sqlite3_stmt *stmt, const SqlParams &params);
    [[noreturn]] void fail(int code);
    void closeHandle();
    void runRest(const QString &rest);

    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_cache;
};

} // namespace pdv
