/*
 * Checks a new user's form fields, throwing a RuleError at the first broken rule, and turns a
 * uniqueness error into a sentence for the user.
 */
#include "core/auth/CadastroUsuario.h"

#include "core/Failure.h"
#include "core/domain/Pin.h"

namespace pdv {

void conferirNovoPin(const QString &pin, const QString &confirmacao)
{
    if (!pinValido(pin))
        throw RuleError(QStringLiteral("PIN deve ter de 4 a 6 dígitos."));
    if (pin != confirmacao)
        throw RuleError(QStringLiteral("Os PINs não conferem."));
}

NovoUsuario lerNovoUsuario(const QString &nome, const QString &pin, const QString &confirmacao, bool isAdmin)
{
    // Only the name is trimmed: "  Ana " becomes "Ana".
    NovoUsuario novo{nome.trimmed(), {}, isAdmin};
    if (novo.nome.isEmpty())
        throw RuleError(QStringLiteral("Informe o nome."));
    conferirNovoPin(pin, confirmacao);
    novo.pin = pin;
    return novo;
}

std::optional<QString> nomeDeUsuarioRepetido(const QString &erro)
{
    // Matches SQLite's "UNIQUE constraint failed" in either case; other errors give nullopt.
    if (erro.contains(QStringLiteral("unique"), Qt::CaseInsensitive))
        return QStringLiteral("Já existe um usuário com esse nome.");
    return std::nullopt;
}

} // namespace pdv
