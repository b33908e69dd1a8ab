#pragma once

#include <QtCore/QString>

namespace pdv {

// One row of `categorias`; products refer to it by name.
struct Categoria {
    qint64 id = 0;
    QString nome;
    bool ativo = true;
    QString created_at;
};

} // namespace pdv
