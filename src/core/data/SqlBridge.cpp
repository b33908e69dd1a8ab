#include "core/data/SqlBridge.h"

#include "core/Failure.h"
#include "core/data/Transaction.h"
#include "core/platform/KnownFolders.h"
#include "core/platform/SoDono.h"

#include <QtCore/QDir>

namespace pdv {

namespace {

// The folder and the database (with its WAL and shared-memory files, which SQLite creates
// with the database file's mode) are the user's alone. A new database starts as an empty
// file made here with that mode, which SQLite takes as an empty database.
void protegerArquivosDeDados(const QString &folder, const QString &file)
{
    pastaSoDoDono(folder);
    QFile novo(file);
    if (novo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        novo.close();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(file + suffix))
            arquivoSoDoDono(file + suffix);
    }
}

} // namespace

SqlBridge &SqlBridge::instance()
{
    static SqlBridge bridge;
    return bridge;
}

QString SqlBridge::load(const QString &connection)
{
    static const QString scheme = QStringLiteral("sqlite:");
    if (!connection.startsWith(scheme))
        throw BareError(QStringLiteral("unsupported database connection string: ") + connection);
    if (find(connection))
        return connection;

    const QString folder = appDataFolder();
    if (folder.isEmpty())
        throw BareError(QStringLiteral("Não foi possível resolver o diretório de dados."));
    if (!QDir().mkpath(folder))
        throw BareError(QStringLiteral("Não foi possível criar o diretório de dados: ") + folder);
    const QString file = QDir(folder).filePath(connection.mid(scheme.size()));
    protegerArquivosDeDados(folder, file);

    auto pool = std::make_shared<ConnectionPool>(file);
    pool->acquire(); // opens the first connection now, creating the file and reporting failures early

    std::lock_guard lock(m_mutex);
    auto [it, inserted] = m_pools.emplace(connection, pool);
    if (!inserted)
        pool->close(); // another thread loaded it meanwhile: keep that one
    return connection;
}

std::shared_ptr<ConnectionPool> SqlBridge::find(const QString &db)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_pools.find(db);
    return it == m_pools.end() ? nullptr : it->second;
}

std::shared_ptr<ConnectionPool> SqlBridge::require(const QString &db)
{
    auto pool = find(db);
    if (!pool)
        throw BareError(QStringLiteral("Banco de dados não carregado."));
    return pool;
}

ExecuteResult SqlBridge::execute(const QString &db, const QString &query, const SqlParams &values)
{
    if (Connection *transacao = conexaoEmTransacao(db))
        return transacao->execute(query, values);
    const ConnectionLease connection = require(db)->acquire();
    return connection->execute(query, values);
}

SqlRows SqlBridge::select(const QString &db, const QString &query, const SqlParams &values)
{
    if (Connection *transacao = conexaoEmTransacao(db))
        return transacao->select(query, values);
    const ConnectionLease connection = require(db)->acquire();
    return connection->select(query, values);
}

void SqlBridge::close(const std::optional<QString> &db)
{
    std::map<QString, std::shared_ptr<ConnectionPool>> closing;
    {
        std::lock_guard lock(m_mutex);
        if (db) {
            if (auto node = m_pools.extract(*db))
                closing.insert(std::move(node));
        } else {
            closing.swap(m_pools);
        }
    }
    for (auto &[name, pool] : closing)
        pool->close();
}

} // namespace pdv
