#include "core/data/Database.h"

#include "core/data/Migrations.h"
#include "core/data/SqlBridge.h"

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

int databaseOpenCount()
{
    return g_openCount.load();
}

} // namespace pdv
