/*
 * Lends at most four connections to one file, reusing an idle one before opening another. m_open
 * counts idle, leased and still-opening connections alike; m_mutex guards it together with the
 * idle list. A lease hands its connection to giveBack, which keeps it or, after close, destroys
 * it. The pool must be owned by a shared_ptr, because acquire calls shared_from_this.
 */
#include "core/data/ConnectionPool.h"

#include "core/Failure.h"

#include <chrono>

namespace pdv {

ConnectionLease::ConnectionLease(std::shared_ptr<ConnectionPool> pool, std::unique_ptr<Connection> connection)
    : m_pool(std::move(pool)), m_connection(std::move(connection))
{
}

ConnectionLease::~ConnectionLease()
{
    // A moved-from lease holds null pointers, so only the last holder returns the connection.
    if (m_pool && m_connection)
        m_pool->giveBack(std::move(m_connection));
}

ConnectionPool::ConnectionPool(QString path) : m_path(std::move(path))
{
}

ConnectionLease ConnectionPool::acquire()
{
    std::unique_lock lock(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAcquireTimeoutMs);
    for (;;) {
        if (m_closed)
            throw BareError(QStringLiteral("attempted to acquire a connection on a closed pool"));
        if (!m_idle.empty()) {
            auto connection = std::move(m_idle.back());
            m_idle.pop_back();
            return ConnectionLease(shared_from_this(), std::move(connection));
        }
        if (m_open < kMaxConnections) {
            // The slot is taken before unlocking: with m_open at 3, two simultaneous callers
            // cannot both open a fourth.
            ++m_open;
            lock.unlock();
            try {
                return ConnectionLease(shared_from_this(), std::make_unique<Connection>(m_path));
            } catch (...) {
                lock.lock();
                --m_open;
                m_released.notify_one();
                throw;
            }
        }
        // A connection or slot freed right at the deadline is still used: the loop runs again
        // instead of failing.
        if (m_released.wait_until(lock, deadline) == std::cv_status::timeout && m_idle.empty() &&
            m_open >= kMaxConnections) {
            throw BareError(QStringLiteral("pool timed out while waiting for an open connection"));
        }
    }
}

void ConnectionPool::giveBack(std::unique_ptr<Connection> connection)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) {
            --m_open;
            // Destroyed under the lock, so closeWhenIdle cannot see the lowered count before this
            // connection is closed.
            connection.reset();
        } else {
            m_idle.push_back(std::move(connection));
        }
    }
    m_released.notify_one();
}

void ConnectionPool::close()
{
    std::vector<std::unique_ptr<Connection>> idle;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        idle.swap(m_idle);
        m_open -= int(idle.size());
    }
    m_released.notify_all();
}

bool ConnectionPool::closeWhenIdle(int timeoutMs)
{
    close();
    std::unique_lock lock(m_mutex);
    return m_released.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_open == 0; });
}

} // namespace pdv
