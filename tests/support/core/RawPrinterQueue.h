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
// On Windows (under Wine) the queue and its listener live outside the test, made by
// scripts/windows/test.sh (PDV_TEST_RAW_QUEUE, jobs in PDV_TEST_RAW_JOBS): the fixture
// sees the jobs that arrive after it was made, tests running one at a time.
class RawPrinterQueue {
public:
    // Silent: the device's port is held but never listened on, so every connection is
    // refused, as a network printer that is switched off: the queue takes jobs and keeps
    // them waiting (on Linux only; the Windows queue is made outside the test).
    enum class Device { Listening, Silent };

    explicit RawPrinterQueue(Device device = Device::Listening);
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
#ifdef Q_OS_WIN
    QString m_jobsFolder;
    int m_jobsBefore = 0;
    std::vector<QByteArray> m_jobs;
#else
    int m_lockFd = -1;
    int m_server = -1;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<QByteArray> m_jobs;
#endif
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

// Runs an lp* tool; answers its standard output, or nothing when it failed (always
// nothing on Windows, where CUPS's tools cannot be reached).
std::optional<QString> runCupsTool(const QString &program, const QStringList &args);

} // namespace pdv::test
