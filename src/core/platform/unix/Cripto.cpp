/*
 * Derives keys and draws random bytes through OpenSSL. Both functions fill a buffer of the
 * requested size and throw BareError with OpenSSL's reason unless the call reports 1.
 */
#include "core/platform/Cripto.h"

#include "core/Failure.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace pdv {

namespace {

QString erroOpenSsl(const QString &contexto)
{
    char texto[256] = {};
    // Takes the oldest entry off the calling thread's error queue; the text is cut to fit the
    // buffer and stays null-terminated.
    ERR_error_string_n(ERR_get_error(), texto, sizeof texto);
    return contexto + QStringLiteral(": ") + QString::fromUtf8(texto);
}

} // namespace

QByteArray pbkdf2HmacSha256(const QByteArray &senha, const QByteArray &salt, int iteracoes, int bytes)
{
    QByteArray chave(bytes, Qt::Uninitialized);
    // Lengths are passed explicitly, so zero bytes inside the password or salt count like others.
    const int ok = PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iteracoes, EVP_sha256(), bytes, reinterpret_cast<unsigned char *>(chave.data()));
    if (ok != 1)
        throw BareError(erroOpenSsl(QStringLiteral("Falha ao derivar o PIN")));
    return chave;
}

QByteArray bytesAleatorios(int bytes)
{
    QByteArray saida(bytes, Qt::Uninitialized);
    // The buffer starts uninitialized, so it may be returned only after success.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(saida.data()), bytes) != 1)
        throw BareError(erroOpenSsl(QStringLiteral("Falha ao gerar o salt do PIN")));
    return saida;
}

} // namespace pdv
