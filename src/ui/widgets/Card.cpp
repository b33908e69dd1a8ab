/*
 * A frame with a vertical layout that callers fill through `body()`; a title, if given, becomes
 * its first row.
 */
#include "ui/widgets/Card.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

Card::Card(const QString &title, QWidget *parent) : QFrame(parent)
{
    setProperty("card", true);
    m_body = new QVBoxLayout(this);
    if (!title.isEmpty()) {
        auto *heading = new QLabel(title, this);
        heading->setProperty("role", QStringLiteral("cardTitle"));
        m_body->addWidget(heading);
    }
}

} // namespace pdv::ui
