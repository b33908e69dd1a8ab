#pragma once

#include "core/repositories/UsuarioRepository.h"

namespace pdv {

// The rules of the user store. Removing an administrator's role and deactivating a user
// keep at least one active administrator: the check and the UPDATE run in one
// transaction, so two removals, from this process or another, never both pass.
class UsuarioService {
public:
    bool existeAlgum() const { return m_usuarios.existeAlgum(); }
    // The sign-in list: active users by name.
    std::vector<Usuario> listAtivos() const { return m_usuarios.listAtivos(); }
    // The users screen: everyone, active or not.
    std::vector<Usuario> listTodos() const { return m_usuarios.listTodos(); }
    // Both derive a PIN key, a good fraction of a second: run them off the GUI thread.
    qint64 criar(const NovoUsuario &novo) const { return m_usuarios.create(novo); }
    void redefinirPin(qint64 id, const QString &pin) const { m_usuarios.redefinirPin(id, pin); }
    void setAdmin(qint64 id, bool isAdmin) const;
    void setAtivo(qint64 id, bool ativo) const;
    // Fails with "Não é possível remover o último administrador ativo." when the user is
    // an active administrator and no other active administrator exists.
    void garantirNaoEhUltimoAdmin(qint64 id) const;

private:
    UsuarioRepository m_usuarios;
};

} // namespace pdv
