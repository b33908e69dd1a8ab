#pragma once

#include "core/settings/Aparencia.h"

#include <QtCore/QString>
#include <QtGui/QPalette>

namespace pdv::ui {

QPalette lightPalette();
QPalette darkPalette();
// The one stylesheet, sized from the root font size.
QString styleSheetFor(int basePx, bool dark);

// Applies the density's font size to the whole application (before the first paint and
// on change).
void applyUiDensity(Densidade densidade);
// Applies the light or dark palette and restyles the application.
void applyDarkMode(bool dark);
bool darkModeApplied();

} // namespace pdv::ui
