#pragma once

#include "core/domain/Categoria.h"

namespace pdv {

class CategoriaRepository;

// The categories dialog's add and rename. A name is taken when another category has the
// same name apart from letter case, accents and spacing (mesmoNomeDeCategoria), so
// "brincos" never sits beside "Brincos". Each check runs with its write in one transaction.

// Adds the category, or brings back an inactive one of the same name. Throws RuleError
// 'Já existe a categoria "Brincos".' when an active one has that name.
Categoria adicionarCategoria(const QString &nome, const CategoriaRepository &categorias);

// Renames category `id` (a new spelling of its own name is allowed) and the products that
// carry the old name. Throws RuleError "Já existe uma categoria com esse nome." when another
// category, active or not, has that name.
void renomearCategoria(qint64 id, const QString &nome, const CategoriaRepository &categorias);

} // namespace pdv
