#pragma once

#include <QtWidgets/QAbstractButton>

namespace pdv::ui {

// An on/off switch with a label beside it; checkable, toggled by click or Space.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace pdv::ui
