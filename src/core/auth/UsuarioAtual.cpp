/*
 * Holds the process-wide signed-in user and tells observers when it changes. login checks the
 * wait, then the PIN, and on success clears the wrong count before publishing the user through
 * definir; logout publishes an empty one.
 */
#include "core/auth/UsuarioAtual.h"

#include "core/Failure.h"
#include "core/auth/TentativasPin.h"
#include "core/repositories/UsuarioRepository.h"

#include <vector>

namespace pdv {

UsuarioAtual &UsuarioAtual::instancia()
{
    static UsuarioAtual atual;
    return atual;
}

std::optional<Usuario> UsuarioAtual::valor() const
{
    std::lock_guard trava(m_mutex);
    return m_usuario;
}

void UsuarioAtual::definir(const std::optional<Usuario> &usuario)
{
    // Observers are copied under the lock and called after it is released, so one may call valor()
    // or remove itself without deadlock. An observer removed by another thread after the copy
    // still gets this call.
    std::vector<Observador> avisar;
    {
        std::lock_guard trava(m_mutex);
        m_usuario = usuario;
        for (const auto &[token, observador] : m_observadores)
            avisar.push_back(observador);
    }
    for (const Observador &observador : avisar)
        observador(usuario);
}

int UsuarioAtual::observar(Observador observador)
{
    std::lock_guard trava(m_mutex);
    // Tokens only count up, so an old token can't remove a newer observer.
    const int token = m_proximoToken++;
    m_observadores.emplace(token, std::move(observador));
    return token;
}

void UsuarioAtual::deixarDeObservar(int token)
{
    std::lock_guard trava(m_mutex);
    m_observadores.erase(token);
}

bool login(const QString &nome, const QString &pin)
{
    // While a user waits after too many wrong PINs, no PIN is even checked, right or wrong.
    if (const std::optional<qint64> espera = esperaParaTentar(nome))
        throw RuleError(mensagemEspera(*espera));
    const std::optional<Usuario> usuario = UsuarioRepository().verificar(nome, pin);
    if (!usuario) {
        registrarPinErrado(nome);
        // Asked again because this failure may have started a wait: the fifth wrong PIN throws
        // with the time left instead of answering false.
        if (const std::optional<qint64> espera = esperaParaTentar(nome))
            throw RuleError(mensagemEspera(*espera));
        return false;
    }
    registrarPinCerto(nome);
    UsuarioAtual::instancia().definir(usuario);
    return true;
}

void logout()
{
    UsuarioAtual::instancia().definir(std::nullopt);
}

std::optional<Usuario> getUsuarioAtual()
{
    return UsuarioAtual::instancia().valor();
}

} // namespace pdv
