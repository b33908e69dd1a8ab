#pragma once

#include "core/repositories/UsuarioRepository.h"

namespace pdv {

// The rules of the user store. Removing an administrator's role and deactivating a user
// keep at least one active administrator: the check and the UPDATE run in one
// transaction, so two removals, from this process or another, never both pass.
class UsuarioService {
public:
    void setAdmin(qint64 id, bool isAdmin) const;
    void setAtivo(qint64 id, bool ativo) const;
    // Fails with "Não é possível remover o último administrador ativo." when the user is
    // an active administrator and no other active administrator exists.
    void garantirNaoEhUltimoAdmin(qint64 id) const;

private:
    UsuarioRepository m_usuarios;
};

} // namespace pdv
