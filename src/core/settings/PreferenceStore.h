#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <array>
#include <optional>

namespace pdv {

// One preference: its key in the store and the value it has when nothing is stored
// (the two records and the vale's validity have their defaults in their own types).
struct PreferenceKey {
    QStringView name;
    QStringView defaultValue;
};

namespace prefs {
inline constexpr PreferenceKey Loja{u"pdv-lumivend-loja", {}};
inline constexpr PreferenceKey Printer{u"pdv-lumivend-printer", {}};
inline constexpr PreferenceKey Theme{u"pdv-lumivend-theme", u"system"};
inline constexpr PreferenceKey UiDensity{u"pdv-lumivend-ui-density", u"compacto"};
// Days a new vale-troca is valid (ValidadeVale reads it, with its default).
inline constexpr PreferenceKey ValidadeVale{u"pdv-lumivend-validade-vale-dias", {}};
// "1": each sale starts without a customer (OpcoesBalcao reads it; off until set).
inline constexpr PreferenceKey DesvincularCliente{u"pdv-lumivend-desvincular-cliente", u"0"};
inline constexpr std::array<PreferenceKey, 6> All{Loja, Printer, Theme, UiDensity, ValidadeVale, DesvincularCliente};
} // namespace prefs

// The per-user preference texts, kept apart from the database (QSettings under the
// application identifier: the registry on Windows, an INI file in the user's
// configuration folder elsewhere). The location is looked up on every call, so a
// changed configuration folder takes effect at once. Thread-safe.
class PreferenceStore {
public:
    // The stored text, or nothing when the key has never been written.
    std::optional<QString> text(const PreferenceKey &key) const;
    // The stored text, else the key's default.
    QString textOrDefault(const PreferenceKey &key) const;
    // Writes and flushes; false when the store could not be written.
    bool setText(const PreferenceKey &key, const QString &value);
    // A switch stored as "1" or "0"; a damaged value reads as the key's default.
    bool isOn(const PreferenceKey &key) const;
    bool setOn(const PreferenceKey &key, bool on);
    bool remove(const PreferenceKey &key);
};

} // namespace pdv
