/*
 * Reads and writes preference texts through QSettings, opened anew in each call under one mutex.
 * The lock is taken in text, setText and remove; the switch and default-value methods build on
 * these and take none themselves.
 */
#include "core/settings/PreferenceStore.h"

#include "core/platform/SoDono.h"
#include "core/platform/UserSettings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QSettings>

namespace pdv {

namespace {

// Shared by every PreferenceStore in the process, so separate instances exclude each other too. It
// is not recursive: a method holding it would deadlock by calling another that locks.
QMutex &mutexPreferencias()
{
    static QMutex mutex;
    return mutex;
}

// The preferences folder and file are the user's alone (0700 / 0600).
void guardarSoParaODono(const QSettings &settings)
{
    if (settings.format() != QSettings::IniFormat)
        return; // the Windows registry keeps its own access rules
    arquivoSoDoDono(settings.fileName());
    pastaSoDoDono(QFileInfo(settings.fileName()).absolutePath());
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
    // Flushing first means the file exists when its permissions are set, and lets status() below
    // report a failed write.
    settings->sync();
    guardarSoParaODono(*settings);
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

bool PreferenceStore::isOn(const PreferenceKey &key) const
{
    // Surrounding spaces are tolerated, so " 1 " reads as on, while a missing entry or a text such
    // as "true" takes the key's default.
    const QString valor = text(key).value_or(QString()).trimmed();
    if (valor == u"1" || valor == u"0")
        return valor == u"1";
    return key.defaultValue == u"1";
}

bool PreferenceStore::setOn(const PreferenceKey &key, bool on)
{
    return setText(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace pdv
