#include "ui/widgets/BusyButton.h"

namespace pdv::ui {

BusyButton::BusyButton(const QString &label, const QString &busyLabel, QWidget *parent)
    : QPushButton(label, parent), m_label(label), m_busyLabel(busyLabel)
{
}

void BusyButton::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    setText(busy ? m_busyLabel : m_label);
}

void BusyButton::setLabel(const QString &label)
{
    m_label = label;
    if (!m_busy)
        setText(label);
}

} // namespace pdv::ui
