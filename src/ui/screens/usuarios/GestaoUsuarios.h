#pragma once

#include "core/domain/Usuario.h"

#include <vector>

namespace pdv::ui::gestao_usuarios {

// The users screen's one door to the user store. Every call blocks (creating a user and
// resetting a PIN derive a key for a good fraction of a second): run them off the GUI
// thread. Removing the role or deactivating refuses the last active administrator with
// its own sentence.
std::vector<Usuario> listar();
void criar(const NovoUsuario &novo);
void redefinirPin(qint64 id, const QString &pin);
void definirAdmin(qint64 id, bool isAdmin);
void definirAtivo(qint64 id, bool ativo);

} // namespace pdv::ui::gestao_usuarios
