#pragma once

#include <QtWidgets/QWidget>

namespace pdv::ui {

// Shown in the content area for an unknown route (404) or a screen that failed to load:
// the numeric status as a heading and the error's message below it.
class ErrorPage : public QWidget {
    Q_OBJECT
public:
    ErrorPage(int status, const QString &message, QWidget *parent = nullptr);
};

} // namespace pdv::ui
