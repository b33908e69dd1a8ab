/*
 * Two labels styled through dynamic properties, which the stylesheet matches.
 */
#include "ui/widgets/Badge.h"

#include <QtWidgets/QStyle>

namespace pdv::ui {

Badge::Badge(const QString &text, const QString &variant, QWidget *parent) : QLabel(text, parent)
{
    setProperty("badge", true);
    setVariant(variant);
}

void Badge::setVariant(const QString &variant)
{
    setProperty("variant", variant);
    // Qt does not re-evaluate property selectors by itself; without this the old colours would
    // stay.
    style()->unpolish(this);
    style()->polish(this);
}

InitialBadge::InitialBadge(const QString &name, QWidget *parent) : QLabel(parent)
{
    setProperty("initialBadge", true);
    setAlignment(Qt::AlignCenter);
    setName(name);
}

void InitialBadge::setName(const QString &name)
{
    // " maria" gives "M"; a blank name gives an empty badge.
    setText(name.trimmed().left(1).toUpper());
}

} // namespace pdv::ui
