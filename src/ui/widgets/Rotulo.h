#pragma once

#include <QtWidgets/QLabel>

namespace pdv::ui {

// A wrapping label styled by its role ("title", "muted", "cardTitle", …), as the screens'
// headers and empty states use it.
inline QLabel *rotulo(const QString &texto, const QString &papel, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setProperty("role", papel);
    label->setWordWrap(true);
    return label;
}

} // namespace pdv::ui
