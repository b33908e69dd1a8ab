#include "ui/frame/StartupTasks.h"

#include "core/platform/PrioridadeBaixa.h"
#include "core/services/BackupService.h"
#include "core/services/RestauracaoBanco.h"
#include "core/settings/PreferenceStore.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Appearance.h"

#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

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

// Runs `depois` once the window has drawn its first frame: the window's first expose is
// painted while it is handled, so the call is queued behind it. A window that is never
// exposed (started minimised) runs it after ten seconds all the same.
class AposPrimeiroQuadro : public QObject {
public:
    AposPrimeiroQuadro(QWindow *janela, std::function<void()> depois) : QObject(janela), m_depois(std::move(depois))
    {
        janela->installEventFilter(this);
        QTimer::singleShot(10000, this, [this] { disparar(); });
    }

    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow *>(alvo)->isExposed())
            QTimer::singleShot(0, this, [this] { disparar(); });
        return false;
    }

private:
    void disparar()
    {
        if (std::exchange(m_feito, true))
            return;
        parent()->removeEventFilter(this);
        m_depois();
        deleteLater();
    }

    std::function<void()> m_depois;
    bool m_feito = false;
};

void aposPrimeiroQuadro(QObject *lifetime, std::function<void()> depois)
{
    auto *widget = qobject_cast<QWidget *>(lifetime);
    QWindow *janela = widget ? widget->window()->windowHandle() : nullptr;
    if (janela && !janela->isExposed())
        new AposPrimeiroQuadro(janela, std::move(depois));
    else
        depois();
}

} // namespace

void applyStoredDensityEarly(const PreferenceStore &preferences)
{
    applyUiDensity(densidadeDeCodigo(preferences.textOrDefault(prefs::UiDensity)));
}

void initUiDensity(AppContext &ctx)
{
    ctx.uiDensity.set(densidadeDeCodigo(ctx.preferences.textOrDefault(prefs::UiDensity)));
    if (!firstTime(ctx, "pdv.densitySaving"))
        return;
    ctx.uiDensity.observe(&ctx, [&ctx](Densidade densidade) {
        ctx.preferences.setText(prefs::UiDensity, codigoDensidade(densidade));
        applyUiDensity(densidade);
    });
}

void initTheme(AppContext &ctx, QObject *lifetime)
{
    ctx.themePreference.set(temaDeCodigo(ctx.preferences.textOrDefault(prefs::Theme)));
    if (firstTime(ctx, "pdv.themeSaving")) {
        ctx.themePreference.observe(&ctx, [&ctx](Tema tema) {
            ctx.preferences.setText(prefs::Theme, codigoTema(tema));
            applyDarkMode(temaEscuro(tema, ctx.colorScheme()->prefersDark()));
        });
    }
    QObject::connect(ctx.colorScheme(), &ColorScheme::changed, lifetime, [&ctx] {
        if (ctx.themePreference.value() == Tema::Sistema)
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
    // Once the first frame is on screen: the whole-file check of the open database, at low
    // priority beside the counter's work; damage sends every screen to the damaged-database
    // page. Then, on a file found sound, the daily copy (which reads the whole file too, so
    // not at the same time). Neither reports anything else to the user.
    aposPrimeiroQuadro(lifetime, [&ctx] {
        runAsyncOn(
            ctx.segundoPlano(), &ctx,
            [] {
                baixarPrioridadeDestaThread();
                return verificarArquivoInteiro();
            },
            [&ctx](const AsyncResult<SaudeBanco> &r) {
                if (r.ok() && r.value->danificado) {
                    ctx.bancoDanificado.set(*r.value);
                    return;
                }
                // A file that did not open is the access screen's to show; its copy fails on its own.
                ctx.longJobs()->start([] { backupAutomatico(); });
            });
    });
    initTheme(ctx, lifetime);
}

} // namespace pdv::ui
