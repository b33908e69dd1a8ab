#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

// "R$ 1.234,56" with a no-break space; negatives as "-R$ 12,34"; nothing as "R$ 0,00".
QString formatMoeda(std::optional<Cents> valor);

// Editable text of an amount: "1234,56", "-5,00", "0,00". CSV cells use the same form
// (formatCsvMoney).
QString formatValorInput(Cents valor);

// Money on printed documents: "R$ 1.234,56" with a plain space (the printer's code page
// has no no-break space), a negative amount written "R$ -1.234,56".
QString formatReais(Cents valor);

// Reads typed money ("12", "12,5", "12.50", ",5", "12,") into centavos, halves rounded up.
// Grouped thousands, signs, letters and amounts beyond the range of Cents are rejected.
std::optional<Cents> parseMoeda(const QString &texto);

// Money as people write it in a spreadsheet cell or the product form: "R$ 1.234,56",
// "1299,00", "49.90". The first "R$" (any letter case) and all white space go; when both
// "." and "," are left, the dots group thousands; the rest is read by parseMoeda, so a
// lone dot is the decimal point ("1.234" is 1,23) and an empty text reads as nothing.
std::optional<Cents> lerReais(const QString &texto);

// Reads an unsigned decimal text ("12", "12.5", ".5", "12.") as hundredths, rounded half up.
// Shared by money and percentage readers; nothing for anything else or on overflow.
std::optional<qint64> parseDecimalHundredths(QStringView texto);

} // namespace pdv
