// Start to first frame: the application's own start (as src/app does it) or, with
// "--vazia", a bare window of the same size. Prints the milliseconds from the launch
// (PDV_INICIO_NS, the launcher's CLOCK_REALTIME in nanoseconds; else from main) to the
// first frame on screen, and the resident memory then; exits at once.
#include "core/AppInfo.h"
#include "core/platform/Alocador.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartupTasks.h"
#include "ui/screens/Routes.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double msDesdeOLancamento(const QElapsedTimer &desdeMain)
{
    const QByteArray lancamento = qgetenv("PDV_INICIO_NS");
    if (lancamento.isEmpty())
        return double(desdeMain.nsecsElapsed()) / 1e6;
    timespec agora{};
    clock_gettime(CLOCK_REALTIME, &agora);
    const double ns = double(agora.tv_sec) * 1e9 + double(agora.tv_nsec) - lancamento.toDouble();
    return ns / 1e6;
}

QByteArray memoriaResidente()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed();
    }
    return "?";
}

class PrimeiroQuadro : public QObject {
public:
    explicit PrimeiroQuadro(const QElapsedTimer &desdeMain) : m_desdeMain(desdeMain) {}
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow *>(alvo)->isExposed()) {
            QTimer::singleShot(0, this, [this] {
                std::printf("%.1f ms %s\n", msDesdeOLancamento(m_desdeMain), memoriaResidente().constData());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    const QElapsedTimer &m_desdeMain;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer desdeMain;
    desdeMain.start();
    pdv::configurarAlocador();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    PrimeiroQuadro primeiro(desdeMain);
    if (QApplication::arguments().contains(QStringLiteral("--vazia"))) {
        QWidget janela;
        janela.resize(1280, 800);
        janela.show();
        janela.windowHandle()->installEventFilter(&primeiro);
        return QApplication::exec();
    }
    QApplication::setApplicationName(pdv::appProductName());
    pdv::ui::AppContext ctx;
    pdv::ui::registerRoutes(ctx);
    pdv::ui::applyStoredDensityEarly(ctx.preferences);
    pdv::ui::MainWindow janela(ctx);
    janela.show();
    janela.windowHandle()->installEventFilter(&primeiro);
    return QApplication::exec();
}
