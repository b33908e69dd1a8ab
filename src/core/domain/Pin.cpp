/*
 * Turns a PIN into a base64 key and salt for storage, and checks a typed PIN by deriving its key
 * again with the stored salt. Both paths go through derivarPin, so changing the iterations or the
 * key length makes hashes already stored stop matching. Neither path calls pinValido; the format
 * is for the caller to check.
 */
#include "core/domain/Pin.h"

#include "core/Failure.h"
#include "core/platform/Cripto.h"

#include <algorithm>

namespace pdv {

namespace {

QByteArray decodificarBase64(const QString &texto, const char *campo)
{
    const auto resultado = QByteArray::fromBase64Encoding(
        texto.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // Tested on the original text, because toLatin1 cannot represent characters beyond Latin-1.
    bool soAscii = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 128; });
    if (!resultado || !soAscii)
        throw BareError(QStringLiteral("O %1 do PIN armazenado não é base64 válido.").arg(QLatin1String(campo)));
    return *resultado;
}

// Looks at every byte whatever the first difference, so the time taken tells nothing.
bool iguaisEmTempoConstante(const QByteArray &a, const QByteArray &b)
{
    // Leaving early here reveals only a difference in length, and the derived key's length is the
    // same for every PIN.
    if (a.size() != b.size())
        return false;
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

} // namespace

bool pinValido(const QString &pin)
{
    if (pin.size() < 4 || pin.size() > 6)
        return false;
    // An explicit range, since QChar::isDigit would also accept the digits of other scripts.
    return std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QByteArray derivarPin(const QString &pin, const QByteArray &salt)
{
    return pbkdf2HmacSha256(pin.toUtf8(), salt, kPinIteracoes, kPinBytesDerivados);
}

PinHash hashPin(const QString &pin)
{
    const QByteArray salt = bytesAleatorios(kPinBytesSalt);
    const QByteArray chave = derivarPin(pin, salt);
    return {QString::fromLatin1(chave.toBase64()), QString::fromLatin1(salt.toBase64())};
}

bool conferirPin(const QString &pin, const QString &hashArmazenado, const QString &saltArmazenado)
{
    const QByteArray salt = decodificarBase64(saltArmazenado, "salt");
    const QByteArray esperado = decodificarBase64(hashArmazenado, "hash");
    return iguaisEmTempoConstante(derivarPin(pin, salt), esperado);
}

} // namespace pdv
