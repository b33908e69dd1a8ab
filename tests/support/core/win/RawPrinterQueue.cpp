#include "RawPrinterQueue.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>

namespace pdv::test {

namespace {

// The helper writes each job's title first and then renames its bytes into place as
// NNNNNN.bin, so a listed .bin is whole.
QStringList arquivosDeJobs(const QString &pasta)
{
    return QDir(pasta).entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

std::optional<QString> runCupsTool(const QString &, const QStringList &)
{
    return std::nullopt;
}

RawPrinterQueue::RawPrinterQueue(Device device)
{
    if (device == Device::Silent) {
        m_error = QStringLiteral("uma fila que não responde só é feita no Linux");
        return;
    }
    m_jobsFolder = qEnvironmentVariable("PDV_TEST_RAW_JOBS");
    const QString nome = qEnvironmentVariable("PDV_TEST_RAW_QUEUE");
    if (nome.isEmpty() || m_jobsFolder.isEmpty() || !QDir(m_jobsFolder).exists()) {
        m_error = QStringLiteral("PDV_TEST_RAW_QUEUE/PDV_TEST_RAW_JOBS não definidas (scripts/windows/test.sh)");
        return;
    }
    m_jobsBefore = int(arquivosDeJobs(m_jobsFolder).size());
    m_name = nome;
}

RawPrinterQueue::~RawPrinterQueue() = default;

std::vector<QByteArray> RawPrinterQueue::waitForJobs(size_t count, int timeoutMs)
{
    const QDeadlineTimer prazo(timeoutMs);
    QStringList novos;
    for (;;) {
        novos = arquivosDeJobs(m_jobsFolder).mid(m_jobsBefore);
        if (size_t(novos.size()) >= count || prazo.hasExpired())
            break;
        QThread::msleep(50);
    }
    m_jobs.clear();
    for (const QString &arquivo : novos)
        m_jobs.push_back(lerArquivo(QDir(m_jobsFolder).filePath(arquivo)));
    return m_jobs;
}

QStringList RawPrinterQueue::jobTitles() const
{
    // Wine hands a job to CUPS when the document ends and CUPS sends it a moment later:
    // a short wait lets a job that should not exist show up.
    QThread::msleep(1500);
    QStringList titulos;
    for (QString arquivo : arquivosDeJobs(m_jobsFolder).mid(m_jobsBefore)) {
        arquivo.replace(QStringLiteral(".bin"), QStringLiteral(".title"));
        titulos.append(QString::fromUtf8(lerArquivo(QDir(m_jobsFolder).filePath(arquivo))).trimmed());
    }
    return titulos;
}

// The Windows tests run one at a time, so nothing needs serialising.
std::unique_ptr<CupsQueueLock> CupsQueueLock::exclusive()
{
    return std::unique_ptr<CupsQueueLock>(new CupsQueueLock(-1));
}

CupsQueueLock::~CupsQueueLock() = default;

} // namespace pdv::test
