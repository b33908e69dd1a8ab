#pragma once

#include <QtCore/QString>

namespace pdv::test {

// Writes a database file as an older release left it at that layout version
// (1 to the current one), with the version number stored. The folder must exist.
void buildDatabaseAtVersion(const QString &path, int version);

} // namespace pdv::test
