#include "core/data/Connection.h"

#include "core/Failure.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace pdv {

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr qsizetype kMaxCachedStatements = 64;

// Resets a statement when the step loop leaves, so a cached one is ready again.
struct StatementReset {
    sqlite3_stmt *stmt;
    bool owned;
    ~StatementReset()
    {
        if (owned) {
            sqlite3_finalize(stmt);
        } else {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

SqlValue columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(stmt, i));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QByteArray(bytes, sqlite3_column_bytes(stmt, i));
    }
    default:
        return nullptr;
    }
}

bool isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace() && c != u';')
            return false;
    }
    return true;
}

} // namespace

QString Connection::errorText(int code, const QString &message)
{
    return QStringLiteral("error returned from database: (code: %1) %2").arg(code).arg(message);
}

Connection::Connection(const QString &path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw BareError(errorText(rc, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // No statement may rewrite the schema table by hand or otherwise corrupt the file.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    try {
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Per-connection setting, on every pooled connection: a commit returns only once
        // the write-ahead log holding it is on the disk, so a sale whose number was shown
        // and whose receipt was printed survives a power cut. It costs one log sync per
        // commit (see bench/README.md); a sale is one commit.
        execute(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (...) {
        // A file that is not a database fails at the first statement that reads it, after
        // the earlier ones were cached: closing must finalize them, or SQLite keeps the
        // connection, and the file, open (on Windows the file then cannot be renamed).
        closeHandle();
        throw;
    }
}

Connection::~Connection()
{
    closeHandle();
}

void Connection::closeHandle()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    m_cache.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

namespace {

// The actions a batch entry may take, as SQLite's authorizer reports them while preparing.
int autorizarEntradaDeLote(void *, int acao, const char *arg1, const char *arg2, const char *, const char *)
{
    switch (acao) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        // Only the read of data_version that the product search's full-text table makes
        // when an entry writing products first opens it (through its triggers).
        return arg1 && std::strcmp(arg1, "data_version") == 0 && !arg2 ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// The first word of the text, past white space and comments, in upper case.
QString primeiraPalavra(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size()) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == u"--") {
            const qsizetype fim = sql.indexOf(u'\n', i);
            i = fim < 0 ? sql.size() : fim + 1;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? sql.size() : fim + 2;
        } else {
            break;
        }
    }
    qsizetype fim = i;
    while (fim < sql.size() && sql[fim].isLetter())
        ++fim;
    return sql.mid(i, fim - i).toUpper();
}

} // namespace

std::optional<QString> Connection::recusaEmLote(const QString &sql)
{
    static const QStringList permitidas{QStringLiteral("SELECT"), QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),
                                        QStringLiteral("DELETE"), QStringLiteral("REPLACE"), QStringLiteral("WITH")};
    const QString palavra = primeiraPalavra(sql);
    if (!permitidas.contains(palavra))
        return QStringLiteral("Comando não permitido no lote: %1.")
            .arg(palavra.isEmpty() ? sql.trimmed().left(40) : palavra);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    sqlite3_set_authorizer(m_db, &autorizarEntradaDeLote, nullptr);
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, &tail);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    const QString resto = QString::fromUtf8(tail, utf8.constData() + utf8.size() - tail);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_AUTH)
        return QStringLiteral("Comando não permitido no lote: %1.").arg(palavra);
    if (rc != SQLITE_OK)
        return std::nullopt; // the driver's own text when the batch runs it
    if (!resto.isEmpty() && !isBlank(resto))
        return QStringLiteral("Cada item do lote deve ter um único comando.");
    return std::nullopt;
}

void Connection::fail(int code)
{
    throw BareError(errorText(code, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

sqlite3_stmt *Connection::prepare(const QString &sql, bool &cached, QString &rest)
{
    if (sqlite3_stmt *stmt = m_cache.value(sql)) {
        cached = true;
        return stmt;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    rest = QString::fromUtf8(tail, utf8.constData() + utf8.size() - tail);
    if (!rest.isEmpty() && isBlank(rest))
        rest.clear();
    // Only single statements are cached: a text with more statements runs them in turn.
    cached = stmt && rest.isEmpty() && m_cache.size() < kMaxCachedStatements;
    if (cached)
        m_cache.insert(sql, stmt);
    return stmt;
}

void Connection::bind(sqlite3_stmt *stmt, const SqlParams &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    for (int i = 0; i < int(params.size()) && i < expected; ++i) {
        const int pos = i + 1;
        const SqlValue &v = params[size_t(i)];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, pos);
        } else if (v.isInteger()) {
            rc = sqlite3_bind_int64(stmt, pos, v.toInt());
        } else if (v.isReal()) {
            rc = sqlite3_bind_double(stmt, pos, v.toDouble());
        } else if (v.isText()) {
            const QByteArray utf8 = v.toText().toUtf8();
            rc = sqlite3_bind_text64(stmt, pos, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        } else {
            const QByteArray bytes = v.toBlob();
            rc = sqlite3_bind_blob64(stmt, pos, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }
}

void Connection::runRest(const QString &rest)
{
    if (rest.isEmpty())
        return;
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, rest.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw BareError(errorText(rc, message));
    }
}

ExecuteResult Connection::execute(const QString &sql, const SqlParams &params)
{
    select(sql, params);
    return {qint64(sqlite3_changes64(m_db)), lastInsertId()};
}

SqlRows Connection::select(const QString &sql, const SqlParams &params)
{
    bool cached = false;
    QString rest;
    sqlite3_stmt *stmt = prepare(sql, cached, rest);
    SqlRows rows;
    if (!stmt) { // an empty or comment-only text
        runRest(rest);
        return rows;
    }
    {
        StatementReset guard{stmt, !cached};
        bind(stmt, params);
        const int count = sqlite3_column_count(stmt);
        QStringList columns;
        for (int i = 0; i < count; ++i)
            columns.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                fail(rc);
            std::vector<SqlValue> values;
            values.reserve(size_t(count));
            for (int i = 0; i < count; ++i)
                values.push_back(columnValue(stmt, i));
            rows.emplace_back(columns, std::move(values));
        }
    }
    runRest(rest);
    return rows;
}

qint64 Connection::lastInsertId() const
{
    return qint64(sqlite3_last_insert_rowid(m_db));
}

} // namespace pdv
