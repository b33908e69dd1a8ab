#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/Categoria.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/services/CadastroCategorias.h"

#include <vector>

namespace pdv {

// The product categories as the picker and the categories dialog use them. Blocking.
class CategoriaService {
public:
    std::vector<Categoria> listAtivas() const { return m_categorias.listAtivas(); }
    // The picker's quick add: a category of the same name is brought back, never doubled.
    Categoria create(const QString &nome) const { return m_categorias.create(nome); }
    // The dialog's add and rename, refusing a name already taken (CadastroCategorias).
    Categoria adicionar(const QString &nome) const { return adicionarCategoria(nome, m_categorias); }
    void renomear(qint64 id, const QString &nome) const { renomearCategoria(id, nome, m_categorias); }
    // A gated act.
    void inativar(qint64 id, const Solicitante &quem) const;

private:
    CategoriaRepository m_categorias;
};

} // namespace pdv
