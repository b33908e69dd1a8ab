#include "core/auth/Login.h"

#include "core/Failure.h"
#include "core/auth/TentativasPin.h"
#include "core/repositories/UsuarioRepository.h"

namespace pdv {

std::optional<Usuario> login(const QString &nome, const QString &pin)
{
    // While a user waits after too many wrong PINs, no PIN is even checked, right or wrong.
    if (const std::optional<qint64> espera = esperaParaTentar(nome))
        throw RuleError(mensagemEspera(*espera));
    std::optional<Usuario> usuario = UsuarioRepository().verificar(nome, pin);
    if (!usuario) {
        registrarPinErrado(nome);
        if (const std::optional<qint64> espera = esperaParaTentar(nome))
            throw RuleError(mensagemEspera(*espera));
        return std::nullopt;
    }
    registrarPinCerto(nome);
    return usuario;
}

} // namespace pdv
