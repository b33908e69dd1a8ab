/*
 * Derives keys with PBKDF2-HMAC-SHA-256 and draws random bytes through Windows CNG. Both functions
 * throw BareError on a failed status, so a buffer that is returned was filled by the system.
 */
#include "core/platform/Cripto.h"

#include "core/Failure.h"

#include <windows.h>
#include <bcrypt.h>

namespace pdv {

namespace {

QString erroCng(const QString &contexto, NTSTATUS status)
{
    // NTSTATUS is signed; going through ULONG first stops sign extension to 16 digits, so
    // -1073741811 prints as 0xc000000d.
    return QStringLiteral("%1: NTSTATUS 0x%2").arg(contexto).arg(qulonglong(ULONG(status)), 8, 16, QChar(u'0'));
}

// The HMAC-SHA-256 provider, opened once: opening it is the slow part of a CNG call.
BCRYPT_ALG_HANDLE hmacSha256()
{
    // Initialisation of a local static is thread-safe, and if the lambda throws, the next call
    // tries again. The handle is never closed here: it serves every later derivation.
    static const BCRYPT_ALG_HANDLE alg = [] {
        BCRYPT_ALG_HANDLE h = nullptr;
        const NTSTATUS status =
            BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG);
        if (!BCRYPT_SUCCESS(status))
            throw BareError(erroCng(QStringLiteral("Falha ao abrir o HMAC-SHA-256 do sistema"), status));
        return h;
    }();
    return alg;
}

} // namespace

QByteArray pbkdf2HmacSha256(const QByteArray &senha, const QByteArray &salt, int iteracoes, int bytes)
{
    // Left uninitialised because the derivation overwrites it whole; on failure the throw below
    // keeps the contents from reaching the caller.
    QByteArray chave(bytes, Qt::Uninitialized);
    // CNG takes non-const buffers but only reads the password and the salt.
    const NTSTATUS status = BCryptDeriveKeyPBKDF2(
        hmacSha256(), reinterpret_cast<PUCHAR>(const_cast<char *>(senha.constData())), ULONG(senha.size()),
        reinterpret_cast<PUCHAR>(const_cast<char *>(salt.constData())), ULONG(salt.size()), ULONGLONG(iteracoes),
        reinterpret_cast<PUCHAR>(chave.data()), ULONG(bytes), 0);
    if (!BCRYPT_SUCCESS(status))
        throw BareError(erroCng(QStringLiteral("Falha ao derivar o PIN"), status));
    return chave;
}

QByteArray bytesAleatorios(int bytes)
{
    QByteArray saida(bytes, Qt::Uninitialized);
    // A null algorithm handle is valid only together with the system-preferred generator flag.
    const NTSTATUS status = BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(saida.data()), ULONG(bytes),
                                            BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(status))
        throw BareError(erroCng(QStringLiteral("Falha ao gerar o salt do PIN"), status));
    return saida;
}

} // namespace pdv
