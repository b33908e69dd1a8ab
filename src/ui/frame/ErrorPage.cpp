/*
 * Stacks two labels at the top of an empty page and fills them once, from the constructor's
 * arguments.
 */
#include "ui/frame/ErrorPage.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

ErrorPage::ErrorPage(int status, const QString &message, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("errorPage"));
    auto *heading = new QLabel(QString::number(status), this);
    heading->setObjectName(QStringLiteral("errorStatus"));
    heading->setProperty("role", QStringLiteral("display"));
    auto *text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("errorMessage"));
    text->setWordWrap(true);
    // Router passes requested paths and exception texts here, so a character such as < must show
    // as itself and not start markup.
    text->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addStretch(1);
}

} // namespace pdv::ui
