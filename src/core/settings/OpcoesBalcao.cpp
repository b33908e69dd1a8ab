#include "core/settings/OpcoesBalcao.h"

#include "core/settings/PreferenceStore.h"

namespace pdv {

bool desvincularClienteAoConcluir(const PreferenceStore &store)
{
    return store.textOrDefault(prefs::DesvincularCliente).trimmed() == u"1";
}

bool salvarDesvincularClienteAoConcluir(PreferenceStore &store, bool desvincular)
{
    return store.setText(prefs::DesvincularCliente, desvincular ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace pdv
