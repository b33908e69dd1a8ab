// The export → import round trip as a property: any product the form accepts, with any
// stock a sale can leave, goes out as the exported file and reads back as itself.
#include "FuzzSupport.h"

#include "core/Failure.h"
#include "core/domain/ProdutoCsv.h"
#include "core/domain/TextoCsv.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/FormularioProduto.h"
#include "core/text/MoneyText.h"

using namespace pdv;

namespace {

// Brackets show an empty text as "[]", so a failure message tells it apart from an absent one.
QString descrever(const std::optional<QString> &t)
{
    return t ? u'[' + *t + u']' : QStringLiteral("(nada)");
}

} // namespace

// Builds up to three products through the form's own reader, exports them, parses the file and
// compares field by field. Products the form refuses are left out, since the property covers
// accepted ones only.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes bytes(data, size);
    std::vector<Produto> catalogo;
    for (int i = 0; i < 3 && !bytes.vazio(); ++i) {
        CamposProduto campos;
        campos.nome = bytes.texto();
        campos.sku = bytes.texto();
        campos.codigo_barras = bytes.texto();
        campos.categoria = bytes.texto();
        campos.descricao = bytes.texto();
        campos.cor = bytes.texto();
        campos.material = bytes.texto();
        // The mask clears the sign and keeps 48 bits, so the amount is never negative: -1 becomes
        // 281474976710655. The cost below keeps 32 bits.
        campos.preco_venda = formatValorInput(bytes.inteiro() & 0xFFFFFFFFFFFF);
        campos.custo = formatValorInput(bytes.inteiro() & 0xFFFFFFFF);
        // A fixed stock for the form; the stock under test is drawn from the bytes further down.
        campos.estoque = QStringLiteral("0");
        campos.ativo = bytes.sim();
        ProdutoInput lido;
        try {
            lido = lerFormularioProduto(campos).produto;
        } catch (const RuleError &) {
            // The attempt still counts towards the three, and the next one goes on from where the
            // cursor stopped.
            continue;
        }
        Produto p;
        p.id = i + 1;
        p.nome = lido.nome;
        // A blank SKU gets one from the loop index, 1000 for the first product, so that every
        // exported row carries a SKU.
        p.sku = lido.sku.isEmpty() ? QString::number(1000 + i) : lido.sku;
        p.codigo_barras = lido.codigo_barras;
        p.categoria = lido.categoria;
        p.preco_venda = lido.preco_venda;
        p.custo = lido.custo;
        // A sale may take the stock anywhere a whole number reaches.
        p.estoque_atual = bytes.inteiro();
        // The lowest 64-bit integer, whose magnitude does not fit in a qint64, is replaced by 0.
        if (p.estoque_atual == std::numeric_limits<qint64>::min())
            p.estoque_atual = 0;
        p.ativo = lido.ativo;
        p.descricao = lido.descricao;
        p.cor = lido.cor;
        p.material = lido.material;
        // One SKU per product in a catalogue.
        bool repetido = false;
        // Generated SKUs can clash too: if the first product typed "1001" and the second left it
        // blank, the second is dropped.
        for (const Produto &outro : catalogo)
            repetido = repetido || outro.sku == p.sku;
        if (!repetido)
            catalogo.push_back(p);
    }
    if (catalogo.empty())
        return 0;

    const TabelaCsv tabela = csvProdutos(catalogo);
    const QString csv = buildCsvText(tabela.cabecalho, tabela.linhas);
    // The file starts with the UTF-8 byte order mark, so reading it back must also keep the mark
    // out of the first header.
    const QByteArray arquivo = QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
    const ResultadoCsvProdutos r = parseProdutosCsv(lerTextoCsv(arquivo).texto);
    PDV_FUZZ_CHECK(!r.cabecalhoInvalido, csv);
    // One refused row is already a failure. Checking this before the count puts the row's own
    // error sentence in the report.
    for (const ErroLinhaCsv &e : r.erros)
        PDV_FUZZ_CHECK(false, e.frase() + u'\n' + csv);
    // The loop below indexes both lists by position, so their sizes must match first; it also
    // means the order of rows has to survive.
    PDV_FUZZ_CHECK(r.produtos.size() == catalogo.size(), csv);
    for (size_t i = 0; i < catalogo.size(); ++i) {
        const Produto &a = catalogo[i];
        const ProdutoInput &b = r.produtos[i];
        PDV_FUZZ_CHECK(b.nome == a.nome, a.nome + QStringLiteral(" → ") + b.nome);
        PDV_FUZZ_CHECK(b.sku == a.sku, a.sku + QStringLiteral(" → ") + b.sku);
        PDV_FUZZ_CHECK(b.codigo_barras == a.codigo_barras,
                       descrever(a.codigo_barras) + QStringLiteral(" → ") + descrever(b.codigo_barras));
        // An absent category and an empty one count as equal here, while the barcode, description,
        // colour and material must also agree on being absent.
        PDV_FUZZ_CHECK(b.categoria.value_or(QString()) == a.categoria.value_or(QString()),
                       descrever(a.categoria) + QStringLiteral(" → ") + descrever(b.categoria));
        PDV_FUZZ_CHECK(b.preco_venda == a.preco_venda && b.custo == a.custo, csv);
        PDV_FUZZ_CHECK(b.estoque_atual == a.estoque_atual, QString::number(a.estoque_atual));
        PDV_FUZZ_CHECK(b.ativo == a.ativo, csv);
        PDV_FUZZ_CHECK(b.descricao == a.descricao,
                       descrever(a.descricao) + QStringLiteral(" → ") + descrever(b.descricao));
        PDV_FUZZ_CHECK(b.cor == a.cor, descrever(a.cor) + QStringLiteral(" → ") + descrever(b.cor));
        PDV_FUZZ_CHECK(b.material == a.material, descrever(a.material) + QStringLiteral(" → ") + descrever(b.material));
    }
    return 0;
}
