#pragma once

#include <QtCore/QByteArray>

namespace pdv {

// The system's cryptography: OpenSSL on Linux, CNG (bcrypt.dll) on Windows, so the
// Windows program carries no crypto library of its own. Both fail with BareError.

// PBKDF2 with HMAC-SHA-256 over the given bytes.
QByteArray pbkdf2HmacSha256(const QByteArray &senha, const QByteArray &salt, int iteracoes, int bytes);

// `bytes` bytes from the system's secure random source.
QByteArray bytesAleatorios(int bytes);

} // namespace pdv
