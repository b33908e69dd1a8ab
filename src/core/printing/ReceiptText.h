#pragma once

#include "core/Money.h"

#include <QtCore/QString>

namespace pdv {

// Money on printed documents: "R$ 1.234,56", with a plain space, and a negative
// amount written "R$ -1.234,56".
QString formatReais(Cents valor);

// A stored timestamp (UTC when it carries no zone) as local "14/12/2025, 10:30";
// empty when it cannot be read.
QString formatDataHora(const QString &timestamp);

// A stored timestamp as local "10:30"; empty when it cannot be read.
QString formatHora(const QString &timestamp);

} // namespace pdv
