#include "core/data/Database.h"

#include "core/Failure.h"
#include "core/data/Migrations.h"
#include "core/data/SqlBridge.h"
#include "core/platform/KnownFolders.h"

#include <QtCore/QDir>

#include <atomic>
#include <future>
#include <mutex>

namespace pdv {

namespace {

std::mutex g_mutex;
std::shared_future<DbHandle> g_open; // empty, opening or open
std::atomic<int> g_openCount{0};

} // namespace

DbHandle openDatabase()
{
    DbHandle db = DbHandle::load(dbConnection());
    // Stored in the file. The busy timeout and the sync mode are per connection: every
    // pooled connection sets them when it opens (Connection).
    db.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    runMigrations(db);
    return db;
}

DbHandle getDb()
{
    std::promise<DbHandle> promise;
    std::shared_future<DbHandle> pending;
    bool opener = false;
    {
        std::lock_guard lock(g_mutex);
        if (!g_open.valid()) {
            g_open = promise.get_future().share();
            opener = true;
            ++g_openCount;
        }
        pending = g_open;
    }
    if (opener) {
        // The first caller opens on its own thread; the others wait on the same future.
        try {
            promise.set_value(openDatabase());
        } catch (...) {
            {
                std::lock_guard lock(g_mutex);
                g_open = {};
            }
            // Drop the connections too: the next open must see the file as it is then
            // (replaced, repaired or unlocked), not a handle on the old one.
            SqlBridge::instance().close(dbConnection());
            promise.set_exception(std::current_exception());
        }
    }
    return pending.get();
}

void resetDatabase()
{
    std::lock_guard lock(g_mutex);
    g_open = {};
    SqlBridge::instance().close();
}

QString databaseFilePath()
{
    const QString folder = appDataFolder();
    if (folder.isEmpty())
        throw BareError(QStringLiteral("Não foi possível resolver o diretório de dados."));
    return QDir(folder).filePath(dbConnection().mid(QStringLiteral("sqlite:").size()));
}

void replaceDatabaseFile(const std::function<void(const QString &file)> &replace)
{
    const QString file = databaseFilePath();
    std::shared_future<DbHandle> opening;
    {
        std::lock_guard lock(g_mutex);
        opening = g_open;
    }
    // An open in progress finishes first (a failed one takes the lock to forget itself).
    if (opening.valid())
        opening.wait();
    // Held for the whole swap: a getDb meanwhile waits here and then opens the new file.
    std::lock_guard lock(g_mutex);
    g_open = {};
    if (const auto pool = SqlBridge::instance().find(dbConnection())) {
        SqlBridge::instance().close(dbConnection());
        if (!pool->closeWhenIdle(30000))
            throw BareError(QStringLiteral("o banco de dados continua em uso"));
    }
    replace(file);
}

int databaseOpenCount()
{
    return g_openCount.load();
}

} // namespace pdv
