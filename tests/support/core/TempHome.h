#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include "QtPrinters.h"

#include <map>

namespace pdv::test {

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and the Downloads folder at a fresh
// temporary folder, and forgets any database opened before. Restores all on exit.
// On Windows it does so through PDV_TEST_HOME and clears the registry preferences.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString dataFolder() const;      // where the database lives
    QString databasePath() const;    // the database file
    QString downloadsFolder() const; // where exports land

private:
    QTemporaryDir m_dir;
    std::map<QByteArray, std::optional<QByteArray>> m_saved;
};

} // namespace pdv::test
