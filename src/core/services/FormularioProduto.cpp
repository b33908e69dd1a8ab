/*
 * Turns the text of the product form into a record and back, and stores it as a new product or as
 * an edit. lerFormularioProduto validates and converts; its result goes to a save function, which
 * asks for the permissions, fills in an automatic SKU and writes, in one transaction. Database
 * refusals arrive as BareError and leave through recusar as a RuleError worded for the form.
 */
#include "core/services/FormularioProduto.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/ProdutoService.h"
#include "core/text/MoneyText.h"

#include <limits>

namespace pdv {

namespace {

// A field holding just spaces counts as empty, so a stray space does not become a barcode.
std::optional<QString> textoOuNada(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// A database refusal shown as the form's sentence: its own text, or the form's fallback.
[[noreturn]] void recusar(const BareError &e, const QString &conflito, const QString &fallback)
{
    // Tested first, so a clash gets the form's own sentence and not the database text.
    if (ehConflitoDeUnicidade(e.message()))
        throw RuleError(conflito);
    throw RuleError(e.message().isEmpty() ? fallback : e.message());
}

} // namespace

std::optional<qint64> lerQuantidadeInteira(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    constexpr qint64 limite = std::numeric_limits<qint64>::max();
    qint64 valor = 0;
    for (const QChar c : t) {
        // Compares with the ASCII digits because QChar::isDigit also accepts other scripts, whose
        // codes would give a wrong value in the subtraction below.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digito = c.unicode() - u'0';
        // Tested before multiplying, since signed overflow is undefined. At 922337203685477580 a
        // further 7 still fits and gives the maximum, while an 8 is refused.
        if (valor > (limite - digito) / 10)
            return std::nullopt;
        valor = valor * 10 + digito;
    }
    return valor;
}

ProdutoDoFormulario lerFormularioProduto(const CamposProduto &campos)
{
    ProdutoDoFormulario lido;
    ProdutoInput &p = lido.produto;
    p.nome = campos.nome.trimmed();
    if (p.nome.isEmpty())
        throw RuleError(QStringLiteral("Preencha o nome do produto."));
    p.sku = campos.sku.trimmed().toUpper();
    // Decided after trimming, so a SKU of spaces is automatic too. It stays empty until the save,
    // where the number is drawn inside the transaction.
    lido.skuAutomatico = p.sku.isEmpty();

    // Prices as the import reads them: "R$ 1.299,00" typed here is what a spreadsheet holds.
    const auto preco = lerReais(campos.preco_venda);
    if (!preco)
        throw RuleError(QStringLiteral("Preço de venda inválido."));
    const auto custo = lerReais(campos.custo);
    if (!custo)
        throw RuleError(QStringLiteral("Custo inválido."));
    const auto estoque = lerQuantidadeInteira(campos.estoque);
    if (!estoque)
        throw RuleError(QStringLiteral("Estoque deve ser um número inteiro ≥ 0."));

    p.preco_venda = *preco;
    p.custo = *custo;
    p.estoque_atual = *estoque;
    p.codigo_barras = textoOuNada(campos.codigo_barras);
    // An empty category stays an empty string, unlike the optional texts around it.
    p.categoria = campos.categoria.trimmed();
    p.ativo = campos.ativo;
    p.descricao = textoOuNada(campos.descricao);
    p.cor = textoOuNada(campos.cor);
    p.material = textoOuNada(campos.material);
    return lido;
}

std::optional<QString> avisoDePreco(const ProdutoInput &produto)
{
    // Goes first because a price of 0 is usually below the cost as well, and the person should see
    // the plainer sentence. A price equal to the cost gives no warning.
    if (produto.preco_venda == 0)
        return QStringLiteral("O preço de venda é R$ 0,00.");
    if (produto.preco_venda < produto.custo)
        return QStringLiteral("O preço de venda (%1) é menor que o custo (%2).")
            .arg(formatMoeda(produto.preco_venda), formatMoeda(produto.custo));
    return std::nullopt;
}

CamposProduto camposDoProduto(const Produto &produto)
{
    CamposProduto c;
    c.nome = produto.nome;
    c.sku = produto.sku;
    c.codigo_barras = produto.codigo_barras.value_or(QString());
    c.categoria = produto.categoria.value_or(QString());
    c.estoque = QString::number(produto.estoque_atual);
    // Prices return through lerReais when the form is saved, so this text must stay in a format it
    // can read.
    c.preco_venda = formatValorInput(produto.preco_venda);
    c.custo = formatValorInput(produto.custo);
    c.descricao = produto.descricao.value_or(QString());
    c.cor = produto.cor.value_or(QString());
    c.material = produto.material.value_or(QString());
    c.ativo = produto.ativo;
    return c;
}

bool ehConflitoDeUnicidade(const QString &erro)
{
    // Goes by the wording of the message, such as "UNIQUE constraint failed". The retry and the
    // clash sentences depend on that word reaching this point.
    return erro.contains(QStringLiteral("unique"), Qt::CaseInsensitive);
}

qint64 salvarNovoProduto(ProdutoDoFormulario lido, const ProdutoRepository &produtos, const Solicitante &quem)
{
    const QString conflito = QStringLiteral("SKU ou código de barras já cadastrado.");
    const QString fallback = QStringLiteral("Não foi possível salvar o produto.");
    return emTransacao(getDb(), [&]() -> qint64 {
        // Can come before the SKU is drawn because the request names the product, price and stock,
        // not the SKU.
        exigirPermissao(quem, pedidoCadastroProduto(lido.produto));
        if (lido.skuAutomatico)
            lido.produto.sku = QString::number(produtos.getProximoSkuNumerico());
        try {
            return produtos.create(lido.produto);
        } catch (const BareError &e) {
            // A typed SKU is the person's choice and is not replaced. recusar does not return, so
            // going past this block means an automatic SKU met a clash.
            if (!lido.skuAutomatico || !ehConflitoDeUnicidade(e.message()))
                recusar(e, conflito, fallback);
        }
        // Another product took the number between the look-up and the insert: once more.
        lido.produto.sku = QString::number(produtos.getProximoSkuNumerico());
        try {
            // If the clash came from the barcode, a new number does not cure it: this insert fails
            // as well and the person gets the conflict sentence.
            return produtos.create(lido.produto);
        } catch (const BareError &e) {
            recusar(e, conflito, fallback);
        }
    });
}

PedidoAto pedidoCadastroProduto(const ProdutoInput &produto)
{
    return {Ato::precoOuEstoque,
            QStringLiteral("Cadastrar “%1”: preço %2; estoque %3")
                .arg(produto.nome, formatMoeda(produto.preco_venda))
                .arg(produto.estoque_atual),
            produto.preco_venda};
}

CamposAlterados camposEdicaoProduto(const ProdutoInput &p)
{
    // The keys are column names and have to match the table. Optional texts pass through as they
    // are, so nothing overwrites an earlier value.
    return {
        {QStringLiteral("nome"), p.nome},
        {QStringLiteral("sku"), p.sku},
        {QStringLiteral("codigo_barras"), p.codigo_barras},
        {QStringLiteral("categoria"), p.categoria},
        {QStringLiteral("preco_venda"), p.preco_venda},
        {QStringLiteral("custo"), p.custo},
        {QStringLiteral("estoque_atual"), p.estoque_atual},
        {QStringLiteral("ativo"), p.ativo ? 1 : 0},
        {QStringLiteral("descricao"), p.descricao},
        {QStringLiteral("cor"), p.cor},
        {QStringLiteral("material"), p.material},
    };
}

PedidoAto pedidoPrecoOuEstoque(const Produto &antes, const ProdutoInput &depois)
{
    QStringList mudancas;
    if (antes.preco_venda != depois.preco_venda)
        mudancas
            << QStringLiteral("preço %1 → %2").arg(formatMoeda(antes.preco_venda), formatMoeda(depois.preco_venda));
    if (antes.estoque_atual != depois.estoque_atual)
        mudancas << QStringLiteral("estoque %1 → %2").arg(antes.estoque_atual).arg(depois.estoque_atual);
    // Uses the stored name, so a rename in the same save still shows the product as it was known.
    // The list of changes would be empty if neither price nor stock differed; the caller checks
    // that first.
    return {Ato::precoOuEstoque,
            QStringLiteral("Alterar “%1”: %2").arg(antes.nome, mudancas.join(QStringLiteral("; "))),
            depois.preco_venda};
}

void salvarEdicaoProduto(qint64 id, ProdutoDoFormulario lido, const ProdutoRepository &produtos,
                         const Solicitante &quem)
{
    const QString conflito = QStringLiteral("SKU ou código de barras já cadastrado em outro produto.");
    // Stands outside the transaction, so a BareError from the reads as well as from the update
    // gets the form's wording.
    try {
        emTransacao(getDb(), [&] {
            // Saving over a product that is no longer there would change nothing and look stored.
            const std::optional<Produto> antes = produtos.getById(id);
            if (!antes)
                throw RuleError(QStringLiteral("Produto não encontrado."));
            // Compares with the row as it is now, not as the form was opened: if sales took the
            // stock from 5 to 3 meanwhile, saving 5 counts as a change.
            if (antes->preco_venda != lido.produto.preco_venda || antes->estoque_atual != lido.produto.estoque_atual)
                exigirPermissao(quem, pedidoPrecoOuEstoque(*antes, lido.produto));
            // Applies to switching off; making an inactive product active asks for nothing here.
            if (antes->ativo && !lido.produto.ativo)
                exigirPermissao(quem, ProdutoService::pedidoInativacao(antes->nome));
            if (lido.skuAutomatico)
                lido.produto.sku = QString::number(produtos.getProximoSkuNumerico());
            produtos.update(id, camposEdicaoProduto(lido.produto));
        });
    } catch (const BareError &e) {
        recusar(e, conflito, QStringLiteral("Não foi possível salvar."));
    }
}

qint64 salvarNovoProduto(ProdutoDoFormulario lido, const Solicitante &quem)
{
    // Passes a repository of its own; the longer overload lets the caller supply one.
    return salvarNovoProduto(std::move(lido), ProdutoRepository(), quem);
}

void salvarEdicaoProduto(qint64 id, ProdutoDoFormulario lido, const Solicitante &quem)
{
    salvarEdicaoProduto(id, std::move(lido), ProdutoRepository(), quem);
}

} // namespace pdv
