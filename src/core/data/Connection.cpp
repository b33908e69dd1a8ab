#include "core/data/Connection.h"

#include "core/Failure.h"

#include <sqlite3.h>

#include <cstring>
#include <initializer_list>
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
    // No statement registers a tokenizer from a pointer it was given, or loads a library.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_enable_load_extension(m_db, 0);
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

// Texts and blobs a batch statement makes stay far below the memory of the shop's PC (the
// longest text the program stores is a few hundred characters).
constexpr int kTamanhoMaximoEmLote = 16 * 1024 * 1024;

bool nomeEm(const char *nome, std::initializer_list<const char *> nomes)
{
    if (!nome)
        return false;
    for (const char *n : nomes) {
        if (sqlite3_stricmp(nome, n) == 0)
            return true;
    }
    return false;
}

// The functions a batch statement may call: SQLite's core, date, aggregate, window, JSON and
// math functions and the full-text search's own. An allow-list rather than a deny-list: a
// library build or a newer SQLite adds functions (fts3_tokenizer, load_extension,
// sqlite_offset, …) that a deny-list would let in unnoticed, while a function missing here
// is a plain refusal that names it.
bool funcaoPermitidaEmLote(const char *nome)
{
    return nomeEm(nome, {
        // core scalar functions
        "abs", "changes", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull",
        "iif", "if", "instr", "last_insert_rowid", "length", "like", "likelihood", "likely", "lower", "ltrim",
        "max", "min", "nullif", "octet_length", "printf", "quote", "random", "randomblob", "replace", "round",
        "rtrim", "sign", "substr", "substring", "total_changes", "trim", "typeof", "unhex", "unicode",
        "unlikely", "upper", "zeroblob",
        // date and time
        "date", "time", "datetime", "julianday", "strftime", "unixepoch", "timediff", "current_date",
        "current_time", "current_timestamp",
        // aggregates and window functions
        "avg", "count", "group_concat", "string_agg", "sum", "total", "row_number", "rank", "dense_rank",
        "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value", "last_value", "nth_value",
        // JSON
        "json", "json_array", "json_array_length", "json_extract", "json_insert", "json_object", "json_patch",
        "json_remove", "json_replace", "json_set", "json_type", "json_valid", "json_quote", "json_group_array",
        "json_group_object", "->", "->>",
        // math
        "ceil", "ceiling", "floor", "trunc", "mod", "pow", "power", "sqrt", "exp", "ln", "log", "log10", "log2",
        "pi",
        // full-text search (the product search's MATCH and its ranking)
        "match", "bm25", "highlight", "snippet",
    });
}

// The pragmas a batch may read through their table-valued form (pragma_table_info(…)):
// the ones that only describe the layout. data_version is also read by the product
// search's full-text table when a statement first opens it.
bool pragmaPermitidoEmLote(const char *nome)
{
    return nomeEm(nome, {"data_version", "table_info", "table_xinfo", "table_list", "index_list", "index_info",
                         "index_xinfo", "foreign_key_list"});
}

// What the authorizer refused first, for the refusal's text.
struct RegraDeLote {
    bool negou = false;
    QString recusa;

    int negar(QString texto)
    {
        if (!negou)
            recusa = std::move(texto);
        negou = true;
        return SQLITE_DENY;
    }
};

// The batch rule, as SQLite's authorizer reports each action of a statement being prepared
// (the entry itself, and any statement prepared while the entries run).
int autorizarEntradaDeLote(void *contexto, int acao, const char *arg1, const char *arg2, const char *, const char *)
{
    RegraDeLote &regra = *static_cast<RegraDeLote *>(contexto);
    const auto nome = [](const char *texto) { return QString::fromUtf8(texto ? texto : ""); };
    // SQLite's own tables other than the schema, which the engine itself keeps unwritable
    // (and which it writes when a virtual table is first opened).
    const auto interna = [](const char *tabela) {
        return tabela && sqlite3_strnicmp(tabela, "sqlite_", 7) == 0 &&
               !nomeEm(tabela, {"sqlite_master", "sqlite_schema", "sqlite_temp_master", "sqlite_temp_schema"});
    };
    switch (acao) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        // A table-valued pragma is read as a table named pragma_<name>.
        if (arg1 && sqlite3_strnicmp(arg1, "pragma_", 7) == 0 && !pragmaPermitidoEmLote(arg1 + 7))
            return regra.negar(QStringLiteral("Comando não permitido no lote: PRAGMA %1.").arg(nome(arg1 + 7)));
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (interna(arg1))
            return regra.negar(QStringLiteral("Tabela interna não pode ser alterada no lote: %1.").arg(nome(arg1)));
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (!funcaoPermitidaEmLote(arg2))
            return regra.negar(QStringLiteral("Função não permitida no lote: %1.").arg(nome(arg2)));
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        // A pragma with a value to set (arg2) is allowed only for the ones that take a name.
        if (pragmaPermitidoEmLote(arg1) && (!arg2 || sqlite3_stricmp(arg1, "data_version") != 0))
            return SQLITE_OK;
        return regra.negar(QStringLiteral("Comando não permitido no lote: PRAGMA %1.").arg(nome(arg1)));
    default:
        return regra.negar(QString());
    }
}

// The batch rule in force on a connection for as long as it lives.
class RegraEmVigor {
public:
    RegraEmVigor(sqlite3 *db, RegraDeLote &regra)
        : m_db(db), m_tamanho(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kTamanhoMaximoEmLote))
    {
        sqlite3_set_authorizer(m_db, &autorizarEntradaDeLote, &regra);
    }
    ~RegraEmVigor()
    {
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, m_tamanho);
    }
    RegraEmVigor(const RegraEmVigor &) = delete;
    RegraEmVigor &operator=(const RegraEmVigor &) = delete;

private:
    sqlite3 *m_db;
    int m_tamanho;
};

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

struct Finalizar {
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using StatementProprio = std::unique_ptr<sqlite3_stmt, Finalizar>;

} // namespace

qint64 Connection::executarLote(const std::vector<SqlStmt> &statements)
{
    static const QStringList permitidas{QStringLiteral("SELECT"), QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),
                                        QStringLiteral("DELETE"), QStringLiteral("REPLACE"), QStringLiteral("WITH")};
    RegraDeLote regra;
    const RegraEmVigor emVigor(m_db, regra);
    const auto recusar = [&](const QString &palavra) {
        throw BareError(regra.recusa.isEmpty() ? QStringLiteral("Comando não permitido no lote: %1.").arg(palavra)
                                               : regra.recusa);
    };

    // Checked: every entry prepared (and bound) before the first one runs.
    std::vector<StatementProprio> preparados;
    std::vector<QString> palavras;
    preparados.reserve(statements.size());
    for (const SqlStmt &statement : statements) {
        const QString palavra = primeiraPalavra(statement.sql);
        if (!permitidas.contains(palavra))
            recusar(palavra.isEmpty() ? statement.sql.trimmed().left(40) : palavra);
        const QByteArray utf8 = statement.sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), 0, &stmt, &tail);
        StatementProprio preparado(stmt);
        if (rc != SQLITE_OK && (rc == SQLITE_AUTH || regra.negou))
            recusar(palavra);
        if (rc != SQLITE_OK)
            fail(rc);
        if (!stmt)
            recusar(palavra);
        if (!isBlank(QString::fromUtf8(tail, utf8.constData() + utf8.size() - tail)))
            throw BareError(QStringLiteral("Cada item do lote deve ter um único comando."));
        bind(stmt, statement.params);
        preparados.push_back(std::move(preparado));
        palavras.push_back(palavra);
    }

    // Run: exactly those statements, with the rule still in force.
    for (size_t i = 0; i < preparados.size(); ++i) {
        for (;;) {
            const int rc = sqlite3_step(preparados[i].get());
            if (rc == SQLITE_DONE)
                break;
            if (rc == SQLITE_ROW)
                continue;
            if (rc == SQLITE_AUTH || regra.negou)
                recusar(palavras[i]);
            fail(rc);
        }
    }
    return statements.empty() ? 0 : lastInsertId();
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
