#pragma once

class QObject;

namespace pdv {
class PreferenceStore;
}

namespace pdv::ui {

class AppContext;

// Before the first paint: the stored density sets the root font size (12 px when the
// value is missing or unknown), so the interface never appears at the wrong size.
void applyStoredDensityEarly(const PreferenceStore &preferences);

// The density store takes the stored value (or "compacto"); from then on every value,
// the current one included, is written back and applied.
void initUiDensity(AppContext &ctx);
// The theme store takes the stored value (or "system"); every value is written back and
// applied, and while it is "system" the OS colour scheme is followed until `lifetime` ends.
void initTheme(AppContext &ctx, QObject *lifetime);
// The records take their stored, normalised values and are saved on every change.
void initPrinterConfig(AppContext &ctx);
void initLojaConfig(AppContext &ctx);

// The start-up tasks, once, in order: density; printer settings then store identity; once
// the first frame is drawn, the whole-file check of the database and then the daily backup
// (neither awaited); theme.
void runStartupTasks(AppContext &ctx, QObject *lifetime);

} // namespace pdv::ui
