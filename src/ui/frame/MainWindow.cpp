#include "ui/frame/MainWindow.h"

#include "core/AppInfo.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/DialogHost.h"
#include "ui/frame/RootLayout.h"

#include <QtGui/QScreen>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

const QSize kUsualSize(1280, 800);

} // namespace

MainWindow::MainWindow(AppContext &ctx, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(appProductName());
    resize(kUsualSize);
    setMinimumSize(1024, 700);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new RootLayout(ctx, central);
    layout->addWidget(m_root);
    setCentralWidget(central);

    // Not in the layout: the dialog host covers the whole window when it opens. A child of
    // the window itself, as the screens' panels are, so that it is drawn above them.
    m_dialogs = new DialogHost(this);
    ctx.setDialogs(m_dialogs);
}

} // namespace pdv::ui

namespace pdv::ui {

std::optional<QSize> MainWindow::initialSize(const QSize &available)
{
    if (available.width() < kUsualSize.width() || available.height() < kUsualSize.height())
        return std::nullopt;
    return kUsualSize;
}

void MainWindow::showOnScreen()
{
    const QScreen *where = screen();
    const std::optional<QSize> size = initialSize(where ? where->availableSize() : kUsualSize);
    if (!size) {
        // Sized to the screen as well, for a desktop that does not maximize (no window manager).
        if (where)
            setGeometry(where->availableGeometry());
        showMaximized();
        return;
    }
    resize(*size);
    show();
}

} // namespace pdv::ui
