#pragma once

#include "core/auth/Permissoes.h"

namespace pdv::test {

// Who asks for a gated act in a test: an administrator does it alone, an operator under
// the stored rules.
inline Solicitante administrador(const QString &nome = QStringLiteral("Admin"))
{
    Solicitante quem;
    quem.usuario.nome = nome;
    quem.usuario.is_admin = true;
    return quem;
}

inline Solicitante operador(const QString &nome = QStringLiteral("Operador"))
{
    Solicitante quem;
    quem.usuario.nome = nome;
    return quem;
}

} // namespace pdv::test
