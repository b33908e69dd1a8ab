#include "core/AppInfo.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Appearance.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartupTasks.h"
#include "ui/screens/Routes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(pdv::appProductName());
    QApplication::setApplicationDisplayName(pdv::appProductName());
    QApplication::setApplicationVersion(pdv::appVersion());
    QApplication::setOrganizationDomain(QStringLiteral("lumivend.com.br"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    pdv::ui::AppContext ctx;
    pdv::ui::registerRoutes(ctx);
    // The interface must never appear at the wrong size: density before the first paint.
    pdv::ui::applyStoredDensityEarly(ctx.preferences);

    pdv::ui::MainWindow window(ctx);
    window.show(); // the root layout runs the start-up tasks when first shown
    return QApplication::exec();
}
