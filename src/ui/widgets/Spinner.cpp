/*
 * Draws a three-quarter arc that advances 30 degrees every 60 ms, a full turn in 720 ms. The timer
 * runs between show and hide, so a hidden spinner wakes nothing.
 */
#include "ui/widgets/Spinner.h"

#include <QtGui/QPainter>

namespace pdv::ui {

Spinner::Spinner(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("spinner"));
}

void Spinner::showEvent(QShowEvent *)
{
    if (!m_timer)
        m_timer = startTimer(60);
}

void Spinner::hideEvent(QHideEvent *)
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}

void Spinner::timerEvent(QTimerEvent *)
{
    m_angle = (m_angle + 30) % 360;
    update();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 4;
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPen pen(palette().color(QPalette::Highlight), 3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // QPainter takes sixteenths of a degree, counterclockwise; the minus makes the arc turn
    // clockwise.
    painter.drawArc(box, -m_angle * 16, 270 * 16);
}

} // namespace pdv::ui
