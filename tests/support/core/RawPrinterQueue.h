#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pdv::test {

// A real CUPS raw queue whose device is a socket on this machine: the fixture listens
// on 127.0.0.1 (a free port), creates the queue with lpadmin and removes it on exit.
// Every connection the CUPS socket backend makes is one job; its bytes are kept.
// Holds a shared lock that CupsQueueLock::exclusive() waits for, so a test that needs
// a spooler without test queues does not race with the others.
class RawPrinterQueue {
public:
    RawPrinterQueue();
    ~RawPrinterQueue();
    RawPrinterQueue(const RawPrinterQueue &) = delete;
    RawPrinterQueue &operator=(const RawPrinterQueue &) = delete;

    // Empty when the queue could not be made (see error()).
    const QString &name() const { return m_name; }
    const QString &error() const { return m_error; }

    // Waits until `count` jobs have arrived (or the time-out) and answers all so far.
    std::vector<QByteArray> waitForJobs(size_t count, int timeoutMs = 30000);

    // The titles of the jobs CUPS holds for this queue, oldest first.
    QStringList jobTitles() const;

private:
    void listen();

    QString m_name;
    QString m_error;
    int m_lockFd = -1;
    int m_server = -1;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<QByteArray> m_jobs;
};

// Serialises the printing tests of all test processes against the few that need the
// spooler without test queues.
class CupsQueueLock {
public:
    static std::unique_ptr<CupsQueueLock> exclusive();
    ~CupsQueueLock();

private:
    explicit CupsQueueLock(int fd) : m_fd(fd) {}
    int m_fd;
};

// Runs an lp* tool; answers its standard output, or nothing when it failed.
std::optional<QString> runCupsTool(const QString &program, const QStringList &args);

} // namespace pdv::test
