#pragma once

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace pdv::test {

// Keys as the keyboard sends them: to the window, through the platform, so they reach
// whatever holds the focus there (on a real X server too), never straight to a widget.
inline void teclar(QWidget &janela, const QString &texto)
{
    for (const QChar c : texto)
        QTest::keyClick(janela.windowHandle(), c.toLatin1());
}

inline void teclar(QWidget &janela, Qt::Key tecla)
{
    QTest::keyClick(janela.windowHandle(), tecla);
}

} // namespace pdv::test
