#pragma once

#include "core/Money.h"

#include <optional>

namespace pdv {

// a + b and a − b of stored amounts, or nothing when the figure does not fit in 64 bits (a
// row no sale makes, written by hand): shown as impossible, never as a wrapped number.
inline std::optional<Cents> somaCents(Cents a, Cents b)
{
    Cents r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

inline std::optional<Cents> diferencaCents(Cents a, Cents b)
{
    Cents r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

} // namespace pdv
