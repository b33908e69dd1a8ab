#include "core/settings/ContagemCega.h"

namespace pdv {

bool contagemCega(const PreferenceStore &store)
{
    return store.textOrDefault(prefs::ContagemCega).trimmed() == u"1";
}

bool salvarContagemCega(PreferenceStore &store, bool ligada)
{
    return store.setText(prefs::ContagemCega, ligada ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace pdv
