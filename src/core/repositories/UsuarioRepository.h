#pragma once

#include "core/domain/Usuario.h"

#include <optional>
#include <vector>

namespace pdv {

// Users with hashed PINs. The PIN format is checked by the callers (pinValido).
// create, redefinirPin and verificar derive a PIN key: run them off the GUI thread.
class UsuarioRepository {
public:
    // Inactive users count.
    bool existeAlgum() const;
    std::vector<Usuario> listAtivos() const;
    // Active first, each group by name.
    std::vector<Usuario> listTodos() const;
    qint64 countAdminsAtivos() const;
    // Fails with the database's UNIQUE error when the name is taken.
    qint64 create(const NovoUsuario &usuario) const;
    void redefinirPin(qint64 id, const QString &pin) const;
    void renomear(qint64 id, const QString &nome) const;
    // Plain writes: UsuarioService guards them with the last-administrator rule.
    void setAdmin(qint64 id, bool isAdmin) const;
    void setAtivo(qint64 id, bool ativo) const;
    // The active user of that exact name when the PIN matches; nothing otherwise.
    std::optional<Usuario> verificar(const QString &nome, const QString &pin) const;
    std::optional<Usuario> getById(qint64 id) const;
};

} // namespace pdv
