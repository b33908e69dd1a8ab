/*
 * Paints a rounded track, a knob and the label from the widget's height and palette, while
 * QAbstractButton keeps the checked state and handles the input.
 */
#include "ui/widgets/Switch.h"

#include <QtGui/QPainter>

namespace pdv::ui {

Switch::Switch(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
}

QSize Switch::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int h = metrics.height() + 6;
    // Must leave room for what paintEvent() draws: with h at 20 the text gets 48 pixels before it,
    // and painting starts it at 45.
    return {2 * h + 8 + metrics.horizontalAdvance(text()), h};
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = height() - 2;
    const QRectF track(1, 1, 2 * h, h);
    const QColor on = palette().color(QPalette::Highlight);
    const QColor off = palette().color(QPalette::Mid);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? (isChecked() ? on : off) : off.lighter(120));
    painter.drawRoundedRect(track, h / 2.0, h / 2.0);
    const qreal knob = h - 4;
    // At a height of 20 the knob is 14 wide and sits at x 21 when checked, 3 when not.
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(track.right() + 8, 0, width() - track.right() - 8, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace pdv::ui
