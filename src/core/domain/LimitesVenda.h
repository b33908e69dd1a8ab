#pragma once

#include "core/domain/VendaInput.h"

namespace pdv {

// What one sale may carry, far beyond any counter: amounts up to 100 billion reais and
// quantities up to a billion units. Within these every sum of a sale's lines and payments,
// and a shift's totals, stays inside 64-bit arithmetic (no wrapped cash sum, no stock turned
// into a floating-point value by the database).
inline constexpr Cents VALOR_MAXIMO_VENDA = 10'000'000'000'000;
inline constexpr qint64 QUANTIDADE_MAXIMA_VENDA = 1'000'000'000;

// Throws BareError naming the first amount or quantity outside those bounds; nothing else
// is checked here (the sale service checks the rules).
void conferirLimitesVenda(const VendaInput &venda);

} // namespace pdv
