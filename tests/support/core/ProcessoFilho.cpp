/*
 * Runs actions in copies of the test binary, to make real processes compete for one database. The
 * parent passes the action's name, the targets and a signal path through environment variables,
 * and each child answers on standard output: first "pronto", then the count of accepted calls.
 * Children wait until the signal file exists, which the parent creates only after hearing from all
 * of them. Parent and child are the same program, so both sides of this exchange must change
 * together.
 */
#include "ProcessoFilho.h"

#include "core/Failure.h"
#include "core/data/Database.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <map>
#include <memory>
#include <thread>

namespace pdv::test {

namespace {

constexpr const char *kAcao = "PDV_FILHO_ACAO";
constexpr const char *kAlvos = "PDV_FILHO_ALVOS";
constexpr const char *kSinal = "PDV_FILHO_SINAL";

// A static inside the function is built on first use, so actions registered during static
// initialisation find the map ready whatever the order of the test files.
std::map<QString, AcaoFilho> &acoes()
{
    static std::map<QString, AcaoFilho> registro;
    return registro;
}

// Exit status 0 means the targets were all tried, 1 a failure and 2 an unknown action name.
int executarFilho(const QString &nome)
{
    const auto acao = acoes().find(nome);
    if (acao == acoes().end()) {
        fprintf(stderr, "acao desconhecida: %s\n", qPrintable(nome));
        return 2;
    }
    std::vector<qint64> alvos;
    for (const QString &id : qEnvironmentVariable(kAlvos).split(u',', Qt::SkipEmptyParts))
        alvos.push_back(id.toLongLong());
    const QString sinal = qEnvironmentVariable(kSinal);
    try {
        getDb(); // open before the start, so that only the action races
        printf("pronto\n");
        // Standard output is a pipe here and therefore buffered; without the flush the parent
        // would not see the line and would time out.
        fflush(stdout);
        while (!QFile::exists(sinal))
            std::this_thread::yield();
        int aceitas = 0;
        for (qint64 alvo : alvos) {
            // Caught inside the loop, so a refused target does not stop the ones after it.
            try {
                acao->second(alvo);
                ++aceitas;
            } catch (const RuleError &) {
            }
        }
        printf("%d\n", aceitas);
        return 0;
    } catch (const Failure &f) {
        fprintf(stderr, "%s\n", qPrintable(f.message()));
        return 1;
    }
}

} // namespace

RegistroAcaoFilho::RegistroAcaoFilho(const char *nome, AcaoFilho acao)
{
    // emplace keeps the first entry, so a second action under the same name is ignored.
    acoes().emplace(QString::fromUtf8(nome), std::move(acao));
}

std::optional<int> executarSeFilho()
{
    if (!qEnvironmentVariableIsSet(kAcao))
        return std::nullopt;
    return executarFilho(qEnvironmentVariable(kAcao));
}

std::vector<int> correrEmProcessos(const char *acao, const std::vector<qint64> &alvos, int processos)
{
    return correrEmProcessos(std::vector<TarefaFilho>(size_t(processos), TarefaFilho{acao, alvos}));
}

namespace {

std::unique_ptr<QProcess> iniciarFilho(const TarefaFilho &tarefa, const QString &sinal)
{
    QStringList ids;
    for (qint64 id : tarefa.alvos)
        ids.append(QString::number(id));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromUtf8(kAcao), QString::fromUtf8(tarefa.acao));
    ambiente.insert(QString::fromUtf8(kAlvos), ids.join(u','));
    ambiente.insert(QString::fromUtf8(kSinal), sinal);
    auto filho = std::make_unique<QProcess>();
    filho->setProcessEnvironment(ambiente);
    // Returns without waiting, so the children start up side by side. The program path comes from
    // Qt, which needs the parent's QCoreApplication to exist.
    filho->start(QCoreApplication::applicationFilePath(), {});
    return filho;
}

// Waits for each child's "pronto", then gives the start signal.
void darPartida(const std::vector<std::unique_ptr<QProcess>> &filhos, const QString &sinal)
{
    for (const auto &filho : filhos) {
        EXPECT_TRUE(filho->waitForReadyRead(30000)) << filho->readAllStandardError().toStdString();
        EXPECT_EQ(filho->readLine().trimmed(), "pronto");
    }
    // The file's existence is the whole signal; it stays empty.
    QFile partida(sinal);
    EXPECT_TRUE(partida.open(QIODevice::WriteOnly));
    partida.close();
}

} // namespace

std::vector<int> correrEmProcessos(const std::vector<TarefaFilho> &tarefas)
{
    // Must outlive the children, since its destructor deletes the folder with the signal file in
    // it.
    QTemporaryDir pasta;
    const QString sinal = QDir(pasta.path()).filePath(QStringLiteral("partida"));
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (const TarefaFilho &tarefa : tarefas)
        filhos.push_back(iniciarFilho(tarefa, sinal));
    darPartida(filhos, sinal);

    std::vector<int> aceitas;
    for (auto &filho : filhos) {
        EXPECT_TRUE(filho->waitForFinished(60000));
        EXPECT_EQ(filho->exitCode(), 0) << filho->readAllStandardError().toStdString();
        // The "pronto" line was already read before the start, so only the count is left. Results
        // follow the order of the tasks.
        aceitas.push_back(filho->readAllStandardOutput().trimmed().toInt());
    }
    return aceitas;
}

bool correrEMatar(const TarefaFilho &tarefa, int msAteMatar)
{
    QTemporaryDir pasta;
    const QString sinal = QDir(pasta.path()).filePath(QStringLiteral("partida"));
    std::vector<std::unique_ptr<QProcess>> filhos;
    filhos.push_back(iniciarFilho(tarefa, sinal));
    QProcess &filho = *filhos.front();
    darPartida(filhos, sinal);
    // False here means that the time ran out with the child still working.
    if (filho.waitForFinished(msAteMatar)) {
        EXPECT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
        return true;
    }
    filho.kill();
    // Waits for the killed process to be gone, so that it no longer holds the database when the
    // caller looks at it.
    EXPECT_TRUE(filho.waitForFinished(30000));
    return false;
}

} // namespace pdv::test
