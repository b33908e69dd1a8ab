/*
 * Inspects a database file through a short-lived read-only SQLite connection of its own, apart
 * from getDb(). Failures come back as an empty text, which the callers turn into false or -1.
 */
#include "core/data/ArquivoBanco.h"

#include <sqlite3.h>

namespace pdv {

namespace {

// The first column of the statement's first row as text, or nothing.
QString primeiroTexto(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    QString texto;
    // SQLite opens files lazily, so a file that is not a database usually fails here rather than
    // at the open.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        if (const auto *valor = sqlite3_column_text(stmt, 0))
            texto = QString::fromUtf8(reinterpret_cast<const char *>(valor));
    }
    sqlite3_finalize(stmt);
    return texto;
}

} // namespace

bool bancoUtilizavel(const QString &path, bool verificarPaginas)
{
    sqlite3 *db = nullptr;
    const QByteArray nome = path.toUtf8();
    // Read-only and never created: looking at a copy must not change or make one.
    const int aberto = sqlite3_open_v2(nome.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool ok = aberto == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 5000);
        const QString tabelas = primeiroTexto(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
        // An empty text from a failed query converts to 0, so it is refused like a database
        // without tables.
        ok = tabelas.toLongLong() > 0;
        if (ok && verificarPaginas)
            ok = primeiroTexto(db, "PRAGMA quick_check") == u"ok";
    }
    // Closed even after a failed open, since SQLite usually hands out a handle then too; closing
    // null does nothing.
    sqlite3_close(db);
    return ok;
}

int versaoDoArquivo(const QString &path)
{
    sqlite3 *db = nullptr;
    const QByteArray nome = path.toUtf8();
    int versao = -1;
    if (sqlite3_open_v2(nome.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        bool ok = false;
        // The flag tells a real version 0 from a failed read, which stays -1.
        const int lida = primeiroTexto(db, "PRAGMA user_version").toInt(&ok);
        if (ok)
            versao = lida;
    }
    sqlite3_close(db);
    return versao;
}

} // namespace pdv
