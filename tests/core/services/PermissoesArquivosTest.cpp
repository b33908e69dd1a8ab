// The shop's files are the signed-in user's alone, whatever the umask: the database holds
// PIN hashes. Exports are the user's own request and keep the usual mode.
#include "core/data/Database.h"
#include "core/host/FileCommands.h"
#include "core/services/BackupService.h"
#include "core/settings/PreferenceStore.h"
#include "core/text/DateText.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

#include <sys/stat.h>

namespace pdv {
namespace {

// Keeps just the permission bits, dropping the file type. A path that cannot be read gives 0,
// which matches no expected mode, so a missing file fails the comparison.
mode_t modo(const QString &caminho)
{
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

TEST(PermissoesArquivos, DataFolderDatabaseBackupsAndPreferencesAreTheUsersAlone)
{
    // Set before anything is created: under 022 a plain file would come out as 0644 and a folder
    // as 0755, so 0600 and 0700 show that the program narrows them itself. The mask belongs to the
    // whole process, hence the restore afterwards.
    const mode_t anterior = ::umask(022);
    test::TempHome home;
    getDb().execute(QStringLiteral("INSERT INTO clientes (nome) VALUES (?)"), {QStringLiteral("Ana")});
    backupAutomatico();
    PreferenceStore().setText(prefs::Theme, QStringLiteral("dark"));
    const QString exportado =
        exportCsv(QStringLiteral("clientes.csv"), QStringLiteral("Nome\r\n"), [](const QString &) {});
    ::umask(anterior);

    const QString dados = home.dataFolder();
    const QString preferencias =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("br.com.lumivend.pdv"));
    // The -wal entry relies on the database still being open here, since SQLite normally removes
    // that file when the last connection closes.
    const std::pair<QString, mode_t> esperados[] = {
        {dados, 0700},
        {home.databasePath(), 0600},
        {home.databasePath() + QStringLiteral("-wal"), 0600},
        {dados + QStringLiteral("/backups/pdv-") + todayKey() + QStringLiteral(".db"), 0600},
        {preferencias, 0700},
        {preferencias + QStringLiteral("/preferencias.conf"), 0600},
        {exportado, 0644},
    };
    for (const auto &[caminho, esperado] : esperados)
        EXPECT_EQ(modo(caminho), esperado) << caminho.toStdString();
}

} // namespace
} // namespace pdv
