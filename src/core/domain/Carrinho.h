#pragma once

#include "core/domain/DescontoManual.h"
#include "core/domain/Produto.h"

#include <vector>

namespace pdv {

// One cart line: the product as it was when the line was created (not refreshed), the
// quantity and the line discount as typed.
struct ItemCarrinho {
    Produto produto;
    qint64 quantidade = 1;
    DescontoModo descontoModo = DescontoModo::valor;
    QString descontoInput;
};

// The cart of the sale screen: lines unique by product id, in the order first added.
// Lives for the whole run; used from the GUI thread only.
class Carrinho {
public:
    const std::vector<ItemCarrinho> &itens() const { return m_itens; }
    bool vazio() const { return m_itens.empty(); }

    // Adds q units to the product's line, or appends a new line. An existing line keeps
    // its first product snapshot. A quantity below 1 changes nothing.
    void addItem(const Produto &produto, qint64 quantidade = 1);
    void removeItem(qint64 produtoId);
    // A quantity below 1 changes nothing: a line always holds at least one unit.
    void updateQuantity(qint64 produtoId, qint64 quantidade);
    // Switching the mode keeps the text, which is then read in the new mode.
    void setDescontoItem(qint64 produtoId, DescontoModo modo, const QString &texto);
    void clear();

private:
    ItemCarrinho *linha(qint64 produtoId);

    std::vector<ItemCarrinho> m_itens;
};

} // namespace pdv
