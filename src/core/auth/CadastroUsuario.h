#pragma once

#include "core/domain/Usuario.h"

#include <optional>

namespace pdv {

// The new-user form's record: the name trimmed and required ("Informe o nome."), then the
// PIN rule ("PIN deve ter de 4 a 6 dígitos."), then the confirmation ("Os PINs não
// conferem.").
NovoUsuario lerNovoUsuario(const QString &nome, const QString &pin, const QString &confirmacao, bool isAdmin);

// The PIN-reset form: the PIN rule, then the confirmation, with the same sentences.
void conferirNovoPin(const QString &pin, const QString &confirmacao);

// What the new-user form shows when the database refused the name: a uniqueness failure
// ("unique" in any letter case) becomes "Já existe um usuário com esse nome."; anything
// else answers nothing.
std::optional<QString> nomeDeUsuarioRepetido(const QString &erro);

} // namespace pdv
