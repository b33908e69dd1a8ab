#pragma once

#include "core/domain/Produto.h"
#include "core/domain/TextoCsv.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace pdv {

// A data row the import leaves out: its line in the file (the header is line 1), the
// product's name when the row has one, what is wrong, and its cells as read, so the
// refused rows can be saved apart, fixed and imported again.
struct ErroLinhaCsv {
    qint64 linha = 0;
    QString nome;
    QString motivo; // each problem naming its column and value, joined by ", "
    QStringList celulas;

    // The sentence shown for the row: Linha 6 (Anel Prata): custo "12,9O" inválido.
    QString frase() const;

    bool operator==(const ErroLinhaCsv &) const = default;
};

struct ResultadoCsvProdutos {
    std::vector<ProdutoInput> produtos;
    std::vector<ErroLinhaCsv> erros;
    qint64 totalDados = 0;                    // non-blank data rows
    std::optional<QString> cabecalhoInvalido; // the file cannot be used at all
    QStringList cabecalho;                    // the header row as read
};

// Bounds that keep a runaway file's reading small: a shop's catalogue is far below this
// many rows, and no product file has this many columns. A file with more data rows is
// refused whole; cells past the last column are dropped when empty (spreadsheets write
// runs of trailing ";"), and a row with text out there is refused.
inline constexpr qint64 MAXIMO_LINHAS_CSV_PRODUTOS = 250'000;
inline constexpr qsizetype MAXIMO_COLUNAS_CSV_PRODUTOS = 1'000;

// How far the reading of a file is: characters (of a text) or bytes (of a file's bytes)
// taken in, out of how many. Called on the reading thread, at the start and then each
// time a stretch of the text is taken in (a 40 MB file: about 160 times).
using ProgressoLeituraCsv = std::function<void(qint64 lidos, qint64 total)>;

// Reads a product file: ";" or "," delimited (whichever splits the first line into more
// pieces; ";" on a tie), double-quoted cells, header names matched loosely (case,
// accents and spacing ignored, aliases such as "preco" or "qtd"). Rows with problems
// become errors and are left out; the others become products. Pure but for `progresso`.
ResultadoCsvProdutos parseProdutosCsv(const QString &texto, const ProgressoLeituraCsv &progresso = {});
// The same rows from a file's checked bytes, decoded a stretch of `tamanhoTrecho` bytes
// at a time: the file is never held whole as text.
ResultadoCsvProdutos parseProdutosCsv(const BytesCsv &arquivo, const ProgressoLeituraCsv &progresso = {},
                                      qsizetype tamanhoTrecho = 256 * 1024);

// The field readers, shared with tests (prices are read by lerReais): stock (3,7 → 3;
// empty → 0) and barcode (="0012345" → 0012345, empty → null).
std::optional<qint64> lerEstoqueCsv(const QString &texto);

// The barcode as text, nothing for an empty cell, or the reason it is refused.
struct CodigoBarrasCsv {
    std::optional<QString> valor;
    std::optional<QString> erro;
};
CodigoBarrasCsv lerCodigoBarrasCsv(const QString &texto);

bool lerAtivoCsv(const QString &texto);

// Which column of a product file's header holds the barcode (the first one the import
// reads as such), if any.
std::optional<qsizetype> colunaCodigoBarrasCsv(const QStringList &cabecalho);

// A cell's text as the import reads it: the apostrophe an export puts before a text a
// spreadsheet would run as a formula ("'=SOMA(A1)") taken off, once.
QString textoDaCelulaCsv(const QString &celula);

} // namespace pdv
