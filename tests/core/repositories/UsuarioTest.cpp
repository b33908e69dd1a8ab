/*
 * Checks the PIN format and hashing, the rule that keeps one active administrator, and user
 * storage with sign-in. The Pin tests call the hashing functions directly, while the fixture tests
 * work on a fresh temporary home. UsuarioService applies the administrator rule and
 * UsuarioRepository reads and writes the same users, so a change made through one is checked
 * through the other. Refusals by rule are compared as message text through recusa(), whereas
 * storage and decoding failures are expected as BareError.
 */
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/auth/Login.h"
#include "core/domain/Pin.h"
#include "core/repositories/UsuarioRepository.h"
#include "core/services/UsuarioService.h"

#include <gtest/gtest.h>

using namespace pdv;

namespace {

QStringList nomes(const std::vector<Usuario> &usuarios)
{
    QStringList lista;
    for (const Usuario &u : usuarios)
        lista.append(u.nome);
    return lista;
}

// Returns the message of a RuleError, or a fixed marker when the call goes through, so both
// outcomes compare as text. Only RuleError is caught here; an unrelated exception leaves the
// helper and fails the test.
QString recusa(const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const RuleError &e) {
        return e.message();
    }
    return QStringLiteral("(aceita)");
}

} // namespace

TEST(Pin, FormatRule)
{
    struct Caso {
        const char16_t *pin;
        bool valido;
    };
    // A valid PIN has four to six ASCII digits. Leading zeros are allowed, and neither spaces nor
    // a sign are trimmed or tolerated.
    const Caso casos[] = {
        {u"1234", true},   {u"0012", true},    {u"123456", true}, {u"12345", true},
        {u"123", false},   {u"1234567", false}, {u"12a4", false}, {u" 1234", false},
        {u"", false},      {u"-123", false},   {u"١٢٣٤", false}, // Arabic-Indic digits
    };
    for (const Caso &c : casos)
        EXPECT_EQ(pinValido(QString::fromUtf16(c.pin)), c.valido) << QString::fromUtf16(c.pin).toStdString();
}

TEST(Pin, HashesAreSaltedAndVerify)
{
    const PinHash a = hashPin(QStringLiteral("0420"));
    const PinHash b = hashPin(QStringLiteral("0420"));
    // Both values are Base64 text: a 32-byte key takes 44 characters and a 16-byte salt takes 24,
    // padding included.
    EXPECT_EQ(a.hash.size(), 44);
    EXPECT_EQ(a.salt.size(), 24);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    EXPECT_TRUE(conferirPin(QStringLiteral("0420"), a.hash, a.salt));
    EXPECT_TRUE(conferirPin(QStringLiteral("0420"), b.hash, b.salt));
    // The PIN is compared as text, so dropping the leading zero makes it a different PIN.
    EXPECT_FALSE(conferirPin(QStringLiteral("420"), a.hash, a.salt));
    EXPECT_FALSE(conferirPin(QStringLiteral("0420"), a.hash, b.salt));
    EXPECT_FALSE(conferirPin(QStringLiteral("0420"), a.salt, a.salt)); // a stored hash of another length

    // Known answer: PBKDF2-HMAC-SHA-256("1234", 16 zero bytes, 150000 iterations), so stored
    // rows keep verifying whatever library derives them.
    EXPECT_EQ(derivarPin(QStringLiteral("1234"), QByteArray(16, '\0')).toHex(),
              QByteArrayLiteral("12d8c7d64f6644797d6277181bf286c4841f159f9a587a4a141ef0fb718e63c4"));

    // Text that cannot be decoded raises an error instead of answering false, so damaged data is
    // not mistaken for a wrong PIN.
    EXPECT_THROW(conferirPin(QStringLiteral("0420"), QStringLiteral("não é base64!"), a.salt), BareError);
    EXPECT_THROW(conferirPin(QStringLiteral("0420"), a.hash, QStringLiteral("@@@@")), BareError);
}

class UsuarioRepositoryTest : public ::testing::Test {
protected:
    // Returns the new user's id. The name is read as UTF-8 so that it may carry accents; the PIN
    // is expected to be plain digits.
    qint64 criar(const char *nome, bool admin, const char *pin = "1234")
    {
        return repo.create({QString::fromUtf8(nome), QString::fromLatin1(pin), admin});
    }

    test::TempHome home;
    UsuarioRepository repo;
};

TEST_F(UsuarioRepositoryTest, LastActiveAdministratorIsKept)
{
    const UsuarioService regras;
    const qint64 ana = criar("Ana", true);
    const qint64 bia = criar("Bia", false);
    const QString mensagem = QStringLiteral("Não é possível remover o último administrador ativo.");

    // Ana is the only active administrator, so both ways of losing her, by role or by activity,
    // meet the same refusal.
    EXPECT_EQ(recusa([&] { regras.setAdmin(ana, false); }), mensagem);
    EXPECT_EQ(recusa([&] { regras.setAtivo(ana, false); }), mensagem);
    EXPECT_EQ(repo.countAdminsAtivos(), 1);
    EXPECT_TRUE(repo.listAtivos().front().is_admin);

    regras.setAtivo(bia, false); // an operator is not guarded
    regras.setAdmin(bia, true);  // an inactive administrator does not count
    EXPECT_EQ(recusa([&] { regras.setAdmin(ana, false); }), mensagem);
    regras.setAtivo(bia, false);
    regras.setAdmin(bia, false); // removing an inactive administrator's role is allowed

    // With two active administrators the first removal passes and the second is refused.
    regras.setAdmin(bia, true);
    // Bia now counts, which lets Ana step down; that in turn makes Bia the last one and protects
    // her.
    regras.setAtivo(bia, true);
    regras.setAdmin(ana, false);
    EXPECT_EQ(recusa([&] { regras.setAtivo(bia, false); }), mensagem);
    EXPECT_EQ(repo.countAdminsAtivos(), 1);
}

TEST_F(UsuarioRepositoryTest, StoresHashesAndSignsIn)
{
    EXPECT_FALSE(repo.existeAlgum());
    const qint64 ana = criar("Ana", true, "0007");
    // Names differ by letter case, so "ana" is a second user beside "Ana", while an exact repeat
    // is rejected.
    criar("ana", false, "9999");
    criar("Zeca", false);
    EXPECT_THROW(criar("Ana", false), BareError);

    // 44 characters of hash plus 24 of salt.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT length(pin_hash) + length(pin_salt) FROM usuarios WHERE id = ?"), {ana}),
              68);
    EXPECT_EQ(repo.verificar(QStringLiteral("Ana"), QStringLiteral("0007"))->id, ana);
    EXPECT_FALSE(repo.verificar(QStringLiteral("ana"), QStringLiteral("0007")));
    EXPECT_FALSE(repo.verificar(QStringLiteral("Ninguém"), QStringLiteral("0007")));

    // Sign-in answers the user for the right PIN and nothing for a wrong one.
    const std::optional<Usuario> entrou = login(QStringLiteral("Ana"), QStringLiteral("0007"));
    ASSERT_TRUE(entrou);
    EXPECT_EQ(entrou->nome, QStringLiteral("Ana"));
    EXPECT_TRUE(entrou->is_admin);
    EXPECT_FALSE(login(QStringLiteral("Ana"), QStringLiteral("0008")));

    // An inactive user is turned away even with the right PIN.
    repo.setAtivo(criar("Caio", true), false);
    EXPECT_FALSE(repo.verificar(QStringLiteral("Caio"), QStringLiteral("1234")));
    // Active users come before inactive ones, which puts Caio last. Within the active group
    // uppercase sorts before lowercase, so Zeca precedes ana.
    EXPECT_EQ(nomes(repo.listTodos()), (QStringList{QStringLiteral("Ana"), QStringLiteral("Zeca"), QStringLiteral("ana"),
                                                     QStringLiteral("Caio")}));
    EXPECT_EQ(nomes(repo.listAtivos()), (QStringList{QStringLiteral("Ana"), QStringLiteral("Zeca"), QStringLiteral("ana")}));

    repo.redefinirPin(ana, QStringLiteral("5555"));
    EXPECT_FALSE(repo.verificar(QStringLiteral("Ana"), QStringLiteral("0007")));
    EXPECT_TRUE(repo.verificar(QStringLiteral("Ana"), QStringLiteral("5555")));

    // A damaged stored salt is an error, not a wrong PIN.
    test::sql(QStringLiteral("UPDATE usuarios SET pin_salt = '***' WHERE id = ?"), {ana});
    EXPECT_THROW(repo.verificar(QStringLiteral("Ana"), QStringLiteral("5555")), BareError);
    EXPECT_TRUE(repo.existeAlgum());
}
