// Start-up times: the application's own start (as src/app does it) or, with "--vazia", a
// bare window of the same size. Prints the milliseconds from the launch (PDV_INICIO_NS, the
// launcher's CLOCK_REALTIME in nanoseconds; else from main) to the first frame on screen and,
// for the application, to the access screen's list of users (or its first-access form),
// then the resident memory; exits at once. "--preparar" opens the shop's database once
// (building what a generated shop lacks) and gives it a user if it has none.
#include "core/AppInfo.h"
#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/platform/Alocador.h"
#include "core/services/RestauracaoBanco.h"
#include "core/services/UsuarioService.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartupTasks.h"
#include "ui/screens/Routes.h"
#include "ui/screens/acesso/TelaAcesso.h"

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

// Watches the window for its first frame and, with `comUsuarios`, the access screen for the
// moment its list of users is shown; prints both once known.
class Marcos : public QObject {
public:
    Marcos(const QElapsedTimer &desdeMain, QWidget *janela, bool comUsuarios)
        : m_desdeMain(desdeMain), m_janela(janela), m_comUsuarios(comUsuarios)
    {
        if (comUsuarios) {
            auto *relogio = new QTimer(this);
            relogio->setInterval(2);
            connect(relogio, &QTimer::timeout, this, [this, relogio] {
                auto *tela = m_janela->findChild<pdv::ui::TelaAcesso *>();
                if (!tela || tela->fase() == pdv::ui::TelaAcesso::Fase::carregando)
                    return;
                relogio->stop();
                m_usuarios = msDesdeOLancamento(m_desdeMain);
                talvezTerminar();
            });
            relogio->start();
        }
    }

    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow *>(alvo)->isExposed() && m_quadro < 0) {
            QTimer::singleShot(0, this, [this] {
                if (m_quadro >= 0)
                    return;
                m_quadro = msDesdeOLancamento(m_desdeMain);
                m_memoria = memoriaResidente();
                talvezTerminar();
            });
        }
        return false;
    }

private:
    void talvezTerminar()
    {
        if (m_quadro < 0 || (m_comUsuarios && m_usuarios < 0))
            return;
        if (m_comUsuarios)
            std::printf("%.1f %.1f %s\n", m_quadro, m_usuarios, m_memoria.constData());
        else
            std::printf("%.1f - %s\n", m_quadro, m_memoria.constData());
        std::fflush(stdout);
        _exit(0);
    }

    const QElapsedTimer &m_desdeMain;
    QWidget *m_janela;
    bool m_comUsuarios;
    double m_quadro = -1;
    double m_usuarios = -1;
    QByteArray m_memoria;
};

int preparar()
{
    try {
        if (pdv::verificarBanco().danificado) {
            std::fprintf(stderr, "banco danificado\n");
            return 1;
        }
        const pdv::UsuarioService usuarios;
        if (!usuarios.existeAlgum())
            usuarios.criar(pdv::NovoUsuario{QStringLiteral("Ana"), QStringLiteral("1234"), true});
        // Closing folds the log into the file, so no timed start replays it.
        pdv::resetDatabase();
        return 0;
    } catch (const pdv::Failure &falha) {
        std::fprintf(stderr, "%s\n", falha.what());
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer desdeMain;
    desdeMain.start();
    pdv::configurarAlocador();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (QApplication::arguments().contains(QStringLiteral("--preparar")))
        return preparar();
    if (QApplication::arguments().contains(QStringLiteral("--vazia"))) {
        QWidget janela;
        janela.resize(1280, 800);
        Marcos marcos(desdeMain, &janela, false);
        janela.show();
        janela.windowHandle()->installEventFilter(&marcos);
        return QApplication::exec();
    }
    QApplication::setApplicationName(pdv::appProductName());
    pdv::ui::AppContext ctx;
    pdv::ui::registerRoutes(ctx);
    pdv::ui::applyStoredDensityEarly(ctx.preferences);
    pdv::ui::MainWindow janela(ctx);
    Marcos marcos(desdeMain, &janela, true);
    janela.show();
    janela.windowHandle()->installEventFilter(&marcos);
    return QApplication::exec();
}
