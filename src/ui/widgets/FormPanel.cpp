/*
 * Shared behaviour of the confirm-and-save forms: the confirm button and Enter both lead to
 * submit(), and send() holds the busy flag until the answer arrives. While that flag is set,
 * neither a second submit nor a close goes through.
 */
#include "ui/widgets/FormPanel.h"

#include "ui/widgets/BusyButton.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

FormPanel::FormPanel(const QString &title, const QString &confirmLabel, const QString &busyLabel, QWidget *window)
    : ModalPanel(title, window)
{
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("formErro"));
    m_error->setProperty("role", QStringLiteral("error"));
    m_error->setWordWrap(true);
    m_error->hide();
    m_confirm = new BusyButton(confirmLabel, busyLabel, this);
    m_confirm->setObjectName(QStringLiteral("formConfirmar"));
    m_confirm->setProperty("variant", QStringLiteral("primary"));
    m_confirm->setAutoDefault(false);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            submit();
    });
}

void FormPanel::addFooter()
{
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("formCancelar"));
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelar);
    buttons->addWidget(m_confirm);
    body()->addWidget(m_error);
    body()->addLayout(buttons);
}

void FormPanel::showError(const QString &message)
{
    // Empty text hides the label, which is how send() clears the last error before a new attempt.
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

void FormPanel::setBusy(bool busy)
{
    m_busy = busy;
    m_confirm->setBusy(busy);
}

void FormPanel::keyPressEvent(QKeyEvent *event)
{
    // Enter in any field confirms, as the button does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // The key is accepted even while busy, so a second Enter neither saves twice nor travels
        // on to the base class.
        if (!m_busy)
            submit();
        return;
    }
    ModalPanel::keyPressEvent(event);
}

void FormPanel::closeEvent(QCloseEvent *event)
{
    // A save under way is not abandoned half-way: the form waits for its answer.
    if (m_busy) {
        // Ignoring the event skips ModalPanel::closeEvent(), so the layer stays open. send() must
        // therefore clear the busy flag before it calls close(); OverlayStack::dismissAll() gets
        // past this by calling closeLayer() directly.
        event->ignore();
        return;
    }
    ModalPanel::closeEvent(event);
}

} // namespace pdv::ui
