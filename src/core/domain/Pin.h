#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace pdv {

// The stored form of a PIN: the derived key and its salt, both in standard base64.
struct PinHash {
    QString hash;
    QString salt;
};

inline constexpr int kPinIteracoes = 150000;
inline constexpr int kPinBytesDerivados = 32;
inline constexpr int kPinBytesSalt = 16;

// 4 to 6 ASCII digits, nothing else.
bool pinValido(const QString &pin);

// PBKDF2-HMAC-SHA-256 of the PIN's UTF-8 bytes, 150000 iterations, 32 bytes.
// Slow by design: never call it on the GUI thread.
QByteArray derivarPin(const QString &pin, const QByteArray &salt);

// A fresh 16-byte salt from the secure random source and the derived key.
PinHash hashPin(const QString &pin);

// Whether the PIN matches the stored hash and salt, compared in constant time. A stored
// text that is not valid base64 fails with BareError rather than reading as a mismatch.
bool conferirPin(const QString &pin, const QString &hashArmazenado, const QString &saltArmazenado);

} // namespace pdv
