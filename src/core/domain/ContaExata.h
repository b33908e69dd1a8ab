#pragma once

#include "core/Money.h"

namespace pdv {

// Exact integer arithmetic for money: no floating point, no silent overflow.

// a × b, held at the limits of Cents instead of overflowing.
Cents multiplicaSaturado(qint64 a, qint64 b);

// a − b, held at the limits of Cents instead of overflowing.
Cents subtraiSaturado(qint64 a, qint64 b);

// a + b, held at the limits of Cents instead of overflowing.
Cents somaSaturada(qint64 a, qint64 b);

// base × numerador ÷ denominador rounded down, with the remainder (below denominador),
// computed on 128 bits like proporcaoArredondada; the same ranges, and a quotient beyond
// the range of Cents held at its limit.
struct DivisaoExata {
    Cents quociente = 0;
    quint64 resto = 0;
};
DivisaoExata divisaoExata(Cents base, quint64 numerador, quint64 denominador);

// base × numerador ÷ denominador rounded to the nearest integer, halves upward, computed
// on 128 bits so that no intermediate product overflows. base and numerador are 0 or
// more and denominador above 0; a result beyond the range of Cents is held at its limit.
Cents proporcaoArredondada(Cents base, quint64 numerador, quint64 denominador);

} // namespace pdv
