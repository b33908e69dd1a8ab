#pragma once

#include "core/domain/Carrinho.h"
#include "core/domain/Usuario.h"
#include "core/services/RestauracaoBanco.h"
#include "core/settings/Aparencia.h"
#include "core/settings/LojaConfig.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/PrinterConfig.h"
#include "ui/common/DebouncedWrites.h"
#include "ui/common/Observable.h"
#include "ui/frame/ColorScheme.h"
#include "ui/frame/Router.h"

#include <QtCore/QThreadPool>

#include <optional>

namespace pdv::ui {

class DialogHost;

// What the screens share, built once by main (or a test) and passed down: the preference
// store and the observable stores, the cart, the router, the dialog host and the OS colour
// scheme. Screens take what they need in their constructor; nothing here is global.
class AppContext : public QObject {
    Q_OBJECT
public:
    // `colorScheme` defaults to the operating system's; tests pass a FixedColorScheme.
    explicit AppContext(ColorScheme *colorScheme = nullptr, QObject *parent = nullptr);
    ~AppContext() override;

    PreferenceStore preferences;
    Observable<LojaConfig> lojaConfig;
    Observable<PrinterConfig> printerConfig;
    // Until the stored values are read, the defaults of a missing preference.
    Observable<Tema> themePreference{temaDeCodigo({})};
    Observable<Densidade> uiDensity{densidadeDeCodigo({})};
    // The signed-in user: set by the access screen with what login answered, cleared by
    // "Trocar usuário" and after a restore. Nothing else in the process keeps it.
    Observable<std::optional<Usuario>> usuarioAtual;
    // Set when the whole-file check of the open database finds damage: every screen gives
    // way to the damaged-database page (RootLayout signs out, the access screen shows it).
    // Cleared when that page starts over (after a restore or "Tentar de novo").
    Observable<std::optional<SaudeBanco>> bancoDanificado;
    Carrinho carrinho;
    Router router;
    // Preference records typed into (store identity, printer) are written once typing pauses;
    // declared after the stores and the preference store, so its last writes run before they go.
    DebouncedWrites preferenceWrites;

    ColorScheme *colorScheme() const { return m_colorScheme; }
    // Backup, import, printing and big exports run here (runAsyncOn), never on the global
    // pool that the counter's short queries use.
    QThreadPool *longJobs() { return &m_longJobs; }
    // One thread at low priority (it lowers itself) for the background work nobody waits
    // on: the whole-file check of the database.
    QThreadPool *segundoPlano() { return &m_segundoPlano; }
    DialogHost *dialogs() const { return m_dialogs; }
    void setDialogs(DialogHost *dialogs) { m_dialogs = dialogs; }

    // The store name for titles: the identity's name, or "PDV <lumivend>" when it is empty.
    QString nomeLoja() const;

private:
    QThreadPool m_longJobs;
    QThreadPool m_segundoPlano;
    ColorScheme *m_colorScheme = nullptr;
    DialogHost *m_dialogs = nullptr;
};

} // namespace pdv::ui
