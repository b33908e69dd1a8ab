// A product file's bytes: read as text (UTF-8 or Windows-1252) and as rows; every non-blank
// data row becomes a product or a refused row, never both, never neither.
#include "FuzzSupport.h"

#include "core/Failure.h"
#include "core/domain/ProdutoCsv.h"
#include "core/domain/TextoCsv.h"

using namespace pdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString texto;
    try {
        texto = lerTextoCsv(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))).texto;
    } catch (const RuleError &) {
        texto = fuzz::textoDe(data, size);
    }
    const ResultadoCsvProdutos r = parseProdutosCsv(texto);
    if (r.cabecalhoInvalido) {
        PDV_FUZZ_CHECK(r.produtos.empty(), *r.cabecalhoInvalido);
        return 0;
    }
    PDV_FUZZ_CHECK(qint64(r.produtos.size() + r.erros.size()) == r.totalDados, texto);
    for (const ProdutoInput &p : r.produtos)
        PDV_FUZZ_CHECK(!p.nome.isEmpty() && p.preco_venda >= 0 && p.custo >= 0, p.nome);
    for (const ErroLinhaCsv &e : r.erros)
        PDV_FUZZ_CHECK(!e.motivo.isEmpty() && e.linha >= 2, e.frase());
    return 0;
}
