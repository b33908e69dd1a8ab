// The backups section of the settings and the damaged-database page, for the README.
#include "TelasBackup.h"

#include "Fotografia.h"
#include "core/data/Database.h"
#include "core/services/BackupService.h"
#include "ui/common/FindVisible.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/MainWindow.h"
#include "ui/screens/configuracoes/CopiasBancoModel.h"
#include "ui/screens/configuracoes/SecaoBackups.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>

#include <cstdio>

namespace pdv {

namespace {

// Three earlier daily copies, a day apart.
void copiasAnteriores()
{
    // Taken once, so the three names and times stay a day apart even if midnight passes during the
    // loop.
    const QDateTime agora = QDateTime::currentDateTime();
    for (int dias = 3; dias >= 1; --dias) {
        const QDateTime quando = agora.addDays(-dias);
        const QString nome = QStringLiteral("pdv-%1.db").arg(quando.toString(QStringLiteral("yyyy-MM-dd")));
        const QString destino = QDir(pastaBackups()).filePath(nome);
        // QFile::rename does not replace an existing file, so a copy already under that name has
        // to go first.
        QFile::remove(destino);
        // Each round makes a real backup and moves it to the name of the earlier day.
        QFile::rename(fazerBackupAgora(), destino);
        QFile copia(destino);
        // The new file carries the present time; it is set back to match the day in its name.
        // setFileTime needs the file open.
        if (copia.open(QIODevice::ReadWrite))
            copia.setFileTime(quando, QFileDevice::FileModificationTime);
    }
}

} // namespace

void desenharTelasBackup(ui::AppContext &ctx, ui::MainWindow &janela, const QString &pasta)
{
    copiasAnteriores();
    ctx.router.navigate(QStringLiteral("/configuracoes"));
    if (!pronto(&janela, QStringLiteral("secaoBackups")))
        return;
    auto *secao = ui::findVisible<ui::SecaoBackups>(&janela, QStringLiteral("secaoBackups"));
    // The list may fill after the section shows. A timeout is reported and the picture is taken
    // all the same.
    if (!QTest::qWaitFor([&] { return secao->model()->rowCount() >= 3; }, 20000))
        std::fprintf(stderr, "a lista de cópias não carregou\n");
    // Climbs from the section to the nearest scroll area around it, whatever containers lie
    // between, and scrolls until the section is in view.
    for (QWidget *w = secao->parentWidget(); w; w = w->parentWidget()) {
        if (auto *rolagem = qobject_cast<QScrollArea *>(w)) {
            rolagem->ensureWidgetVisible(secao, 0, 0);
            break;
        }
    }
    gravar(janela, pasta, QStringLiteral("configuracoes-backups"));

    // A power cut mid-write, as the shop's PC would be left with it; the access screen
    // shown at sign-out checks the file.
    ctx.router.navigate(QStringLiteral("/"));
    resetDatabase();
    {
        QFile banco(databaseFilePath());
        // ReadWrite keeps the existing content, where WriteOnly alone would empty the file. The
        // first 4096 bytes stay intact and the next 32768 (8 × 4096) are overwritten. The
        // enclosing block closes the file, and so flushes it, before the sign-out below.
        if (banco.open(QIODevice::ReadWrite)) {
            banco.seek(4096);
            banco.write(QByteArray(8 * 4096, '\x5a'));
        }
    }
    ctx.usuarioAtual.set(std::nullopt);
    if (pronto(&janela, QStringLiteral("bancoDanificado")))
        gravar(janela, pasta, QStringLiteral("banco-danificado"));
}

} // namespace pdv
