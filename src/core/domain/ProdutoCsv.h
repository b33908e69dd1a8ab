#pragma once

#include "core/domain/Produto.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace pdv {

// A data row the import leaves out, with its line in the file (the header is line 1).
struct ErroLinhaCsv {
    qint64 linha = 0;
    QString motivo;

    bool operator==(const ErroLinhaCsv &) const = default;
};

struct ResultadoCsvProdutos {
    std::vector<ProdutoInput> produtos;
    std::vector<ErroLinhaCsv> erros;
    qint64 totalDados = 0;                    // non-blank data rows
    std::optional<QString> cabecalhoInvalido; // the file cannot be used at all
};

// Reads a product file: ";" or "," delimited (whichever splits the first line into more
// pieces; ";" on a tie), double-quoted cells, header names matched loosely (case,
// accents and spacing ignored, aliases such as "preco" or "qtd"). Rows with problems
// become errors and are left out; the others become products. Pure.
ResultadoCsvProdutos parseProdutosCsv(const QString &texto);

// The text of a chosen file: UTF-8, with or without a byte-order mark. Throws RuleError
// with a sentence for the user when the bytes are not text or not UTF-8 (a spreadsheet
// saved as "CSV" in the Windows code page, for instance), so nothing is imported with
// broken accents.
QString lerTextoCsv(const QByteArray &bytes);

// The field readers, shared with tests: reais text to centavos ("R$ 1.234,56"), stock
// (3,7 → 3; empty → 0) and barcode (="0012345" → 0012345, empty → null).
std::optional<Cents> lerPrecoCsv(const QString &texto);
std::optional<qint64> lerEstoqueCsv(const QString &texto);

// The barcode as text, nothing for an empty cell, or the reason it is refused.
struct CodigoBarrasCsv {
    std::optional<QString> valor;
    std::optional<QString> erro;
};
CodigoBarrasCsv lerCodigoBarrasCsv(const QString &texto);

bool lerAtivoCsv(const QString &texto);

} // namespace pdv
