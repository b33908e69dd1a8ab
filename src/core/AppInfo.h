#pragma once

#include <QtCore/QString>

namespace pdv {

// The application's identity, shared by the window, the data folder and the preference store.
inline QString appProductName() { return QStringLiteral("PDV - lumivend"); }
inline QString appVersion() { return QStringLiteral("0.2.1"); }
// Reverse-domain identifier: names the per-user data folder and the preference store.
inline QString appIdentifier() { return QStringLiteral("br.com.lumivend.pdv"); }

} // namespace pdv
