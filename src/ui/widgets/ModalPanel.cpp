#include "ui/widgets/ModalPanel.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

ModalPanel::ModalPanel(const QString &title, QWidget *window) : QWidget(window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("modalBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setAccessibleName(title);

    auto *heading = new QLabel(title, m_box);
    heading->setProperty("role", QStringLiteral("cardTitle"));
    auto *close = new QPushButton(QStringLiteral("Fechar"), m_box);
    close->setObjectName(QStringLiteral("modalClose"));
    close->setProperty("variant", QStringLiteral("ghost"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *header = new QHBoxLayout;
    header->addWidget(heading, 1);
    header->addWidget(close);
    auto *layout = new QVBoxLayout(m_box);
    layout->addLayout(header);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    window->installEventFilter(this);
    m_box->installEventFilter(this);
    qApp->installEventFilter(this);
}

void ModalPanel::setAccessibleLabel(const QString &label)
{
    m_box->setAccessibleName(label);
}

void ModalPanel::open()
{
    fit();
    show();
    raise();
    setFocus();
}

void ModalPanel::fit()
{
    setGeometry(parentWidget()->rect());
    const QSize hint = m_box->sizeHint().boundedTo(size() - QSize(40, 40));
    m_box->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

bool ModalPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fit();
    // Content that grows or shrinks while open (a preview that follows its settings).
    if (watched == m_box && event->type() == QEvent::LayoutRequest && isVisible())
        fit();
    // Focus stays in the panel: Tab must not reach the screen behind the dimmed layer.
    if (event->type() == QEvent::FocusIn && isVisible()) {
        auto *focused = qobject_cast<QWidget *>(watched);
        if (focused && focused != this && focused->window() == window() && !isAncestorOf(focused))
            setFocus();
    }
    return false;
}

void ModalPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_closableFromOutside) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalPanel::mousePressEvent(QMouseEvent *event)
{
    if (m_closableFromOutside && !m_box->geometry().contains(event->position().toPoint()))
        close();
    event->accept();
}

void ModalPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

void ModalPanel::closeEvent(QCloseEvent *event)
{
    emit closed();
    QWidget::closeEvent(event);
}

} // namespace pdv::ui
