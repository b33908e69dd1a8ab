#pragma once

#include "core/domain/Usuario.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace pdv {

// The signed-in user, in memory only. Thread-safe: sign-in runs on a worker thread while
// the screens read it. Observers are called on the thread that made the change, after the
// change, outside the lock; a UI store wrapping it forwards the change to the GUI thread.
class UsuarioAtual {
public:
    using Observador = std::function<void(const std::optional<Usuario> &)>;

    static UsuarioAtual &instancia();

    std::optional<Usuario> valor() const;
    void definir(const std::optional<Usuario> &usuario);

    // Answers a token for removing the observer.
    int observar(Observador observador);
    void deixarDeObservar(int token);

private:
    mutable std::mutex m_mutex;
    std::optional<Usuario> m_usuario;
    std::map<int, Observador> m_observadores;
    int m_proximoToken = 1;
};

// Checks name and PIN among active users; on success the user becomes the signed-in one.
// After too many wrong PINs it throws RuleError with the time left (see TentativasPin).
// Slow (PIN derivation): run it off the GUI thread.
bool login(const QString &nome, const QString &pin);
void logout();
std::optional<Usuario> getUsuarioAtual();

} // namespace pdv
