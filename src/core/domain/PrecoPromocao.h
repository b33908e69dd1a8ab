#pragma once

#include "core/Money.h"
#include "core/domain/Produto.h"
#include "core/domain/Promocao.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

// The discount a promotion gives a whole cart line of `quantidade` units of the product,
// between 0 and preco_venda × quantidade. No promotion, an inactive one or a quantity
// of 0 or less gives 0; inconsistent settings never fail, they simply give less or nothing.
Cents calcularDescontoPromocao(const Produto &produto, qint64 quantidade, const Promocao *promocao);
Cents calcularDescontoPromocao(const Produto &produto, qint64 quantidade,
                               const std::optional<Promocao> &promocao);

// The short label of a promotion ("De R$ 10,00 por R$ 7,90", "Leve 3 pague 2", ...);
// nothing for an unknown kind. The normal price is given by lists, not by the cart.
std::optional<QString> descreverPromocao(const Promocao &promocao,
                                         std::optional<Cents> precoNormal = std::nullopt);

} // namespace pdv
