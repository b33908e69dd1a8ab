#pragma once

#include "core/domain/Categoria.h"
#include "core/domain/ProdutoCsv.h"
#include "core/domain/TextoCsv.h"

#include <QtCore/QSet>

#include <set>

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
    QStringList cabecalho; // the file's header, to save the refused rows under it
    CodificacaoCsv codificacao = CodificacaoCsv::Utf8;
    // The categories the import will register, as the file first writes each one: the
    // names no registered category (active or not) has in any letter case or accents.
    QStringList categoriasNovas;
};

// The categories of the rows to import that `registradas` lacks (categoriaDeMesmoNome's
// sense of one name), each once, in first-seen order.
QStringList categoriasNovas(const PreviaImportacao &previa, const std::vector<Categoria> &registradas);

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
// The text is let go as soon as its rows are read, so a large file is not held twice.
// `progresso` follows the reading of the rows (see parseProdutosCsv).
PreviaImportacao prepararImportacao(TextoCsv arquivo, const ProdutoRepository &produtos,
                                    const ProgressoLeituraCsv &progresso = {});
// The same from a file's checked bytes (lerArquivoCsvProdutos), read into rows a stretch
// at a time and let go after: a file at the size limit is never held whole as text.
PreviaImportacao prepararImportacao(BytesCsv arquivo, const ProdutoRepository &produtos,
                                    const ProgressoLeituraCsv &progresso = {});
// Against the stored catalogue.
PreviaImportacao prepararImportacao(TextoCsv arquivo, const ProgressoLeituraCsv &progresso = {});
PreviaImportacao prepararImportacao(BytesCsv arquivo, const ProgressoLeituraCsv &progresso = {});

// Gives every new row without a SKU the next free number: from `proximo` upwards,
// skipping the all-digit SKUs of the file itself.
void atribuirSkusAutomaticos(std::vector<ProdutoInput> &novos, qint64 proximo);

// The same numbering, one stretch of the new rows at a time, so they never need to be
// copied whole: made once over all the new rows, then asked for each stretch in order.
class NumeracaoSkus {
public:
    NumeracaoSkus(const std::vector<ProdutoInput> &novos, qint64 proximo);
    // Numbers the rows without a SKU of the next stretch (a copy of the rows that follow
    // the ones already numbered).
    void numerar(std::vector<ProdutoInput> &trecho);

private:
    std::set<qint64> m_usados;
    qint64 m_proximo;
};

// Registers the rows' categories (a name the catalogue already has, in any letter case or
// accents, is reused with its registered spelling), inserts the new rows (numbered from
// the catalogue's next numeric SKU) and updates the others, all in one transaction: a
// failure midway stores nothing and passes on. Run as the shop's IT (pdvctl); the screens
// import through importarProdutosEmEtapas, a gated act.
ResultadoImportacao importarProdutos(const PreviaImportacao &previa, const ProdutoRepository &produtos,
                                     const CategoriaRepository &categorias);
// Into the stored catalogue.
ResultadoImportacao importarProdutos(const PreviaImportacao &previa);

} // namespace pdv
