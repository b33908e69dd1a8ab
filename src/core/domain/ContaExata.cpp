/*
 * Integer money arithmetic that stops at the limits of Cents instead of wrapping. The saturating
 * functions let Qt detect the overflow and then pick the limit from the operand signs. For
 * proportions, divisaoExata builds a 128-bit product and divides it bit by bit, and
 * proporcaoArredondada rounds using the remainder it returns.
 */
#include "core/domain/ContaExata.h"

#include <QtCore/QtNumeric>

#include <limits>

namespace pdv {

namespace {

constexpr Cents kMax = std::numeric_limits<Cents>::max();
constexpr Cents kMin = std::numeric_limits<Cents>::min();

struct U128 {
    quint64 hi = 0;
    quint64 lo = 0;
};

U128 multiplica(quint64 a, quint64 b)
{
    const quint64 mask = 0xffffffffULL;
    const quint64 a0 = a & mask, a1 = a >> 32, b0 = b & mask, b1 = b >> 32;
    const quint64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Middle column with the carry out of p00; three terms below 2^32 cannot overflow, and the
    // excess over 32 bits moves into hi.
    const quint64 meio = (p00 >> 32) + (p01 & mask) + (p10 & mask);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (meio >> 32), (p00 & mask) | (meio << 32)};
}

} // namespace

Cents multiplicaSaturado(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (!qMulOverflow(a, b, &r))
        return r;
    return ((a < 0) != (b < 0)) ? kMin : kMax;
}

Cents somaSaturada(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (!qAddOverflow(a, b, &r))
        return r;
    // Only operands of equal sign can overflow a sum, so the sign of a decides the limit.
    return a < 0 ? kMin : kMax;
}

Cents subtraiSaturado(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (!qSubOverflow(a, b, &r))
        return r;
    return b > 0 ? kMin : kMax;
}

DivisaoExata divisaoExata(Cents base, quint64 numerador, quint64 denominador)
{
    if (base <= 0 || numerador == 0 || denominador == 0)
        return {};
    const U128 n = multiplica(quint64(base), numerador);
    // Long division of the 128-bit product, one bit at a time.
    U128 q;
    quint64 resto = 0;
    for (int i = 127; i >= 0; --i) {
        const quint64 bit = i >= 64 ? (n.hi >> (i - 64)) & 1 : (n.lo >> i) & 1;
        // Saved before the shift drops it: a lost top bit means the remainder already exceeds any
        // 64-bit denominador.
        const bool transbordou = (resto >> 63) != 0;
        resto = (resto << 1) | bit;
        if (transbordou || resto >= denominador) {
            resto -= denominador; // wraps to the right value when the shift carried out
            if (i >= 64)
                q.hi |= quint64(1) << (i - 64);
            else
                q.lo |= quint64(1) << i;
        }
    }
    if (q.hi != 0 || q.lo > quint64(kMax))
        return {kMax, resto};
    return {Cents(q.lo), resto};
}

Cents proporcaoArredondada(Cents base, quint64 numerador, quint64 denominador)
{
    if (base <= 0 || numerador == 0 || denominador == 0)
        return 0;
    const DivisaoExata d = divisaoExata(base, numerador, denominador);
    Cents resultado = d.quociente;
    // Equivalent to 2 × resto >= denominador without the doubling, which could overflow: over 10,
    // a remainder of 5 rounds up and 4 does not.
    if (d.resto >= denominador - d.resto && resultado < kMax)
        ++resultado;
    return resultado;
}

} // namespace pdv
