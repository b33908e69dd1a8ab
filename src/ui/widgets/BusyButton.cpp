#include "ui/widgets/BusyButton.h"

#include <utility>

namespace pdv::ui {

BusyButton::BusyButton(const QString &label, const QString &busyLabel, QWidget *parent)
    : QPushButton(label, parent), m_label(label), m_busyLabel(busyLabel)
{
}

void BusyButton::setBusy(bool busy)
{
    m_busy = busy;
    // A focused button that turns disabled hands the focus to the next control, and a
    // scroll area then scrolls to it: the page jumps away from what was clicked. The
    // focus waits on the parent instead and comes back when the work is done.
    QWidget *parent = parentWidget();
    if (busy && hasFocus() && parent) {
        parent->setFocus(Qt::OtherFocusReason);
        m_focoNoPai = true;
    }
    setEnabled(!busy);
    setText(busy ? m_busyLabel : m_label);
    if (!busy && std::exchange(m_focoNoPai, false) && parent && parent->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void BusyButton::setLabel(const QString &label)
{
    m_label = label;
    if (!m_busy)
        setText(label);
}

} // namespace pdv::ui
