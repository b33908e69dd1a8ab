#include "ui/frame/MainWindow.h"

#include "core/AppInfo.h"

#include <QtWidgets/QLabel>

namespace pdv::ui {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(appProductName());
    resize(1280, 800);
    setMinimumSize(1024, 700);

    auto *placeholder = new QLabel(appProductName(), this);
    placeholder->setObjectName(QStringLiteral("placeholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

} // namespace pdv::ui
