#include "ui/frame/MainWindow.h"

#include "core/AppInfo.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/DialogHost.h"
#include "ui/frame/RootLayout.h"

#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

MainWindow::MainWindow(AppContext &ctx, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(appProductName());
    resize(1280, 800);
    setMinimumSize(1024, 700);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new RootLayout(ctx, central);
    layout->addWidget(m_root);
    setCentralWidget(central);

    // Not in the layout: the dialog host covers the whole window when it opens.
    m_dialogs = new DialogHost(central);
    ctx.setDialogs(m_dialogs);
}

} // namespace pdv::ui
