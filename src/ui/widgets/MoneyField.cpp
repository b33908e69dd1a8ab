/*
 * Turns edits into amounts by parsing the text anew on each change.
 */
#include "ui/widgets/MoneyField.h"

#include "core/text/MoneyText.h"

namespace pdv::ui {

MoneyField::MoneyField(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("0,00"));
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // setValue() gets here too when it changes the text; unreadable text emits an empty optional.
    connect(this, &QLineEdit::textChanged, this, [this] { emit valueChanged(value()); });
}

std::optional<Cents> MoneyField::value() const
{
    return parseMoeda(text());
}

void MoneyField::setValue(Cents cents)
{
    setText(formatValorInput(cents));
}

} // namespace pdv::ui
