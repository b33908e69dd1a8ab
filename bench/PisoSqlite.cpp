/*
 * Runs SQL text straight through SQLite's C API on one connection and keeps the compiled
 * statements for reuse. Each run takes its statement from the cache, binds the values, steps
 * through the rows and resets it for the next call. The first integer of a run stays in a member
 * shared by all runs, so it must be read before another one starts. A failed open, prepare or step
 * prints SQLite's message and ends the process.
 */
#include "PisoSqlite.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace pdv::bench {

QByteArray utf8(const QString &texto)
{
    return texto.toUtf8();
}

PisoSqlite::PisoSqlite(const QString &caminho)
{
    if (sqlite3_open_v2(caminho.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "piso: %s\n", sqlite3_errmsg(m_db));
        std::exit(1);
    }
    // The settings every connection of the application runs with.
    sqlite3_exec(m_db, "PRAGMA busy_timeout = 5000; PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL", nullptr,
                 nullptr, nullptr);
}

PisoSqlite::~PisoSqlite()
{
    // Statements go before the connection: sqlite3_close refuses to close while one is still
    // unfinalized.
    for (auto &[sql, stmt] : m_cache)
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

sqlite3_stmt *PisoSqlite::preparado(const char *sql)
{
    // A reference into the map, so preparing below fills the cache entry itself; the key is the
    // SQL text, not the pointer.
    sqlite3_stmt *&stmt = m_cache[sql];
    if (!stmt && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "piso: %s\n%s\n", sqlite3_errmsg(m_db), sql);
        std::exit(1);
    }
    return stmt;
}

qint64 PisoSqlite::rodar(const char *sql, const std::vector<Valor> &valores)
{
    sqlite3_stmt *stmt = preparado(sql);
    int n = 0;
    for (const Valor &v : valores) {
        // SQLite numbers parameters from 1, hence the increment before binding.
        ++n;
        if (const auto *i = std::get_if<qint64>(&v))
            sqlite3_bind_int64(stmt, n, *i);
        else if (const auto *t = std::get_if<QByteArray>(&v))
            sqlite3_bind_text(stmt, n, t->constData(), int(t->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(stmt, n);
    }
    qint64 linhas = 0;
    int rc;
    const int colunas = sqlite3_column_count(stmt);
    m_primeiro = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < colunas; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(stmt, c);
                // Text, NULL or a real in that position leaves the 0 set above.
                if (linhas == 0 && c == 0)
                    m_primeiro = v;
                break;
            }
            case SQLITE_FLOAT:
                (void)sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                break;
            default:
                (void)sqlite3_column_text(stmt, c);
                (void)sqlite3_column_bytes(stmt, c);
            }
        }
        ++linhas;
    }
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "piso: %s\n%s\n", sqlite3_errmsg(m_db), sql);
        std::exit(1);
    }
    sqlite3_reset(stmt);
    // SQLITE_STATIC left pointers into the caller's values, so they are dropped before those
    // values can go away.
    sqlite3_clear_bindings(stmt);
    return linhas;
}

qint64 PisoSqlite::inteiro(const char *sql, const std::vector<Valor> &valores)
{
    rodar(sql, valores);
    return m_primeiro;
}

qint64 PisoSqlite::ultimoId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

} // namespace pdv::bench
