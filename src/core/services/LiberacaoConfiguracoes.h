#pragma once

#include "core/auth/Permissoes.h"

namespace pdv {

// The store identity, PIX key, printer and appearance live in this computer's preference
// store, written field by field as they are typed. So the rule is checked once, when the
// settings screen opens them for changes: an operator without the right needs an
// administrator's authorisation for that, recorded like every other one.
PedidoAto pedidoConfiguracoesLoja();

// True when `quem` may change those settings alone under the owner's rules. Blocking.
bool podeAlterarConfiguracoesLoja(const Usuario &quem);

// Opens the settings for changes: passes when `quem` may, recording the authorisation it
// carries; PermissaoNegada otherwise. Blocking.
void liberarConfiguracoesLoja(const Solicitante &quem);

} // namespace pdv
