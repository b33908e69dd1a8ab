#include "core/services/BackupService.h"

#include "core/Failure.h"
#include "core/data/ArquivoBanco.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/host/FileCommands.h"
#include "core/platform/KnownFolders.h"
#include "core/platform/SoDono.h"
#include "core/text/DateText.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <exception>

namespace pdv {

namespace {

// Never matches "pdv-*.db", so the pruning of old copies never counts a partial one.
const QString SUFIXO_PARCIAL = QStringLiteral(".parcial");

void registrarFalha(const QString &motivo)
{
    qWarning().noquote() << "Falha no backup automático do banco:" << motivo;
}

// Writes the copy under a temporary name and gives it `destino` only once it is complete
// and passes the check, so a copy's name never stands for a partial or damaged file. A
// copy that fails the check is deleted. False when `destino` appeared meanwhile (it is left
// alone). Throws Failure.
bool gravarCopiaVerificada(const QString &destino)
{
    const QString temporario = destino + SUFIXO_PARCIAL;
    QFile::remove(temporario);
    const DbHandle db = getDb();
    try {
        // The path travels as a bound value, never spliced into the statement.
        db.execute(QStringLiteral("VACUUM INTO ?"), {temporario});
    } catch (const Failure &) {
        QFile::remove(temporario);
        throw;
    }
    if (!copiaConfiavel(temporario, true)) {
        QFile::remove(temporario);
        throw BareError(QStringLiteral("a cópia gravada não passou na verificação de integridade e foi apagada"));
    }
    arquivoSoDoDono(temporario);
    if (!QFile::rename(temporario, destino)) {
        // Someone else's copy arrived meanwhile (it is left alone), or the folder refused
        // the rename.
        QFile::remove(temporario);
        if (!QFile::exists(destino))
            throw BareError(QStringLiteral("não foi possível dar nome à cópia: ") + destino);
        return false;
    }
    return true;
}

bool ehCopiaDatada(const QString &nome)
{
    return nome.startsWith(QStringLiteral("pdv-")) && nome.endsWith(QStringLiteral(".db"));
}

} // namespace

bool copiaConfiavel(const QString &caminho, bool versaoAtual)
{
    if (!bancoUtilizavel(caminho, true))
        return false;
    const int versao = versaoDoArquivo(caminho);
    return versaoAtual ? versao == schema::SCHEMA_VERSION : versao >= 0 && versao <= schema::SCHEMA_VERSION;
}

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
    const bool criado = gravarCopiaVerificada(*caminho);
    return {*caminho, criado};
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

QString pastaBackups()
{
    const QString dados = appDataFolder();
    if (dados.isEmpty())
        throw BareError(QStringLiteral("Não foi possível resolver o diretório de dados."));
    const QString pasta = QDir(dados).filePath(QStringLiteral("backups"));
    if (!QDir().mkpath(pasta))
        throw BareError(QStringLiteral("Falha ao criar pasta de backups: ") + pasta);
    return pasta;
}

QString fazerBackupAgora(const QString &pasta)
{
    const QString backups = pastaBackups();
    const QString destinoPasta = pasta.isEmpty() ? backups : pasta;
    if (!QFileInfo(destinoPasta).isDir())
        throw BareError(QStringLiteral("A pasta escolhida não existe: ") + destinoPasta);
    const QString nome =
        QStringLiteral("pdv-%1-%2.db").arg(todayKey(), QDateTime::currentDateTime().toString(QStringLiteral("HHmmss")));
    const QString destino = QDir(destinoPasta).filePath(nome);
    if (!gravarCopiaVerificada(destino))
        throw BareError(QStringLiteral("Já existe uma cópia com este nome: ") + destino);
    if (QFileInfo(destinoPasta) == QFileInfo(backups)) {
        // The new copy and the 14 before it stay, by name (which is date order).
        QStringList datadas = QDir(backups).entryList({QStringLiteral("pdv-*.db")}, QDir::Files, QDir::Name);
        datadas.removeIf([](const QString &n) { return !ehCopiaDatada(n); });
        for (qsizetype i = 0; i < datadas.size() - (BACKUPS_ANTERIORES_MANTIDOS + 1); ++i)
            QFile::remove(QDir(backups).filePath(datadas.at(i)));
    }
    return QDir::toNativeSeparators(destino);
}

std::vector<CopiaBanco> listarCopias()
{
    std::vector<CopiaBanco> copias;
    const QString dados = appDataFolder();
    if (dados.isEmpty())
        return copias;
    const QDir pasta(QDir(dados).filePath(QStringLiteral("backups")));
    for (const QFileInfo &info : pasta.entryInfoList({QStringLiteral("*.db")}, QDir::Files))
        copias.push_back({info.absoluteFilePath(), info.fileName(), info.lastModified(), info.size()});
    std::sort(copias.begin(), copias.end(), [](const CopiaBanco &a, const CopiaBanco &b) {
        return a.gravadaEm != b.gravadaEm ? a.gravadaEm > b.gravadaEm : a.nome > b.nome;
    });
    return copias;
}

} // namespace pdv
