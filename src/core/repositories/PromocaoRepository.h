#pragma once

#include "core/domain/Promocao.h"
#include "core/repositories/CampoAlterado.h"

#include <optional>
#include <vector>

namespace pdv {

// Promotions. A product has at most one active promotion: every operation that switches
// one on switches the product's other active one off in the same transaction.
class PromocaoRepository {
public:
    std::vector<Promocao> listAtivas() const;
    // With produto_nome and produto_preco_venda; active first, then by product name.
    std::vector<Promocao> listComProduto() const;
    std::optional<Promocao> getByProdutoId(qint64 produtoId) const;
    std::optional<Promocao> getById(qint64 id) const;
    void create(const PromocaoInput &promocao) const;
    // Writes the given columns in their order (ativo as 1/0).
    void update(qint64 id, const CamposAlterados &campos) const;
    // The promotion form's edit: every column of the input, in column order.
    void update(qint64 id, const PromocaoInput &promocao) const;
    void setAtivo(qint64 id, bool ativo) const;
    void remove(qint64 id) const;
};

} // namespace pdv
