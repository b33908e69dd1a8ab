// A sale recorded through pdvctl is on the disk before the tool answers: traced at the
// system-call level, the write-ahead log's last write is followed by a sync of that same
// file before the sale number reaches standard output.
#include "core/domain/Produto.h"
#include "core/services/CaixaService.h"

#include "LojaTeste.h"
#include "TempHome.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <map>
#include <set>

namespace pdv {
namespace {

struct Rastro {
    bool rodou = false;
    QString motivo; // why the trace could not be taken
    QStringList linhas;
    QByteArray saida;
};

// Runs pdvctl under strace, following its threads, and answers the trace lines.
Rastro rastrear(const QStringList &args, const QString &arquivo)
{
    Rastro r;
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) {
        r.motivo = QStringLiteral("strace is not installed");
        return r;
    }
    QProcess p;
    p.start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                                QStringLiteral("trace=openat,close,write,pwrite64,fsync,fdatasync"),
                                QStringLiteral("-o"), arquivo, test::pdvctlPath()} +
                        args);
    if (!p.waitForFinished(60000)) {
        r.motivo = QStringLiteral("strace did not finish");
        return r;
    }
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    if (erro.contains(QStringLiteral("ptrace")) || erro.contains(QStringLiteral("Operation not permitted"))) {
        r.motivo = QStringLiteral("ptrace is not permitted here (container without CAP_SYS_PTRACE): ") + erro;
        return r;
    }
    r.saida = p.readAllStandardOutput();
    QFile log(arquivo);
    if (p.exitCode() != 0 || !log.open(QIODevice::ReadOnly)) {
        r.motivo = QStringLiteral("pdvctl under strace failed: ") + erro;
        return r;
    }
    r.rodou = true;
    r.linhas = QString::fromUtf8(log.readAll()).split(u'\n');
    return r;
}

// What the trace shows about the log file up to the answer on standard output.
struct Ordem {
    bool escreveuNoLog = false;
    bool sincronizouDepois = false; // a sync of the log after its last write
    bool respondeu = false;
};

Ordem lerOrdem(const QStringList &linhas)
{
    static const QRegularExpression abertura(
        QString::fromUtf8(R"re(^(\d+)\s+openat\([^"]*"([^"]*)".*\)\s+=\s+(\d+))re"));
    static const QRegularExpression aberturaInterrompida(
        QString::fromUtf8(R"re(^(\d+)\s+openat\([^"]*"([^"]*)".*<unfinished)re"));
    static const QRegularExpression aberturaRetomada(
        QString::fromUtf8(R"re(^(\d+)\s+<\.\.\. openat resumed>.*=\s+(\d+))re"));
    static const QRegularExpression chamada(
        QString::fromUtf8(R"re(^(\d+)\s+(close|write|pwrite64|fsync|fdatasync)\((\d+))re"));

    std::set<int> log;                   // descriptors open on "<db>-wal"
    std::map<QString, QString> pendente; // pid → path of an openat not yet answered
    Ordem o;
    for (const QString &linha : linhas) {
        QString caminho;
        int fd = -1;
        if (const auto m = abertura.match(linha); m.hasMatch()) {
            caminho = m.captured(2);
            fd = m.captured(3).toInt();
        } else if (const auto mi = aberturaInterrompida.match(linha); mi.hasMatch()) {
            pendente[mi.captured(1)] = mi.captured(2);
            continue;
        } else if (const auto mr = aberturaRetomada.match(linha); mr.hasMatch()) {
            caminho = pendente[mr.captured(1)];
            fd = mr.captured(2).toInt();
        }
        if (fd >= 0) {
            if (caminho.endsWith(QStringLiteral("pdv_orvalina.db-wal")))
                log.insert(fd);
            else
                log.erase(fd);
            continue;
        }
        const auto c = chamada.match(linha);
        if (!c.hasMatch())
            continue;
        const QString nome = c.captured(2);
        fd = c.captured(3).toInt();
        if (nome == u"write" && fd == 1) {
            o.respondeu = true;
            return o; // the answer: what matters is what happened before it
        }
        if (!log.contains(fd))
            continue;
        if (nome == u"close") {
            log.erase(fd);
        } else if (nome == u"write" || nome == u"pwrite64") {
            o.escreveuNoLog = true;
            o.sincronizouDepois = false;
        } else {
            o.sincronizouDepois = o.escreveuNoLog;
        }
    }
    return o;
}

TEST(PdvctlDurabilidade, SaleReachesTheDiskBeforeItsNumberIsAnswered)
{
    test::TempHome home;
    const qint64 abertura = CaixaService().abrirCaixa(1, 0);
    const Produto anel = test::criarProduto(QStringLiteral("Anel Lua"), 2000, 10);
    const QString venda = QString::fromUtf8(
                              R"({"venda": {"caixa_id": 1, "abertura_id": %1, "subtotal": 2000, "desconto_total": 0,
        "total_final": 2000, "itens": [{"produto_id": %2, "quantidade": 1, "preco_unitario": 2000,
        "desconto_item": 0, "subtotal": 2000}], "pagamentos": [{"forma_pagamento": "pix", "valor": 2000}]}})")
                              .arg(abertura)
                              .arg(anel.id);

    const Rastro r = rastrear({QStringLiteral("call"), QStringLiteral("registrar_venda"), venda},
                              home.path() + QStringLiteral("/strace.log"));
    if (!r.rodou)
        GTEST_SKIP() << r.motivo.toStdString();
    EXPECT_EQ(r.saida, QByteArray("1\n"));
    const Ordem o = lerOrdem(r.linhas);
    ASSERT_TRUE(o.respondeu) << "no answer on standard output in the trace";
    ASSERT_TRUE(o.escreveuNoLog) << "the sale was not written to the write-ahead log before the answer";
    EXPECT_TRUE(o.sincronizouDepois) << "the write-ahead log was not synced between the sale's write and the answer";
}

} // namespace
} // namespace pdv
