#pragma once

#include "core/domain/Usuario.h"

#include <optional>

namespace pdv {

// Checks name and PIN among active users and answers that user, or nothing for a wrong
// PIN. Keeps no signed-in user: whoever asked holds the answer (the window keeps it in its
// application context). After too many wrong PINs it throws RuleError with the time left
// (see TentativasPin). Slow (PIN derivation): run it off the GUI thread.
std::optional<Usuario> login(const QString &nome, const QString &pin);

} // namespace pdv
