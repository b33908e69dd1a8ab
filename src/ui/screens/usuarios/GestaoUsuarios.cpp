#include "ui/screens/usuarios/GestaoUsuarios.h"

#include "core/repositories/UsuarioRepository.h"
#include "core/services/UsuarioService.h"

namespace pdv::ui::gestao_usuarios {

std::vector<Usuario> listar()
{
    return UsuarioRepository().listTodos();
}

void criar(const NovoUsuario &novo)
{
    UsuarioRepository().create(novo);
}

void redefinirPin(qint64 id, const QString &pin)
{
    UsuarioRepository().redefinirPin(id, pin);
}

// Role and active changes go through the service: the last active administrator stays,
// checked and written in one transaction.
void definirAdmin(qint64 id, bool isAdmin)
{
    UsuarioService().setAdmin(id, isAdmin);
}

void definirAtivo(qint64 id, bool ativo)
{
    UsuarioService().setAtivo(id, ativo);
}

} // namespace pdv::ui::gestao_usuarios
