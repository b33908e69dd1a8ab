#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pdv::bench {

// The floor: statements run bare through SQLite's C API on the same file, each prepared
// once, every column of every row read as its stored type, nothing converted to records.
class PisoSqlite {
public:
    using Valor = std::variant<qint64, QByteArray, std::nullptr_t>;

    explicit PisoSqlite(const QString &caminho);
    ~PisoSqlite();
    PisoSqlite(const PisoSqlite &) = delete;
    PisoSqlite &operator=(const PisoSqlite &) = delete;

    // Runs the statement to its end; answers how many rows it gave.
    qint64 rodar(const char *sql, const std::vector<Valor> &valores = {});
    // The first column of the first row, as an integer (0 when none).
    qint64 inteiro(const char *sql, const std::vector<Valor> &valores = {});
    qint64 ultimoId() const;

private:
    sqlite3_stmt *preparado(const char *sql);

    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_cache;
    qint64 m_primeiro = 0;
};

QByteArray utf8(const QString &texto);

} // namespace pdv::bench
