#pragma once

#include "core/Money.h"

#include <vector>

namespace pdv {

// One line of a recorded sale as a return values it: the units sold and the line's net
// amount (after its promotion and its own discount, the `subtotal` of `itens_venda`).
struct LinhaVendida {
    qint64 quantidade = 0;
    Cents liquido = 0;
};

// What each line cost the customer: its net amount less its share of the sale-wide
// reductions (the loyalty reward and the seasonal discount, together the lines' net sum
// minus `totalFinal`), shared in proportion to the lines' net amounts. The cents the
// shares leave over go one each to the lines with the largest remainders (the first
// line first on a tie), so the values add up to exactly `totalFinal`. A line never
// ends below zero; a sale whose lines add up to nothing is worth nothing line by line.
std::vector<Cents> valorPagoPorLinha(const std::vector<LinhaVendida> &linhas, Cents totalFinal);

// What `quantidade` units of a line are worth when `jaDevolvidas` of its `vendidas` units
// came back before: the line's value up to the units returned by then, rounded down,
// less the same for the earlier returns. Returns of one line therefore never add up to
// more than `valorLinha`, and the one that brings the last unit back completes it
// exactly. Quantities outside the line are held to it.
Cents valorDasUnidades(Cents valorLinha, qint64 vendidas, qint64 jaDevolvidas, qint64 quantidade);

} // namespace pdv
