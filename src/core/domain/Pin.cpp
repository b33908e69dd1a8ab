#include "core/domain/Pin.h"

#include "core/Failure.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

namespace pdv {

namespace {

QString erroOpenSsl(const QString &contexto)
{
    char texto[256] = {};
    ERR_error_string_n(ERR_get_error(), texto, sizeof texto);
    return contexto + QStringLiteral(": ") + QString::fromUtf8(texto);
}

QByteArray decodificarBase64(const QString &texto, const char *campo)
{
    const auto resultado = QByteArray::fromBase64Encoding(
        texto.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    bool soAscii = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 128; });
    if (!resultado || !soAscii)
        throw BareError(QStringLiteral("O %1 do PIN armazenado não é base64 válido.").arg(QLatin1String(campo)));
    return *resultado;
}

} // namespace

bool pinValido(const QString &pin)
{
    if (pin.size() < 4 || pin.size() > 6)
        return false;
    return std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QByteArray derivarPin(const QString &pin, const QByteArray &salt)
{
    const QByteArray senha = pin.toUtf8();
    QByteArray chave(kPinBytesDerivados, Qt::Uninitialized);
    const int ok =
        PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), kPinIteracoes,
                          EVP_sha256(), kPinBytesDerivados, reinterpret_cast<unsigned char *>(chave.data()));
    if (ok != 1)
        throw BareError(erroOpenSsl(QStringLiteral("Falha ao derivar o PIN")));
    return chave;
}

PinHash hashPin(const QString &pin)
{
    QByteArray salt(kPinBytesSalt, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kPinBytesSalt) != 1)
        throw BareError(erroOpenSsl(QStringLiteral("Falha ao gerar o salt do PIN")));
    const QByteArray chave = derivarPin(pin, salt);
    return {QString::fromLatin1(chave.toBase64()), QString::fromLatin1(salt.toBase64())};
}

bool conferirPin(const QString &pin, const QString &hashArmazenado, const QString &saltArmazenado)
{
    const QByteArray salt = decodificarBase64(saltArmazenado, "salt");
    const QByteArray esperado = decodificarBase64(hashArmazenado, "hash");
    const QByteArray calculado = derivarPin(pin, salt);
    if (calculado.size() != esperado.size())
        return false;
    return CRYPTO_memcmp(calculado.constData(), esperado.constData(), size_t(calculado.size())) == 0;
}

} // namespace pdv
