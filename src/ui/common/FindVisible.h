#pragma once

#include <QtWidgets/QWidget>

namespace pdv::ui {

// The visible descendant of `root` with that object name and type, or nothing: screens
// rebuilt on navigation leave hidden namesakes behind until they are deleted.
template <typename T = QWidget> T *findVisible(const QWidget *root, const QString &name)
{
    for (T *widget : root->findChildren<T *>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace pdv::ui
