/*
 * Starts the application and hands control to Qt's event loop. Identity, style and translations
 * are set first, then the single-instance check decides whether to go on. Only the instance that
 * passes it builds the context, routes and main window.
 */
#include "core/AppInfo.h"
#include "core/platform/Alocador.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Appearance.h"
#include "ui/frame/InstanciaUnica.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartupTasks.h"
#include "ui/screens/Routes.h"
#include "ui/widgets/MarcaAplicacao.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyleFactory>

#include <QtCore/QDebug>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

int main(int argc, char *argv[])
{
    pdv::configurarAlocador();
    QApplication app(argc, argv);
    QApplication::setApplicationName(pdv::appProductName());
    QApplication::setApplicationDisplayName(pdv::appProductName());
    QApplication::setApplicationVersion(pdv::appVersion());
    QApplication::setOrganizationDomain(QStringLiteral("lumivend.com.br"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(pdv::ui::iconeAplicacao());
    // Installing does not hand over ownership, so the translator lives in main until the event
    // loop ends.
    QGuiApplication::setDesktopFileName(QStringLiteral("br.com.lumivend.pdv"));
    // Qt's own dialogs (the file chooser, standard buttons) speak the shop's language.
    QTranslator traducoesQt;
    if (traducoesQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducoesQt);

    // Kept for the whole of main; a second launch shows the message and leaves with 0 before any
    // context exists.
    pdv::ui::InstanciaUnica instancia;
    if (!instancia.adquirir()) {
        const QString mensagem = pdv::ui::InstanciaUnica::mensagemJaAberto();
        qWarning().noquote() << mensagem;
        QMessageBox::information(nullptr, pdv::appProductName(), mensagem);
        return 0;
    }

    // Declared before the window that uses it, so it is destroyed after it.
    pdv::ui::AppContext ctx;
    pdv::ui::registerRoutes(ctx);
    // The interface must never appear at the wrong size: density before the first paint.
    pdv::ui::applyStoredDensityEarly(ctx.preferences);

    pdv::ui::MainWindow window(ctx);
    window.showOnScreen(); // the root layout runs the start-up tasks when first shown
    return QApplication::exec();
}
