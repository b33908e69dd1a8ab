/*
 * Gives the screenshot code its two steps, used in this order: pronto keeps events running until a
 * named widget is visible, then gravar renders the window to disk.
 */
#include "Fotografia.h"

#include "ui/common/FindVisible.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace pdv {

bool pronto(QWidget *janela, const QString &nome)
{
    return QTest::qWaitFor([&] { return ui::findVisible(janela, nome) != nullptr; }, 20000);
}

void gravar(QWidget &janela, const QString &pasta, const QString &nome)
{
    QTest::qWait(400);
    const QString caminho = QDir(pasta).filePath(nome + QStringLiteral(".png"));
    // A failed save is only reported, so the remaining pictures are still drawn.
    if (!janela.grab().save(caminho))
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(caminho));
}

} // namespace pdv
