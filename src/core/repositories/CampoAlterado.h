#pragma once

#include "core/data/SqlValue.h"

#include <QtCore/QString>

#include <vector>

namespace pdv {

// One column to change in a partial update, in the caller's order. Truth values are
// given as 1 or 0. Column names come from code, never from what the user typed.
struct CampoAlterado {
    QString coluna;
    SqlValue valor;
};

using CamposAlterados = std::vector<CampoAlterado>;

} // namespace pdv
