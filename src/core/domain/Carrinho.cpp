/*
 * Keeps the cart's lines in the order they were added, with products matched by id so that adding
 * one again enlarges its line. Changes naming a product that has no line do nothing.
 */
#include "core/domain/Carrinho.h"

#include <algorithm>

namespace pdv {

// The pointer leads into m_itens, so use it before lines are added or removed.
ItemCarrinho *Carrinho::linha(qint64 produtoId)
{
    const auto it = std::find_if(m_itens.begin(), m_itens.end(),
                                 [produtoId](const ItemCarrinho &i) { return i.produto.id == produtoId; });
    return it == m_itens.end() ? nullptr : &*it;
}

void Carrinho::addItem(const Produto &produto, qint64 quantidade)
{
    if (quantidade < 1)
        return;
    if (ItemCarrinho *existente = linha(produto.id)) {
        // Only the quantity grows; the line keeps its first product copy and its discount.
        existente->quantidade += quantidade;
        return;
    }
    ItemCarrinho novo;
    novo.produto = produto;
    novo.quantidade = quantidade;
    m_itens.push_back(std::move(novo));
}

void Carrinho::removeItem(qint64 produtoId)
{
    std::erase_if(m_itens, [produtoId](const ItemCarrinho &i) { return i.produto.id == produtoId; });
}

void Carrinho::updateQuantity(qint64 produtoId, qint64 quantidade)
{
    // Zero does not delete the line; removeItem does that.
    if (quantidade < 1)
        return;
    if (ItemCarrinho *item = linha(produtoId))
        item->quantidade = quantidade;
}

void Carrinho::setDescontoItem(qint64 produtoId, DescontoModo modo, const QString &texto)
{
    if (ItemCarrinho *item = linha(produtoId)) {
        item->descontoModo = modo;
        item->descontoInput = texto;
    }
}

void Carrinho::clear()
{
    m_itens.clear();
}

} // namespace pdv
