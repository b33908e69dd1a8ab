#include "core/settings/PreferenceStore.h"

#include "core/platform/UserSettings.h"

#include <QtCore/QMutex>
#include <QtCore/QSettings>

namespace pdv {

namespace {

QMutex &mutexPreferencias()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

std::optional<QString> PreferenceStore::text(const PreferenceKey &key) const
{
    QMutexLocker trava(&mutexPreferencias());
    const auto settings = openUserSettings();
    const QVariant valor = settings->value(key.name.toString());
    if (!valor.isValid())
        return std::nullopt;
    return valor.toString();
}

QString PreferenceStore::textOrDefault(const PreferenceKey &key) const
{
    return text(key).value_or(key.defaultValue.toString());
}

bool PreferenceStore::setText(const PreferenceKey &key, const QString &value)
{
    QMutexLocker trava(&mutexPreferencias());
    const auto settings = openUserSettings();
    settings->setValue(key.name.toString(), value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool PreferenceStore::remove(const PreferenceKey &key)
{
    QMutexLocker trava(&mutexPreferencias());
    const auto settings = openUserSettings();
    settings->remove(key.name.toString());
    settings->sync();
    return settings->status() == QSettings::NoError;
}

} // namespace pdv
