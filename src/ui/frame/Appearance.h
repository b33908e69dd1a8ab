#pragma once

#include <QtCore/QString>
#include <QtGui/QPalette>

namespace pdv::ui {

// Interface density: the root font size that scales the whole interface.
// Unknown or missing values read as "compacto" (12 px).
QString normalizeDensity(const QString &stored);
int densidadePx(const QString &density);

// Colour theme preference: "light", "dark" or "system"; anything else reads as "system".
QString normalizeTheme(const QString &stored);
bool themeIsDark(const QString &theme, bool systemPrefersDark);

QPalette lightPalette();
QPalette darkPalette();
// The one stylesheet, sized from the root font size.
QString styleSheetFor(int basePx, bool dark);

// Applies the font size to the whole application (before the first paint and on change).
void applyUiDensity(const QString &density);
// Applies the light or dark palette and restyles the application.
void applyDarkMode(bool dark);
bool darkModeApplied();

} // namespace pdv::ui
