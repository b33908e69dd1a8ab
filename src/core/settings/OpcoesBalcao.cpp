/*
 * Reads and writes, through PreferenceStore, the switch that decides whether a recorded sale lets
 * its customer go.
 */
#include "core/settings/OpcoesBalcao.h"

#include "core/settings/PreferenceStore.h"

namespace pdv {

bool desvincularClienteAoConcluir(const PreferenceStore &store)
{
    return store.isOn(prefs::DesvincularCliente);
}

bool salvarDesvincularClienteAoConcluir(PreferenceStore &store, bool desvincular)
{
    return store.setOn(prefs::DesvincularCliente, desvincular);
}

} // namespace pdv
