/*
 * Shows alerts and confirmations as a box on a dimmed layer over the whole window, without a
 * nested event loop. Both kinds go through open(), which stores the caller's continuation in
 * m_pending and returns; a button, a key or a click outside the box then leads to answer(), which
 * closes the layer and runs the continuation once. Event filters keep the layer fitted to the
 * window and hold keys and focus in the box while it is open. The widgets are built once and
 * reused for each dialog.
 */
#include "ui/frame/DialogHost.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAccessibleWidget>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Assistive technology hears the box as a modal alert dialog, named by its title and
// described by its message.
QAccessibleInterface *dialogBoxAccessible(const QString &className, QObject *object)
{
    // Qt also offers the names of base classes, so "QWidget" alone matches far too much; the
    // object name narrows it to the box.
    if (className == u"QWidget" && object && object->objectName() == u"dialogBox")
        return new QAccessibleWidget(qobject_cast<QWidget *>(object), QAccessible::AlertMessage);
    // Null lets Qt go on to its other accessibility factories.
    return nullptr;
}

} // namespace

DialogHost::DialogHost(QWidget *window) : QWidget(window)
{
    // The factory is process-wide, so the static installs it once however many hosts are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&dialogBoxAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("dialogHost"));
    // Without a background of its own, the layer lets the screen show through the translucent fill
    // of paintEvent().
    setAttribute(Qt::WA_NoSystemBackground);
    hide();

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("dialogBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setMinimumWidth(360);
    m_box->setMaximumWidth(520);

    m_icon = new QLabel(m_box);
    m_icon->setObjectName(QStringLiteral("dialogIcon"));
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(m_box);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setWordWrap(true);
    m_message = new QLabel(m_box);
    m_message->setObjectName(QStringLiteral("dialogMessage"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText); // line breaks kept, no markup from messages

    m_cancel = new QPushButton(QStringLiteral("Cancelar"), m_box);
    m_cancel->setObjectName(QStringLiteral("dialogCancel"));
    m_confirm = new QPushButton(QStringLiteral("Confirmar"), m_box);
    m_confirm->setObjectName(QStringLiteral("dialogConfirm"));
    m_confirm->setProperty("variant", QStringLiteral("primary"));
    m_ok = new QPushButton(QStringLiteral("Entendi"), m_box);
    m_ok->setObjectName(QStringLiteral("dialogOk"));
    m_ok->setProperty("variant", QStringLiteral("primary"));
    // Enter is handled in eventFilter(), so no button should claim it as a dialog's automatic
    // default.
    for (QPushButton *button : {m_cancel, m_confirm, m_ok})
        button->setAutoDefault(false);

    auto *header = new QHBoxLayout;
    header->addWidget(m_icon);
    header->addWidget(m_title, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(m_box);
    layout->addLayout(header);
    layout->addWidget(m_message);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(false); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_ok, &QPushButton::clicked, this, [this] { answer(true); });

    // The window's filter follows its resizes; the application's filter sees keys and focus
    // changes whichever widget receives them.
    window->installEventFilter(this);
    qApp->installEventFilter(this);
}

DialogHost::~DialogHost()
{
    qApp->removeEventFilter(this);
}

QString DialogHost::title() const
{
    return m_title->text();
}

QString DialogHost::message() const
{
    return m_message->text();
}

void DialogHost::showAlert(const QString &message, const QString &title, std::function<void()> then)
{
    open(Kind::Alert, title, message, [then = std::move(then)](bool) {
        if (then)
            then();
    });
}

void DialogHost::showConfirm(const QString &message, const QString &title, std::function<void(bool)> then)
{
    open(Kind::Confirm, title, message, [then = std::move(then)](bool value) {
        if (then)
            then(value);
    });
}

void DialogHost::open(Kind kind, const QString &title, const QString &message, std::function<void(bool)> resolve)
{
    // One dialog at a time: an earlier one still open is answered as cancelled (or
    // dismissed) so that its caller is never left waiting.
    if (m_pending)
        answer(false);
    if (m_autoAnswer) {
        // With a preset answer the continuation runs before open() returns, nothing is shown and
        // neither signal is emitted. An alert has only one outcome, so it ignores the preset
        // value.
        resolve(kind == Kind::Confirm ? *m_autoAnswer : true);
        return;
    }

    m_kind = kind;
    m_pending = std::make_unique<std::function<void(bool)>>(std::move(resolve));
    m_title->setText(title);
    m_message->setText(message);
    m_icon->setText(kind == Kind::Confirm ? QStringLiteral("?") : QStringLiteral("i"));
    m_cancel->setVisible(kind == Kind::Confirm);
    m_confirm->setVisible(kind == Kind::Confirm);
    m_ok->setVisible(kind == Kind::Alert);
    m_box->setAccessibleName(title);
    m_box->setAccessibleDescription(message);
    setAccessibleName(title);

    // Fitted only after the texts and button visibility are set, since the box's size depends on
    // them.
    fitToWindow();
    show();
    // Siblings added to the window since the last dialog would otherwise cover the layer.
    raise();
    (kind == Kind::Confirm ? m_confirm : m_ok)->setFocus();
    emit opened();
}

void DialogHost::answer(bool value)
{
    // A repeated answer finds nothing pending and does nothing, so a continuation cannot run
    // twice.
    if (!m_pending)
        return;
    // Close first, then answer: the continuation may open the next dialog.
    const auto resolve = std::move(m_pending);
    hide();
    emit closed();
    (*resolve)(m_kind == Kind::Confirm ? value : true);
}

void DialogHost::fitToWindow()
{
    setGeometry(parentWidget()->rect());
    m_box->adjustSize();
    const QSize size = m_box->sizeHint().expandedTo(m_box->minimumSizeHint());
    // Centres the box: 400 by 200 in a window of 1000 by 700 lands at (300, 250).
    m_box->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

bool DialogHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isOpen()) {
        fitToWindow();
        return false;
    }
    if (isOpen() && event->type() == QEvent::FocusIn) {
        // Focus stays in the box: Tab must not reach the screen behind the dimmed layer.
        auto *focused = qobject_cast<QWidget *>(watched);
        if (focused && focused->window() == window() && !m_box->isAncestorOf(focused))
            (m_kind == Kind::Confirm ? m_confirm : m_ok)->setFocus();
        return false;
    }
    if (!isOpen() || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    // Keys anywhere in this window: Enter answers yes, Escape answers no; both are eaten.
    auto *widget = qobject_cast<QWidget *>(watched);
    // The application filter also sees other windows' keys, which must pass through untouched.
    if (!widget || widget->window() != window())
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape)
        return false;
    // Qt asks with ShortcutOverride before firing a shortcut. Accepting it makes the key arrive as
    // a plain KeyPress, which gives the answer below; otherwise a screen's Escape or Enter
    // shortcut could fire behind the dialog.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Enter confirms even when Cancelar has the focus. For an alert, answer() turns Escape into
    // true as well.
    answer(enter);
    return true;
}

void DialogHost::mousePressEvent(QMouseEvent *event)
{
    // A click outside the box cancels a confirmation, but an alert stays until it is acknowledged.
    if (!m_box->geometry().contains(event->position().toPoint()) && m_kind == Kind::Confirm)
        answer(false);
    // Accepted in either case, so the press does not travel on to the parent window.
    event->accept();
}

void DialogHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

} // namespace pdv::ui
