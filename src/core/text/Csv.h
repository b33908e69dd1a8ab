#pragma once

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace pdv {

// One cell of an export: text already formatted by the caller, or nothing (empty cell).
using CsvCell = std::optional<QString>;
using CsvRow = std::vector<CsvCell>;

// Text that a spreadsheet would run as a formula (starting with "=", "+", "-", "@", tab or
// CR) behind a leading apostrophe; numbers as the exports write them and the ="…" form of
// formatCsvText stay as they are.
// A text that is one or more apostrophes before such a sign ("'=x") gets one more, so
// taking one off (textoDaCelulaCsv) always gives the text back.
QString neutralizarFormula(const QString &texto);

// "=", "+", "-", "@", tab or CR: what a spreadsheet formula starts with.
bool sinalDeFormula(QChar c);
// The text is one or more apostrophes followed by one of those signs.
bool apostrofosAntesDeSinal(const QString &texto);

// The cell as written: empty for nothing; neutralised against formulas; wrapped in double
// quotes, with its own double quotes doubled, when it holds a double quote, ";", CR or LF.
QString escapeCsvCell(const CsvCell &valor);

// 123456 → "1234,56"; -1200 → "-12,00": two decimals, decimal comma, no grouping.
QString formatCsvMoney(Cents valor);

// Text a spreadsheet must keep as text (barcodes with leading zeros): ="0789";
// empty for nothing or empty text.
QString formatCsvText(const CsvCell &valor);

// Header and rows, cells joined by ";", lines by CR LF, no line end after the last.
QString buildCsvText(const QStringList &header, const std::vector<CsvRow> &rows);

// "<base>-<today's date key>.csv".
QString csvFileName(const QString &baseName);

} // namespace pdv
