#include "ui/frame/StartupTasks.h"

#include "core/services/BackupService.h"
#include "core/settings/PreferenceStore.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Appearance.h"

#include <QtCore/QThreadPool>

namespace pdv::ui {

namespace {

// Each store is written back by one subscription per run, however often its init runs.
bool firstTime(AppContext &ctx, const char *name)
{
    if (ctx.property(name).toBool())
        return false;
    ctx.setProperty(name, true);
    return true;
}

} // namespace

void applyStoredDensityEarly(const PreferenceStore &preferences)
{
    applyUiDensity(normalizeDensity(preferences.textOrDefault(prefs::UiDensity)));
}

void initUiDensity(AppContext &ctx)
{
    ctx.uiDensity.set(normalizeDensity(ctx.preferences.textOrDefault(prefs::UiDensity)));
    if (!firstTime(ctx, "pdv.densitySaving"))
        return;
    ctx.uiDensity.observe(&ctx, [&ctx](const QString &density) {
        ctx.preferences.setText(prefs::UiDensity, density);
        applyUiDensity(density);
    });
}

void initTheme(AppContext &ctx, QObject *lifetime)
{
    ctx.themePreference.set(normalizeTheme(ctx.preferences.textOrDefault(prefs::Theme)));
    if (firstTime(ctx, "pdv.themeSaving")) {
        ctx.themePreference.observe(&ctx, [&ctx](const QString &theme) {
            ctx.preferences.setText(prefs::Theme, theme);
            applyDarkMode(themeIsDark(theme, ctx.colorScheme()->prefersDark()));
        });
    }
    QObject::connect(ctx.colorScheme(), &ColorScheme::changed, lifetime, [&ctx] {
        if (ctx.themePreference.value() == u"system")
            applyDarkMode(ctx.colorScheme()->prefersDark());
    });
}

void initPrinterConfig(AppContext &ctx)
{
    ctx.printerConfig.set(loadPrinterConfig(ctx.preferences));
    if (!firstTime(ctx, "pdv.printerSaving"))
        return;
    ctx.printerConfig.observe(&ctx, [&ctx](const PrinterConfig &config) {
        ctx.preferenceWrites.schedule(QStringLiteral("printer"),
                                      [&ctx, config] { savePrinterConfig(ctx.preferences, config); });
    });
}

void initLojaConfig(AppContext &ctx)
{
    ctx.lojaConfig.set(loadLojaConfig(ctx.preferences));
    if (!firstTime(ctx, "pdv.lojaSaving"))
        return;
    ctx.lojaConfig.observe(&ctx, [&ctx](const LojaConfig &loja) {
        ctx.preferenceWrites.schedule(QStringLiteral("loja"), [&ctx, loja] { saveLojaConfig(ctx.preferences, loja); });
    });
}

void runStartupTasks(AppContext &ctx, QObject *lifetime)
{
    initUiDensity(ctx);
    initPrinterConfig(ctx);
    initLojaConfig(ctx);
    // The daily copy runs in the background and never reports to the user.
    ctx.longJobs()->start([] { backupAutomatico(); });
    initTheme(ctx, lifetime);
}

} // namespace pdv::ui
