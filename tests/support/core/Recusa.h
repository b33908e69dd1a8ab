#pragma once

#include "core/Failure.h"

#include <QtCore/QString>

namespace pdv::test {

// The message of the rule refusal a call raises, or "(aceita)" when it goes through.
template <typename F>
QString recusa(F &&chamada)
{
    try {
        chamada();
    } catch (const RuleError &e) {
        return e.message();
    }
    return QStringLiteral("(aceita)");
}

} // namespace pdv::test
