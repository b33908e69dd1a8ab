#pragma once

#include "core/domain/Cliente.h"

namespace pdv {

// The customer form's record from the texts typed: the name is required and trimmed; the
// phone is trimmed and kept even when empty; an empty e-mail or note becomes absent.
// Fails with "O nome é obrigatório." when the name holds nothing but blanks.
ClienteInput lerCadastroCliente(const QString &nome, const QString &telefone, const QString &email,
                                const QString &observacoes);

} // namespace pdv
