#pragma once

#include <QtCore/QtGlobal>

namespace pdv {

// An amount in centavos of the Brazilian real. Money never passes through floating point.
using Cents = qint64;

} // namespace pdv
