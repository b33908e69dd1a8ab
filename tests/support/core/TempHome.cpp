#include "TempHome.h"

#include "core/AppInfo.h"
#include "core/data/Database.h"
#include "core/platform/KnownFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

namespace pdv::test {

namespace {

#ifdef Q_OS_WIN
// Windows finds the known folders through the registry, not the environment. The test
// prefix (scripts/windows/test.sh) points AppData and Downloads at %PDV_TEST_HOME%, so
// a child process started by the test finds the same folders; the folders must exist.
const char *kPastasConhecidas[] = {"AppData/Roaming", "Downloads"};

// The preferences live in HKEY_CURRENT_USER, one store for every test (they run one at
// a time): each starts and ends with none.
void esquecerPreferencias()
{
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + appIdentifier(), QSettings::NativeFormat).clear();
}
#endif

} // namespace

TempHome::TempHome()
{
    const QString root = m_dir.path();
    const std::pair<const char *, QString> vars[] = {
        {"HOME", root},
        {"XDG_DATA_HOME", root + QStringLiteral("/data")},
        {"XDG_CONFIG_HOME", root + QStringLiteral("/config")},
        {"XDG_CACHE_HOME", root + QStringLiteral("/cache")},
        {"XDG_RUNTIME_DIR", root + QStringLiteral("/runtime")},
#ifdef Q_OS_WIN
        {"PDV_TEST_HOME", QDir::toNativeSeparators(root)},
#endif
    };
    for (const auto &[name, value] : vars) {
        m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, value.toUtf8());
    }
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#ifdef Q_OS_WIN
    for (const char *pasta : kPastasConhecidas)
        QDir(root).mkpath(QString::fromLatin1(pasta));
    esquecerPreferencias();
#endif
    resetDatabase();
}

TempHome::~TempHome()
{
    resetDatabase();
#ifdef Q_OS_WIN
    esquecerPreferencias();
#endif
    for (const auto &[name, value] : m_saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString TempHome::dataFolder() const
{
    return pdv::appDataFolder();
}

QString TempHome::databasePath() const
{
    return QDir(dataFolder()).filePath(QStringLiteral("pdv_orvalina.db"));
}

QString TempHome::downloadsFolder() const
{
    return pdv::downloadsFolder();
}

} // namespace pdv::test
