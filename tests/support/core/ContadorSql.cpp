/*
 * Hangs a statement trace on SQLite connections as they open and gathers what they run in one
 * process-wide list. The trace stays installed; a counter's lifetime only switches recording on
 * and off, under the mutex that guards flag and list.
 */
#include "ContadorSql.h"

#include <sqlite3.h>

#include <mutex>

namespace pdv::test {

namespace {

std::mutex g_mutex;
bool g_ativo = false;
QStringList g_comandos;

int aoExecutar(unsigned tipo, void *, void *, void *texto)
{
    if (tipo != SQLITE_TRACE_STMT || !texto)
        return 0;
    const QString sql = QString::fromUtf8(static_cast<const char *>(texto)).trimmed();
    // SQLite reports work done inside a trigger as text starting with "--", so only the statements
    // issued directly are kept.
    if (sql.startsWith(QStringLiteral("PRAGMA"), Qt::CaseInsensitive) || sql.startsWith(QStringLiteral("--")))
        return 0;
    std::lock_guard trava(g_mutex);
    if (g_ativo)
        g_comandos.append(sql);
    return 0;
}

int aoAbrir(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &aoExecutar, nullptr);
    return SQLITE_OK;
}

} // namespace

ContadorSql::ContadorSql()
{
    // The static registers the hook once per process, however many counters are made.
    static const int registrado = sqlite3_auto_extension(reinterpret_cast<void (*)()>(&aoAbrir));
    Q_UNUSED(registrado);
    std::lock_guard trava(g_mutex);
    g_ativo = true;
    g_comandos.clear();
}

ContadorSql::~ContadorSql()
{
    std::lock_guard trava(g_mutex);
    g_ativo = false;
    g_comandos.clear();
}

void ContadorSql::zerar()
{
    std::lock_guard trava(g_mutex);
    g_comandos.clear();
}

QStringList ContadorSql::comandos() const
{
    std::lock_guard trava(g_mutex);
    return g_comandos;
}

} // namespace pdv::test
