#pragma once

#include "core/Money.h"

#include <QtWidgets/QLineEdit>

#include <optional>

namespace pdv::ui {

// A text field for an amount in reais ("12", "12,50", ",5"). The text is kept as typed;
// value() reads it with the shared money rule and answers nothing when it does not read.
class MoneyField : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyField(QWidget *parent = nullptr);

    std::optional<Cents> value() const;
    // The amount, or zero when the text does not read (discount and payment fields).
    Cents valueOrZero() const { return value().value_or(0); }
    void setValue(Cents cents);

signals:
    void valueChanged(std::optional<Cents> value);
};

} // namespace pdv::ui
