/*
 * Shows one message box at a time over a window and reports the answer through a callback instead
 * of blocking. The four show methods wrap the caller's function and pass it to `open`, which keeps
 * it in `m_pending` and sets up the shared labels and buttons for the kind of dialog. Buttons and
 * keys end in `answer`, which closes the layer and runs the callback. `m_pending` is set exactly
 * while an answer is owed.
 */
#include "ui/widgets/DialogHost.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>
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
    // Both the class and the object name given in the constructor must match. Null leaves other
    // widgets to Qt's remaining factories.
    if (className == u"QWidget" && object && object->objectName() == u"dialogBox")
        return new QAccessibleWidget(qobject_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

DialogHost::DialogHost(QWidget *window) : Overlay(window)
{
    // The factory serves the whole process, so the static installs it once, however many hosts are
    // built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&dialogBoxAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("dialogHost"));

    auto *dialogBox = new QWidget(this);
    dialogBox->setObjectName(QStringLiteral("dialogBox"));
    dialogBox->setMinimumWidth(360);
    dialogBox->setMaximumWidth(520);
    setBox(dialogBox);

    m_icon = new QLabel(dialogBox);
    m_icon->setObjectName(QStringLiteral("dialogIcon"));
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(dialogBox);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setWordWrap(true);
    m_message = new QLabel(dialogBox);
    m_message->setObjectName(QStringLiteral("dialogMessage"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText); // line breaks kept, no markup from messages

    m_cancel = new QPushButton(QStringLiteral("Cancelar"), dialogBox);
    m_cancel->setObjectName(QStringLiteral("dialogCancel"));
    m_confirm = new QPushButton(QStringLiteral("Confirmar"), dialogBox);
    m_confirm->setObjectName(QStringLiteral("dialogConfirm"));
    m_confirm->setProperty("variant", QStringLiteral("primary"));
    m_ok = new QPushButton(QStringLiteral("Entendi"), dialogBox);
    m_ok->setObjectName(QStringLiteral("dialogOk"));
    m_ok->setProperty("variant", QStringLiteral("primary"));
    // An auto-default button would take Enter as a click on itself; without that, Enter can reach
    // `keyPressEvent`, even from "Cancelar".
    for (QPushButton *button : {m_cancel, m_confirm, m_ok})
        button->setAutoDefault(false);
    m_ok->installEventFilter(this); // a notice hands typing on

    auto *header = new QHBoxLayout;
    header->addWidget(m_icon);
    header->addWidget(m_title, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(dialogBox);
    layout->addLayout(header);
    layout->addWidget(m_message);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(false); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_ok, &QPushButton::clicked, this, [this] { answer(true); });
}

DialogHost::~DialogHost() = default;

// The labels keep the last dialog's texts after it closes, as `open` alone writes them.
QString DialogHost::title() const
{
    return m_title->text();
}

QString DialogHost::message() const
{
    return m_message->text();
}

// However the alert is closed, `then` runs; it may be empty.
void DialogHost::showAlert(const QString &message, const QString &title, std::function<void()> then)
{
    open(Kind::Alert, title, message, [then = std::move(then)](bool) {
        if (then)
            then();
    });
}

// Differs from an alert in one way: typing dismisses it and the character goes on, as
// `eventFilter` does.
void DialogHost::showNotice(const QString &message, const QString &title, std::function<void()> then)
{
    open(Kind::Notice, title, message, [then = std::move(then)](bool) {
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

// A confirmation with its own button texts: `yes` answers true, `no` false.
void DialogHost::showChoice(const QString &message, const QString &title, const QString &yes, const QString &no,
                            std::function<void(bool)> then)
{
    open(
        Kind::Confirm, title, message,
        [then = std::move(then)](bool value) {
            if (then)
                then(value);
        },
        yes, no);
}

void DialogHost::open(Kind kind, const QString &title, const QString &message, std::function<void(bool)> resolve,
                      const QString &yes, const QString &no)
{
    // One dialog at a time: an earlier one still open is answered as cancelled (or
    // dismissed) so that its caller is never left waiting.
    if (m_pending)
        answer(false);
    // With an automatic answer nothing is shown and the callback runs before this returns. If it
    // is false, a confirmation gets false, while alerts and notices still get true.
    if (m_autoAnswer) {
        resolve(kind == Kind::Confirm ? *m_autoAnswer : true);
        return;
    }

    m_kind = kind;
    m_pending = std::make_unique<std::function<void(bool)>>(std::move(resolve));
    m_title->setText(title);
    m_message->setText(message);
    m_icon->setText(kind == Kind::Confirm ? QStringLiteral("?") : QStringLiteral("i"));
    // Set on each opening, so the texts of an earlier `showChoice` do not stay on the buttons.
    m_confirm->setText(yes);
    m_cancel->setText(no);
    m_cancel->setVisible(kind == Kind::Confirm);
    m_confirm->setVisible(kind == Kind::Confirm);
    m_ok->setVisible(kind != Kind::Confirm);
    box()->setAccessibleName(title);
    box()->setAccessibleDescription(message);
    setAccessibleName(title);
    // Comes after the texts and the visible buttons are set, since the size depends on them.
    box()->adjustSize();
    openLayer(kind == Kind::Confirm ? m_confirm : m_ok);
}

// `value` counts just for a confirmation; the other kinds always resolve to true. A call with
// nothing pending does nothing, so a dialog is answered once.
void DialogHost::answer(bool value)
{
    if (!m_pending)
        return;
    // Close first, then answer: the continuation may open the next dialog.
    const auto resolve = std::move(m_pending);
    // The callback has already been moved out, so `m_pending` is empty: a new dialog opened from
    // it does not find this one still waiting, and the local copy lives until the call ends.
    closeLayer();
    (*resolve)(m_kind == Kind::Confirm ? value : true);
}

// Lets someone keep typing through a notice. Typing "7" closes it, runs its callback and sends the
// "7" to the widget then in focus. Ctrl+7 does not count as typing, nor does Enter, whose text is
// not printable; Space does, so it closes the notice and is passed on.
bool DialogHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ok && event->type() == QEvent::KeyPress && isOpen() && m_kind == Kind::Notice) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (printable) {
            // Copied before answering: the continuation may move the focus, which is the point.
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                            ushort(key->count()));
            answer(true);
            // Read after answering, because closing and the callback can move the focus. `m_ok` is
            // left out: if the callback opened another notice, the same key would dismiss that one
            // too.
            QWidget *target = QApplication::focusWidget();
            if (target && target != m_ok)
                QApplication::sendEvent(target, &again);
            // The original event stops here, so the button does not handle it as well.
            return true;
        }
    }
    return Overlay::eventFilter(watched, event);
}

// Returns the affirmative button that `open` made visible for this kind; the other one is hidden
// and could not take the focus.
QWidget *DialogHost::focusHome() const
{
    return m_kind == Kind::Confirm ? m_confirm : m_ok;
}

void DialogHost::keyPressEvent(QKeyEvent *event)
{
    // Enter answers yes wherever the focus is in the box; Escape (the base) answers no.
    if (isOpen() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Accepted, so the key does not go on to the parent widget.
        event->accept();
        answer(true);
        return;
    }
    Overlay::keyPressEvent(event);
}

} // namespace pdv::ui
