#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/Produto.h"
#include "core/repositories/ProdutoRepository.h"

#include <optional>
#include <vector>

namespace pdv {

// The screens' reads of the catalogue and the product deactivation. Saving a product
// goes through FormularioProduto, the import through ImportacaoProdutos. Blocking.
class ProdutoService {
public:
    // With a filter, the active products it finds, by name; without, every product.
    std::vector<Produto> getAll(const QString &filtro = {}) const { return m_produtos.getAll(filtro); }
    std::optional<Produto> getById(qint64 id) const { return m_produtos.getById(id); }
    // An active product with that barcode.
    std::optional<Produto> getByCodigoBarras(const QString &codigo) const
    {
        return m_produtos.getByCodigoBarras(codigo);
    }
    qint64 countEstoqueBaixo() const { return m_produtos.countEstoqueBaixo(); }
    // A gated act, here and in the edit form.
    void inativar(qint64 id, const Solicitante &quem) const;
    // "Inativar o produto “Colar”"
    static PedidoAto pedidoInativacao(const QString &nome);

private:
    ProdutoRepository m_produtos;
};

} // namespace pdv
