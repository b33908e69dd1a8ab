// PBKDF2-HMAC-SHA-256 of the system library (OpenSSL on Linux, CNG on Windows) against
// published vectors, so a PIN stored by one build is accepted by the other.
#include "core/domain/Pin.h"
#include "core/platform/Cripto.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

struct Vetor {
    const char *senha;
    const char *salt;
    int iteracoes;
    const char *chaveHex;
};

// RFC 7914 section 11, and the widely cited vectors for the SHA-256 variant of RFC 6070.
const Vetor kVetores[] = {
    {"password", "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
    {"password", "salt", 4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    {"passwd", "salt", 1,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    {"Password", "NaCl", 80000,
     "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
     "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
};

TEST(Pbkdf2HmacSha256, MatchesThePublishedVectors)
{
    for (const Vetor &v : kVetores) {
        const QByteArray esperado = QByteArray::fromHex(v.chaveHex);
        EXPECT_EQ(pbkdf2HmacSha256(v.senha, v.salt, v.iteracoes, int(esperado.size())).toHex(), esperado.toHex())
            << v.senha << " / " << v.salt << " / " << v.iteracoes;
    }
}

TEST(Pbkdf2HmacSha256, AStoredPinFromAnyBuildIsAccepted)
{
    // "1234" with the salt 00 01 … 0f at the stored parameters, derived by another
    // implementation (Python's hashlib).
    const QString salt = QString::fromLatin1(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f").toBase64());
    const QString hash = QString::fromLatin1(
        QByteArray::fromHex("c2d2538e0b8c6b7b651f8e426c254556b512e9f0744e0a8e9422946fa153b845").toBase64());
    EXPECT_TRUE(conferirPin(QStringLiteral("1234"), hash, salt));
    EXPECT_FALSE(conferirPin(QStringLiteral("1235"), hash, salt));
}

TEST(BytesAleatorios, GivesTheSizeAskedAndDiffersEachTime)
{
    const QByteArray a = bytesAleatorios(16);
    const QByteArray b = bytesAleatorios(16);
    EXPECT_EQ(a.size(), 16);
    EXPECT_NE(a, b);
}

} // namespace
} // namespace pdv
