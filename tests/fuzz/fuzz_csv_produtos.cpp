// A product file's bytes: read as text (UTF-8 or Windows-1252) and as rows; every non-blank
// data row becomes a product or a refused row, never both, never neither. Read a stretch at
// a time, as the import reads a chosen file, the bytes give the same rows as their whole
// text, wherever the stretches end.
#include "FuzzSupport.h"

#include "core/Failure.h"
#include "core/domain/ProdutoCsv.h"
#include "core/domain/TextoCsv.h"

#include <tuple>

using namespace pdv;

namespace {

bool mesmoProduto(const ProdutoInput &a, const ProdutoInput &b)
{
    return std::tie(a.nome, a.sku, a.codigo_barras, a.categoria, a.preco_venda, a.custo, a.estoque_atual, a.ativo,
                    a.descricao, a.cor, a.material) == std::tie(b.nome, b.sku, b.codigo_barras, b.categoria,
                                                                b.preco_venda, b.custo, b.estoque_atual, b.ativo,
                                                                b.descricao, b.cor, b.material);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString texto;
    bool ehTexto = true;
    try {
        texto = lerTextoCsv(bytes).texto;
    } catch (const RuleError &) {
        texto = fuzz::textoDe(data, size);
        ehTexto = false;
    }
    const ResultadoCsvProdutos r = parseProdutosCsv(texto);
    if (ehTexto) {
        const qsizetype trecho = 4 + qsizetype(size % 29);
        const ResultadoCsvProdutos emTrechos = parseProdutosCsv(verificarBytesCsv(bytes), {}, trecho);
        PDV_FUZZ_CHECK(emTrechos.cabecalhoInvalido == r.cabecalhoInvalido, emTrechos.cabecalhoInvalido.value_or(QString()));
        PDV_FUZZ_CHECK(emTrechos.cabecalho == r.cabecalho, emTrechos.cabecalho.join(u'|'));
        PDV_FUZZ_CHECK(emTrechos.totalDados == r.totalDados, texto);
        PDV_FUZZ_CHECK(emTrechos.erros == r.erros, texto);
        PDV_FUZZ_CHECK(emTrechos.produtos.size() == r.produtos.size(), texto);
        for (size_t i = 0; i < r.produtos.size(); ++i)
            PDV_FUZZ_CHECK(mesmoProduto(emTrechos.produtos[i], r.produtos[i]), r.produtos[i].nome);
    } else {
        bool recusado = false;
        try {
            verificarBytesCsv(bytes);
        } catch (const RuleError &) {
            recusado = true;
        }
        PDV_FUZZ_CHECK(recusado, texto);
    }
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
