#pragma once

#include "core/Money.h"
#include "core/text/MoneyText.h"

#include <QtCore/QString>

#include <optional>

namespace pdv::ui {

// A counted-minus-expected difference: "+R$ 0,50" for a surplus, "-R$ 0,50" for a
// shortage, "R$ 0,00" when it matches, "—" when there is none.
inline QString textoDiferenca(std::optional<Cents> diferenca)
{
    if (!diferenca)
        return QStringLiteral("—");
    return (*diferenca > 0 ? QStringLiteral("+") : QString()) + formatMoeda(*diferenca);
}

// The colour of a difference: none when it matches, green above, red below.
inline QString corDiferenca(std::optional<Cents> diferenca)
{
    if (!diferenca || *diferenca == 0)
        return {};
    return *diferenca > 0 ? QStringLiteral("#16a34a") : QStringLiteral("#dc2626");
}

} // namespace pdv::ui
