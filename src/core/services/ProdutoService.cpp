/*
 * Deactivates a product in one transaction. The product is read first because its name goes into
 * the permission request, so an unknown id throws before permission is asked, and the row changes
 * only after permission passes.
 */
#include "core/services/ProdutoService.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"

namespace pdv {

void ProdutoService::inativar(qint64 id, const Solicitante &quem) const
{
    emTransacao(getDb(), [&] {
        const std::optional<Produto> produto = m_produtos.getById(id);
        if (!produto)
            throw RuleError(QStringLiteral("Produto não encontrado."));
        exigirPermissao(quem, pedidoInativacao(produto->nome));
        m_produtos.inativar(id);
    });
}

PedidoAto ProdutoService::pedidoInativacao(const QString &nome)
{
    return {Ato::excluirCadastro, QStringLiteral("Inativar o produto “%1”").arg(nome), {}};
}

} // namespace pdv
