/*
 * Reads and writes the blind-count switch through PreferenceStore, which keeps it as text.
 */
#include "core/settings/ContagemCega.h"

namespace pdv {

bool contagemCega(const PreferenceStore &store)
{
    return store.isOn(prefs::ContagemCega);
}

bool salvarContagemCega(PreferenceStore &store, bool ligada)
{
    return store.setOn(prefs::ContagemCega, ligada);
}

} // namespace pdv
