#pragma once

#include <QtCore/QString>

namespace pdv {

// A user as every read returns it: never the hash or the salt.
struct Usuario {
    qint64 id = 0;
    QString nome;
    bool is_admin = false;
    bool ativo = true;
    QString created_at;
    QString updated_at;
};

struct NovoUsuario {
    QString nome;
    QString pin;
    bool isAdmin = false;
};

} // namespace pdv
