/*
 * Keeps the last active administrator in place. Removing the role or deactivating a user runs the
 * guard before the write in the same transaction; granting the role or activating skips it, since
 * neither can lower the count.
 */
#include "core/services/UsuarioService.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"

namespace pdv {

void UsuarioService::setAdmin(qint64 id, bool isAdmin) const
{
    emTransacao(getDb(), [&] {
        if (!isAdmin)
            garantirNaoEhUltimoAdmin(id);
        m_usuarios.setAdmin(id, isAdmin);
    });
}

void UsuarioService::setAtivo(qint64 id, bool ativo) const
{
    emTransacao(getDb(), [&] {
        if (!ativo)
            garantirNaoEhUltimoAdmin(id);
        m_usuarios.setAtivo(id, ativo);
    });
}

void UsuarioService::garantirNaoEhUltimoAdmin(qint64 id) const
{
    const std::optional<Usuario> usuario = m_usuarios.getById(id);
    // An unknown id, a non-administrator or an inactive user passes, as none of them is in the
    // count. With two active administrators the removal passes; with one it throws.
    if (usuario && usuario->is_admin && usuario->ativo && m_usuarios.countAdminsAtivos() <= 1)
        throw RuleError(QStringLiteral("Não é possível remover o último administrador ativo."));
}

} // namespace pdv
