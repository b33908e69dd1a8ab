/*
 * Keeps the number of days as text in the preference store; writing clamps a value outside the
 * limits, while reading replaces it with the default.
 */
#include "core/settings/ValidadeVale.h"

#include "core/settings/PreferenceStore.h"

#include <algorithm>

namespace pdv {

int validadeValeDeTexto(const QString &texto)
{
    bool ok = false;
    const int dias = texto.trimmed().toInt(&ok);
    // Empty or non-numeric text clears ok and gives the default, as 3651 does.
    return ok && dias >= VALIDADE_VALE_MIN_DIAS && dias <= VALIDADE_VALE_MAX_DIAS ? dias : VALIDADE_VALE_PADRAO_DIAS;
}

int validadeValeDias(const PreferenceStore &store)
{
    return validadeValeDeTexto(store.textOrDefault(prefs::ValidadeVale));
}

bool salvarValidadeValeDias(PreferenceStore &store, int dias)
{
    return store.setText(prefs::ValidadeVale,
                         QString::number(std::clamp(dias, VALIDADE_VALE_MIN_DIAS, VALIDADE_VALE_MAX_DIAS)));
}

} // namespace pdv
