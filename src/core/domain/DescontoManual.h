#pragma once

#include "core/Money.h"

#include <QtCore/QString>

namespace pdv {

// How a typed discount is read: an amount in reais or a percentage of its base.
enum class DescontoModo { valor, percentual };

// A typed discount on a base amount: 0 when the base is 0 or less or the text does not
// read; percentages above 100 act as 100 and are exact (no floating point), halves
// rounded upward; an amount is capped at the base.
Cents calcularDescontoManual(DescontoModo modo, const QString &texto, Cents base);

// Whether the typed discount asks for more than its base (an amount above it, or above
// 100 %): the cashier is told, rather than the cap passing unseen.
bool descontoExcedeBase(DescontoModo modo, const QString &texto, Cents base);

// Whether a discount typed by the cashier passes the owner's limit, a whole percentage of
// the amount it was taken from. A discount or base of nothing never does.
bool descontoAcimaDoLimite(Cents desconto, Cents base, int limitePct);

} // namespace pdv
