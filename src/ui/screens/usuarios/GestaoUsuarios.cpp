#include "ui/screens/usuarios/GestaoUsuarios.h"

#include "core/repositories/UsuarioRepository.h"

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

void definirAdmin(qint64 id, bool isAdmin)
{
    UsuarioRepository().setAdmin(id, isAdmin);
}

void definirAtivo(qint64 id, bool ativo)
{
    UsuarioRepository().setAtivo(id, ativo);
}

} // namespace pdv::ui::gestao_usuarios
