#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

namespace pdv {

// The shop's data (PIN hashes, sales, preferences, backups) is the signed-in user's alone:
// its folders are 0700 and its files 0600, whatever the umask. On Windows the per-user
// folders are private already and these only clear the read-only flag.
inline bool pastaSoDoDono(const QString &pasta)
{
    return QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

inline bool arquivoSoDoDono(const QString &arquivo)
{
    return QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace pdv
