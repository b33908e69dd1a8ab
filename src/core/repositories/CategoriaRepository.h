#pragma once

#include "core/domain/Categoria.h"

#include <vector>

namespace pdv {

// Product categories; products carry the category's name, not its id.
class CategoriaRepository {
public:
    std::vector<Categoria> listAtivas() const;
    // Active and inactive, oldest first.
    std::vector<Categoria> listTodas() const;
    // Trims the name; a category of the same name (letter case, accents and spacing aside:
    // categoriaDeMesmoNome), active or not, is re-activated and returned as stored.
    Categoria create(const QString &nome) const;
    // Renames and rewrites the name in the products that carry the old one.
    void rename(qint64 id, const QString &novoNome) const;
    void inativar(qint64 id) const;
};

} // namespace pdv
