#include "core/services/BackupService.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/host/FileCommands.h"
#include "core/platform/KnownFolders.h"
#include "core/text/DateText.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <exception>

namespace pdv {

namespace {

void registrarFalha(const QString &motivo)
{
    qWarning().noquote() << "Falha no backup automático do banco:" << motivo;
}

} // namespace

BackupDoDia fazerBackupDoDia()
{
    const QString data = todayKey();
    const std::optional<QString> caminho = prepareBackupPath(data);
    if (!caminho || caminho->isEmpty()) {
        // Today's copy is already there.
        const QString existente =
            QDir(appDataFolder()).filePath(QStringLiteral("backups/pdv-") + data + QStringLiteral(".db"));
        return {QDir::toNativeSeparators(existente), false};
    }
    const DbHandle db = getDb();
    try {
        // The path travels as a bound value, never spliced into the statement.
        db.execute(QStringLiteral("VACUUM INTO ?"), {*caminho});
    } catch (const Failure &falha) {
        // A half-written copy would count as today's and stop the next start from
        // retrying; a file someone else wrote meanwhile is left alone.
        if (!falha.message().contains(QStringLiteral("already exists")))
            QFile::remove(*caminho);
        throw;
    }
    return {*caminho, true};
}

void backupAutomatico() noexcept
{
    try {
        fazerBackupDoDia();
    } catch (const Failure &falha) {
        registrarFalha(falha.message());
    } catch (const std::exception &falha) {
        registrarFalha(QString::fromUtf8(falha.what()));
    } catch (...) {
        registrarFalha(QStringLiteral("erro desconhecido"));
    }
}

} // namespace pdv
