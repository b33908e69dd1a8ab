#pragma once

#include <QtCore/QString>

#include <optional>

namespace pdv {

// "3*7891000100011" or "3x7891000100011" typed (or scanned after the quantity) in the
// sale screen's product search: the quantity as typed and the code after the sign.
struct QuantidadeVezesCodigo {
    QString quantidadeTexto;
    QString codigo;

    bool operator==(const QuantidadeVezesCodigo &) const = default;
};

// Whether the search text has that form: one word (blanks allowed only around "*") whose
// part before the first "*" starts with a digit or a sign, the code after it not empty;
// or, without "*", digits (signed or not), "x" or "X", and a barcode of 8 digits or more.
// Any other text, "*" or "x" included, is an ordinary search and answers nothing.
std::optional<QuantidadeVezesCodigo> separarQuantidadeVezesCodigo(const QString &texto);

// The quantity of that form: a whole number from 1 to the most a sale may carry. Throws
// RuleError with the short sentence to show: zero or negative, or not a whole number.
qint64 lerQuantidadeVezesCodigo(const QString &quantidadeTexto);

} // namespace pdv
