/*
 * Plays a raw network printer: a loopback TCP socket, a CUPS queue made with lpadmin that points
 * to it and, for a listening device, a thread that keeps the bytes of each connection as one job.
 * The constructor opens the socket and the wake pipe, starts the thread, then registers the queue;
 * the destructor removes the queue before it stops the thread. The thread and waitForJobs share
 * m_jobs under m_mutex, with m_arrived telling of each new job. A lock file lets queues exist side
 * by side but keeps them apart from an exclusive holder.
 */
#include "RawPrinterQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace pdv::test {

namespace {

const char *kLockPath = "/tmp/pdv-cups-tests.lock";

int abrirTrava(int modo)
{
    // flock waits here until the mode can be granted, and the lock lasts until this descriptor is
    // closed. O_CLOEXEC keeps child programs from inheriting it and holding the lock on.
    const int fd = ::open(kLockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::flock(fd, modo);
    return fd;
}

QString nomeUnico()
{
    // The process id keeps the names of parallel test programs apart, the counter those within
    // one: process 812 makes pdv_teste_812_1, then pdv_teste_812_2.
    static std::atomic<int> contador{0};
    return QStringLiteral("pdv_teste_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
}

} // namespace

std::optional<QString> runCupsTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

RawPrinterQueue::RawPrinterQueue(Device device)
{
    m_lockFd = abrirTrava(LOCK_SH);

    m_server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 has the system pick a free one; getsockname reads it back for the queue's address.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Without listen the port is bound but refuses connections, so the queue has a device address
    // that takes no job.
    const bool escuta = device == Device::Listening;
    if (m_server < 0 || ::bind(m_server, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        (escuta && ::listen(m_server, 8) != 0) ||
        ::getsockname(m_server, reinterpret_cast<sockaddr *>(&addr), &len) != 0 ||
        ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("não foi possível abrir o socket de escuta");
        return;
    }
    const int porta = ntohs(addr.sin_port);
    if (escuta)
        m_thread = std::thread([this] { listen(); });

    const QString nome = nomeUnico();
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("socket://127.0.0.1:%1").arg(porta), QStringLiteral("-m"), QStringLiteral("raw")});
    if (!lpadmin.waitForFinished(30000) || lpadmin.exitCode() != 0) {
        m_error = QStringLiteral("lpadmin falhou (o cupsd está rodando? scripts/test-printer.sh start): ") +
                  QString::fromUtf8(lpadmin.readAllStandardError());
        return;
    }
    // Set only on success: the destructor removes a queue just when there is a name.
    m_name = nome;
}

RawPrinterQueue::~RawPrinterQueue()
{
    if (!m_name.isEmpty())
        runCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name});
    if (m_thread.joinable()) {
        const char fim = 'x';
        // The byte is never read, so the pipe stays readable and stops the thread at whichever
        // poll it reaches.
        [[maybe_unused]] const auto escrito = ::write(m_wakePipe[1], &fim, 1);
        m_thread.join();
    }
    for (const int fd : {m_server, m_wakePipe[0], m_wakePipe[1], m_lockFd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void RawPrinterQueue::listen()
{
    for (;;) {
        pollfd fds[2] = {{m_server, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents != 0)
            return;
        const int conexao = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexao < 0)
            continue;
        QByteArray dados;
        char buffer[4096];
        for (;;) {
            pollfd pc[2] = {{conexao, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
            if (::poll(pc, 2, -1) < 0 || pc[1].revents != 0)
                break;
            // The job ends when the sender closes the connection; one that sent nothing is still
            // kept, as an empty job.
            const ssize_t n = ::recv(conexao, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            dados.append(buffer, qsizetype(n));
        }
        ::close(conexao);
        {
            std::lock_guard trava(m_mutex);
            m_jobs.push_back(dados);
        }
        m_arrived.notify_all();
    }
}

std::vector<QByteArray> RawPrinterQueue::waitForJobs(size_t count, int timeoutMs)
{
    std::unique_lock trava(m_mutex);
    // On timeout the jobs so far are returned, so the caller has to check the count.
    m_arrived.wait_for(trava, std::chrono::milliseconds(timeoutMs), [&] { return m_jobs.size() >= count; });
    return m_jobs;
}

QStringList RawPrinterQueue::jobTitles() const
{
    cups_job_t *jobs = nullptr;
    const QByteArray nome = m_name.toUtf8();
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nome.constData(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, QString>> porId;
    for (int i = 0; i < n; ++i)
        porId.emplace_back(jobs[i].id, QString::fromUtf8(jobs[i].title));
    cupsFreeJobs(n, jobs);
    std::sort(porId.begin(), porId.end());
    QStringList titulos;
    for (const auto &par : porId)
        titulos.append(par.second);
    return titulos;
}

std::unique_ptr<CupsQueueLock> CupsQueueLock::exclusive()
{
    return std::unique_ptr<CupsQueueLock>(new CupsQueueLock(abrirTrava(LOCK_EX)));
}

CupsQueueLock::~CupsQueueLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace pdv::test
