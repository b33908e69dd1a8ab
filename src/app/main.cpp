#include "core/AppInfo.h"
#include "ui/frame/MainWindow.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(pdv::appProductName());
    QApplication::setApplicationDisplayName(pdv::appProductName());
    QApplication::setApplicationVersion(pdv::appVersion());
    QApplication::setOrganizationDomain(QStringLiteral("lumivend.com.br"));

    pdv::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
