#include "core/services/BackupService.h"

#include "core/Failure.h"
#include "core/data/ArquivoBanco.h"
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

// Never matches "pdv-*.db", so the pruning of old copies never counts a partial one.
const QString SUFIXO_PARCIAL = QStringLiteral(".parcial");

void registrarFalha(const QString &motivo)
{
    qWarning().noquote() << "Falha no backup automático do banco:" << motivo;
}

} // namespace

BackupDoDia fazerBackupDoDia()
{
    const QString data = todayKey();
    const QDir pasta(QDir(appDataFolder()).filePath(QStringLiteral("backups")));
    const QString final = pasta.filePath(QStringLiteral("pdv-") + data + QStringLiteral(".db"));
    // A copy cut short by a kill or a power cut is not today's backup: its temporary file
    // goes, and a day's copy that does not open as a database with tables is made again.
    for (const QString &parcial : pasta.entryList({QStringLiteral("pdv-*.db") + SUFIXO_PARCIAL}, QDir::Files))
        QFile::remove(pasta.filePath(parcial));
    if (QFile::exists(final) && !bancoUtilizavel(final, false))
        QFile::remove(final);

    const std::optional<QString> caminho = prepareBackupPath(data);
    if (!caminho || caminho->isEmpty())
        return {QDir::toNativeSeparators(final), false}; // today's copy is already there

    // Written under a temporary name and renamed into place only once complete and sound,
    // so the day's name never stands for a partial copy.
    const QString temporario = *caminho + SUFIXO_PARCIAL;
    const DbHandle db = getDb();
    try {
        // The path travels as a bound value, never spliced into the statement.
        db.execute(QStringLiteral("VACUUM INTO ?"), {temporario});
    } catch (const Failure &) {
        QFile::remove(temporario);
        throw;
    }
    if (!bancoUtilizavel(temporario, true)) {
        QFile::remove(temporario);
        throw BareError(QStringLiteral("a cópia gravada não passou na verificação de integridade"));
    }
    QFile::setPermissions(temporario, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::rename(temporario, *caminho)) {
        // Someone else's copy of today arrived meanwhile (it is left alone), or the
        // folder refused the rename.
        QFile::remove(temporario);
        if (!QFile::exists(*caminho))
            throw BareError(QStringLiteral("não foi possível dar nome à cópia: ") + *caminho);
        return {*caminho, false};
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
