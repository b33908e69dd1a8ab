#pragma once

#include "core/data/SqlValue.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pdv {

// One statement of a batch; params bind to its "?" in order.
struct SqlStmt {
    QString sql;
    SqlParams params;
};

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

    // Runs a statement batch from outside the program, exactly as checked, and answers the
    // last inserted row id (0 for an empty list). The caller holds the transaction.
    //
    // Every entry is prepared, with the batch rule in force, before the first one runs; an
    // entry that is refused or does not prepare throws BareError and nothing runs. The rule
    // stays in force while the entries run, so what a statement starts at run time (a
    // table-valued pragma, a virtual table's own statements, a statement prepared again
    // after a schema change) is held to it too. The rule: an entry is exactly one statement
    // that reads or changes rows (SELECT, INSERT, UPDATE, DELETE, REPLACE, optionally after
    // WITH) of the shop's tables; it calls only the functions of `funcaoPermitidaEmLote`
    // and reads only the read-only pragmas of `pragmaPermitidoEmLote`; it never writes
    // SQLite's own tables (sqlite_*). Transaction control, ATTACH/DETACH, VACUUM, ANALYZE,
    // PRAGMA statements and schema changes are refused. Texts and blobs a statement makes
    // are capped at kTamanhoMaximoEmLote bytes.
    qint64 executarLote(const std::vector<SqlStmt> &statements);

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
