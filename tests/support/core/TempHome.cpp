#include "TempHome.h"

#include "core/data/Database.h"
#include "core/platform/KnownFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace pdv::test {

TempHome::TempHome()
{
    const QString root = m_dir.path();
    const std::pair<const char *, QString> vars[] = {
        {"HOME", root},
        {"XDG_DATA_HOME", root + QStringLiteral("/data")},
        {"XDG_CONFIG_HOME", root + QStringLiteral("/config")},
        {"XDG_CACHE_HOME", root + QStringLiteral("/cache")},
        {"XDG_RUNTIME_DIR", root + QStringLiteral("/runtime")},
    };
    for (const auto &[name, value] : vars) {
        m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, value.toUtf8());
    }
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    resetDatabase();
}

TempHome::~TempHome()
{
    resetDatabase();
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
