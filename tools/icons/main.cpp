// Writes the application's icon at the usual sizes into a hicolor icon tree:
// <folder>/hicolor/<n>x<n>/apps/br.com.lumivend.pdv.png. Run by the build for the package.
#include "core/AppInfo.h"
#include "ui/widgets/MarcaAplicacao.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: pdv_icons <pasta>\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(pasta).arg(lado);
        QDir().mkpath(apps);
        const QString arquivo = apps + QLatin1Char('/') + pdv::appIdentifier() + QStringLiteral(".png");
        if (!pdv::ui::imagemMarca(lado).save(arquivo)) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
            return 1;
        }
    }
    return 0;
}
