#pragma once

#include "core/settings/PreferenceStore.h"

namespace pdv {

namespace prefs {
// Whether the closing count is blind ("1") or shows the expected cash as it is typed.
inline constexpr PreferenceKey ContagemCega{u"pdv-lumivend-contagem-cega", u"0"};
} // namespace prefs

// A blind count hides the cash the shift should hold until the drawer has been counted,
// so the count is what the drawer holds, not what the screen expects. Off until set; a
// damaged value reads as off.
bool contagemCega(const PreferenceStore &store);
// False when the store could not be written.
bool salvarContagemCega(PreferenceStore &store, bool ligada);

} // namespace pdv
