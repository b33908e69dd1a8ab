#pragma once

#include "core/domain/ProdutoCsv.h"

#include <QtCore/QSet>

namespace pdv {

class CategoriaRepository;
class ProdutoRepository;

// What an import would do: rows to insert, rows whose SKU is already registered (their
// data is replaced, their stock kept), and the rows left out.
struct PreviaImportacao {
    std::vector<ProdutoInput> novos;
    std::vector<ProdutoInput> aAtualizar;
    std::vector<ErroLinhaCsv> erros;
    qint64 totalDados = 0;
};

struct ResultadoImportacao {
    qint64 inseridos = 0;
    qint64 atualizados = 0;
    qint64 ignorados = 0; // refused by a uniqueness conflict (a barcode in use)
    qint64 falhas = 0;
    qint64 erros = 0; // rows of the file left out

    bool operator==(const ResultadoImportacao &) const = default;
};

// Rows with a registered SKU (`skusExistentes` in upper case) update; all others are new.
PreviaImportacao separarImportacao(ResultadoCsvProdutos lidos, const QSet<QString> &skusExistentes);

// Reads the file text and plans the import against the stored SKUs. Throws RuleError
// with the sentence for the user when the file cannot be used or holds no product rows.
PreviaImportacao prepararImportacao(const QString &texto, const ProdutoRepository &produtos);

// Gives every new row without a SKU the next free number: from `proximo` upwards,
// skipping the all-digit SKUs of the file itself.
void atribuirSkusAutomaticos(std::vector<ProdutoInput> &novos, qint64 proximo);

// Inserts the new rows (numbered from the catalogue's next numeric SKU), updates the
// others, then registers their categories. Not one transaction: a failure midway keeps
// what was stored and passes on.
ResultadoImportacao importarProdutos(PreviaImportacao previa, const ProdutoRepository &produtos,
                                     const CategoriaRepository &categorias);

} // namespace pdv
