#include "ui/widgets/Overlay.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <vector>

namespace pdv::ui {

OverlayStack *OverlayStack::of(QWidget *window)
{
    auto *stack = window->findChild<OverlayStack *>(QString(), Qt::FindDirectChildrenOnly);
    return stack ? stack : new OverlayStack(window);
}

void OverlayStack::push(Overlay *overlay)
{
    // Below the first open alert, unless it is one itself; the widgets follow the order.
    auto at = m_open.end();
    if (!overlay->isAlert())
        at = std::find_if(m_open.begin(), m_open.end(), [](const QPointer<Overlay> &o) { return o && o->isAlert(); });
    at = m_open.insert(at, overlay);
    for (auto it = at; it != m_open.end(); ++it) {
        if (*it)
            (*it)->raise();
    }
    // A layer deleted while open (its window closing) leaves the stack too.
    connect(overlay, &QObject::destroyed, this, [this](QObject *gone) { remove(gone); });
    emit changed();
}

void OverlayStack::remove(const QObject *overlay)
{
    disconnect(overlay, &QObject::destroyed, this, nullptr);
    std::erase_if(m_open, [overlay](const QPointer<Overlay> &o) { return o.isNull() || o.data() == overlay; });
    emit changed();
}

void OverlayStack::dismissAll()
{
    // Bounded: an answer may open one more question, which goes the same way.
    for (int vez = 0; vez < 64; ++vez) {
        const QPointer<Overlay> o = top();
        if (!o)
            return;
        o->cancel();
        if (o && o->isOpen()) {
            o->closeLayer();
            if (o->testAttribute(Qt::WA_DeleteOnClose))
                o->deleteLater();
        }
    }
}

bool OverlayStack::empty() const
{
    return top() == nullptr;
}

Overlay *OverlayStack::below(const Overlay *overlay) const
{
    Overlay *last = nullptr;
    for (const QPointer<Overlay> &o : m_open) {
        if (o == overlay)
            return last;
        if (o)
            last = o;
    }
    return nullptr;
}

Overlay *OverlayStack::top() const
{
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

Overlay::Overlay(QWidget *window) : QWidget(window)
{
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepFocusInside(now); });
}

Overlay::~Overlay() = default;

void Overlay::setBox(QWidget *box)
{
    m_box = box;
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->installEventFilter(this);
}

void Overlay::openLayer(QWidget *focus)
{
    QWidget *current = QApplication::focusWidget();
    if (!m_open && current && !isAncestorOf(current))
        m_focusBefore = current;
    if (!m_open) {
        m_open = true;
        OverlayStack::of(window())->push(this);
    }
    fit();
    show();
    if (isTopmost()) {
        raise();
        (focus ? focus : focusHome())->setFocus(Qt::PopupFocusReason);
    } else if (focus) {
        // Under an alert: the field takes the cursor once the alert is answered.
        m_focusInside = focus;
    }
    emit opened();
}

void Overlay::closeLayer()
{
    if (!m_open)
        return;
    m_open = false;
    hide();
    OverlayStack *stack = OverlayStack::of(window());
    stack->remove(this);
    // Back to the layer below, or to where the person was typing before this one opened.
    if (Overlay *below = stack->top())
        below->focusHome()->setFocus(Qt::PopupFocusReason);
    else if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    m_focusBefore = nullptr;
    emit closed();
}

QWidget *Overlay::focusHome() const
{
    if (m_focusInside && m_focusInside->isVisible() && m_focusInside->isEnabled())
        return m_focusInside;
    return const_cast<Overlay *>(this);
}

bool Overlay::isTopmost() const
{
    return m_open && OverlayStack::of(window())->top() == this;
}

void Overlay::keepFocusInside(QWidget *now)
{
    if (!isTopmost() || !now || now->window() != window())
        return;
    if (now == this || isAncestorOf(now)) {
        m_focusInside = now;
        return;
    }
    // Tab, a click or a screen behind must not take the focus from under the dimmed layer.
    // A screen that put its cursor somewhere meanwhile (a sale screen opening under a
    // message) gets it there when the layer closes.
    if (OverlayStack *stack = OverlayStack::of(window()); stack->top() == this && !stack->below(this))
        m_focusBefore = now;
    focusHome()->setFocus(Qt::PopupFocusReason);
}

void Overlay::fit()
{
    setGeometry(parentWidget()->rect());
    if (!m_box)
        return;
    const QSize size = m_box->sizeHint().expandedTo(m_box->minimumSizeHint()).boundedTo(this->size() - QSize(40, 40));
    m_box->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

bool Overlay::event(QEvent *event)
{
    // Enter and Escape inside the layer are its own: no shortcut of the window behind fires.
    if (event->type() == QEvent::ShortcutOverride && m_open) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool Overlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_open)
        fit();
    // Content that grows or shrinks while open (a preview that follows its settings).
    if (watched == m_box && event->type() == QEvent::LayoutRequest && m_open)
        fit();
    return false;
}

void Overlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_open) {
        event->accept();
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Overlay::mousePressEvent(QMouseEvent *event)
{
    if (m_box && !m_box->geometry().contains(event->position().toPoint()) && clickOutsideCancels())
        cancel();
    event->accept();
}

void Overlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

} // namespace pdv::ui
