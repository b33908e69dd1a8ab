#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace pdv::ui {

// Puts the focus on `widget` once control is back in the event loop: a screen built by
// navigation, or a form added to a shown screen, is only on screen by then.
inline void focarDepois(QWidget *widget)
{
    QTimer::singleShot(0, widget, [alvo = QPointer<QWidget>(widget)] {
        if (alvo)
            alvo->setFocus();
    });
}

} // namespace pdv::ui
