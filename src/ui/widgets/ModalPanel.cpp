/*
 * Builds the titled box and routes the close button and cancel() through QWidget::close(), so
 * closeEvent() is the one place where a subclass can refuse.
 */
#include "ui/widgets/ModalPanel.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

ModalPanel::ModalPanel(const QString &title, QWidget *window) : Overlay(window)
{
    // The panel is deleted once a close is accepted, so code that may outlive it needs a QPointer,
    // as FormPanel::send() uses.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("modalBox"));
    box->setAccessibleName(title);
    setBox(box);

    auto *heading = new QLabel(title, box);
    heading->setProperty("role", QStringLiteral("cardTitle"));
    auto *close = new QPushButton(QStringLiteral("Fechar"), box);
    close->setObjectName(QStringLiteral("modalClose"));
    close->setProperty("variant", QStringLiteral("ghost"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *header = new QHBoxLayout;
    header->addWidget(heading, 1);
    header->addWidget(close);
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(header);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
}

void ModalPanel::setAccessibleLabel(const QString &label)
{
    box()->setAccessibleName(label);
}

void ModalPanel::open(QWidget *focus)
{
    openLayer(focus);
}

void ModalPanel::closeEvent(QCloseEvent *event)
{
    // Leaves the stack and hands the focus back while the panel still exists; closeLayer() does
    // nothing if the layer is already closed.
    closeLayer();
    QWidget::closeEvent(event);
}

} // namespace pdv::ui
