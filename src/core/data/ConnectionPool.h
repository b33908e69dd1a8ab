#pragma once

#include "core/data/Connection.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace pdv {

class ConnectionPool;

// A borrowed connection; goes back to its pool when the lease ends.
class ConnectionLease {
public:
    ConnectionLease(std::shared_ptr<ConnectionPool> pool, std::unique_ptr<Connection> connection);
    ConnectionLease(ConnectionLease &&) noexcept = default;
    ConnectionLease &operator=(ConnectionLease &&) noexcept = default;
    ~ConnectionLease();

    Connection &operator*() const { return *m_connection; }
    Connection *operator->() const { return m_connection.get(); }

private:
    std::shared_ptr<ConnectionPool> m_pool;
    std::unique_ptr<Connection> m_connection;
};

// A few connections to one database file, opened on demand and reused.
class ConnectionPool : public std::enable_shared_from_this<ConnectionPool> {
public:
    static constexpr int kMaxConnections = 4;
    static constexpr int kAcquireTimeoutMs = 30000;

    explicit ConnectionPool(QString path);

    // Waits for a free connection; fails with the pool's text when none comes in time.
    ConnectionLease acquire();
    const QString &path() const { return m_path; }
    void close();
    // Closes the pool and waits until every leased connection has come back and been
    // closed, so no statement of this process runs on the file. False when one is still
    // out after `timeoutMs`.
    bool closeWhenIdle(int timeoutMs);

private:
    friend class ConnectionLease;
    void giveBack(std::unique_ptr<Connection> connection);

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<std::unique_ptr<Connection>> m_idle;
    int m_open = 0;
    bool m_closed = false;
};

} // namespace pdv
