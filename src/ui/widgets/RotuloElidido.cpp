/*
 * Keeps the whole text in m_completo and hands QLabel a copy cut to the width, so a change of
 * text, width or font ends in elidir(), which cuts that copy again from the whole.
 */
#include "ui/widgets/RotuloElidido.h"

#include <QtCore/QEvent>

namespace pdv::ui {

RotuloElidido::RotuloElidido(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred); // up to the whole text, down to a few letters
}

void RotuloElidido::setTextoCompleto(const QString &texto)
{
    if (texto == m_completo && !text().isEmpty())
        return;
    m_completo = texto;
    setToolTip(texto);
    setAccessibleName(texto);
    updateGeometry();
    elidir();
}

QSize RotuloElidido::sizeHint() const
{
    // Measured from m_completo: measured from the cut text, the label would ask for its shrunken
    // width and not grow back.
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_completo) + 2 * margin() + 2, QLabel::sizeHint().height()};
}

QSize RotuloElidido::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(QStringLiteral("Wwww…")), QLabel::minimumSizeHint().height()};
}

void RotuloElidido::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elidir();
}

void RotuloElidido::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elidir();
}

void RotuloElidido::elidir()
{
    const QString cabe = QFontMetrics(font()).elidedText(m_completo, Qt::ElideRight, contentsRect().width());
    // Setting an equal text again would only ask for another layout pass.
    if (cabe != text())
        QLabel::setText(cabe);
}

} // namespace pdv::ui
