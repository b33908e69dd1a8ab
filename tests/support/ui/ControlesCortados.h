#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace pdv::test {

// What a person could not reach or read in the window as drawn now: every visible button,
// field, choice and money figure must lie inside the window and inside each area that holds
// it, except along a direction that area scrolls; a one-line money figure must have room
// for its whole text; a table must show all its columns without scrolling sideways. Each
// fault is named by the widget's object name (or class) and its text.
QStringList controlesCortados(QWidget *window);

} // namespace pdv::test
