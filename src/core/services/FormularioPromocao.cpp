/*
 * Reads the promotion form, previews its effect on a product's price and stores the promotion.
 * lerFormularioPromocao refuses bad input with a RuleError, while terms that are allowed but
 * doubtful come back as a question in confirmacao, for the caller to ask before salvarPromocao.
 * calcularPreviaPromocao applies the same limits without throwing, and also serves the reader's
 * comparison with the cost. salvarPromocao reads the stored product and promotion inside its
 * transaction to decide which permissions are needed.
 */
#include "core/services/FormularioPromocao.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/domain/ContaExata.h"
#include "core/domain/PrecoPromocao.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/PromocaoRepository.h"
#include "core/services/FormularioProduto.h"
#include "core/services/PromocaoService.h"
#include "core/text/MoneyText.h"

#include <tuple>

namespace pdv {

namespace {

// Money typed into the form: something above zero, or nothing.
std::optional<Cents> valorPositivo(const QString &texto)
{
    const auto v = parseMoeda(texto);
    // Zero and negative amounts end like unreadable text, so callers have a single case to test.
    return v && *v > 0 ? v : std::nullopt;
}

// Builds on the product form's reader, so signs, decimals and grouping are refused here too.
std::optional<qint64> inteiroAoMenos(const QString &texto, qint64 minimo)
{
    const auto n = lerQuantidadeInteira(texto);
    return n && *n >= minimo ? n : std::nullopt;
}

std::optional<qint64> percentualValido(const QString &texto)
{
    const auto n = lerQuantidadeInteira(texto);
    return n && *n >= 1 && *n <= 100 ? n : std::nullopt;
}

} // namespace

CamposPromocao camposDaPromocao(const std::optional<Promocao> &promocao)
{
    CamposPromocao c;
    // Without a promotion the form opens with the defaults of CamposPromocao.
    if (!promocao)
        return c;
    const Promocao &p = *promocao;
    c.tipo = p.tipo;
    c.ativo = p.ativo;
    // valor_cents means a fixed price, a pack price or a discount on the second unit, depending on
    // the type, so it goes into the field of its own type alone.
    if (p.tipo == TipoPromocao::precoFixo && p.valor_cents)
        c.precoFixo = formatValorInput(*p.valor_cents);
    if (p.tipo == TipoPromocao::precoQtd && p.valor_cents)
        c.precoPacote = formatValorInput(*p.valor_cents);
    if (p.leve_qtd)
        c.leve = QString::number(*p.leve_qtd);
    if (p.pague_qtd)
        c.pague = QString::number(*p.pague_qtd);
    if (p.tipo == TipoPromocao::segundaUnidade) {
        // The percentage decides the mode: when it is present, valor_cents is not shown.
        c.segundaPercentual = p.desconto_pct.has_value();
        if (p.desconto_pct)
            c.percentual = QString::number(*p.desconto_pct);
        else if (p.valor_cents)
            c.valorSegunda = formatValorInput(*p.valor_cents);
    }
    return c;
}

// Fills a temporary promotion from the form and prices it at a sample quantity: 1 for a fixed
// price, the "Leve" number for the two pack types, 2 for the second unit. Incomplete or invalid
// input gives nothing, so it can run on a half-typed form.
std::optional<PreviaPromocao> calcularPreviaPromocao(const Produto &produto, const CamposPromocao &campos)
{
    Promocao teste;
    teste.produto_id = produto.id;
    teste.tipo = campos.tipo;
    // The form's own flag is not used, so a promotion to be saved as inactive gets the same
    // preview.
    teste.ativo = true;
    qint64 q = 0;
    if (campos.tipo == TipoPromocao::precoFixo) {
        teste.valor_cents = valorPositivo(campos.precoFixo);
        if (!teste.valor_cents)
            return std::nullopt;
        q = 1;
    } else if (campos.tipo == TipoPromocao::levePague) {
        const auto n = inteiroAoMenos(campos.leve, 2);
        const auto m = inteiroAoMenos(campos.pague, 1);
        // The first two tests guard the dereferences. Paying for as many as are taken, such as 3
        // for 3, would leave no unit free.
        if (!n || !m || *m >= *n)
            return std::nullopt;
        teste.leve_qtd = n;
        teste.pague_qtd = m;
        q = *n;
    } else if (campos.tipo == TipoPromocao::precoQtd) {
        teste.valor_cents = valorPositivo(campos.precoPacote);
        teste.leve_qtd = inteiroAoMenos(campos.leve, 2);
        if (!teste.valor_cents || !teste.leve_qtd)
            return std::nullopt;
        q = *teste.leve_qtd;
    } else if (campos.tipo == TipoPromocao::segundaUnidade) {
        if (campos.segundaPercentual)
            teste.desconto_pct = percentualValido(campos.percentual);
        else
            teste.valor_cents = valorPositivo(campos.valorSegunda);
        if (!teste.desconto_pct && !teste.valor_cents)
            return std::nullopt;
        q = 2;
    } else {
        return std::nullopt;
    }
    PreviaPromocao previa;
    previa.quantidade = q;
    // Saturates so that a very large typed quantity cannot overflow the product. With a price of
    // 1000 cents and 3 units the gross is 3000, and a discount of 1000 leaves a total of 2000.
    previa.bruto = multiplicaSaturado(produto.preco_venda, q);
    previa.desconto = calcularDescontoPromocao(produto, q, &teste);
    previa.total = previa.bruto - previa.desconto;
    return previa;
}

// Stops at the first problem, in the order of the checks. Fields belonging to other types are not
// read, so text left in them does no harm.
PromocaoDoFormulario lerFormularioPromocao(const Produto &produto, const CamposPromocao &campos)
{
    if (produto.id <= 0)
        throw RuleError(QStringLiteral("Produto inválido."));
    PromocaoDoFormulario lido;
    PromocaoInput &r = lido.promocao;
    r.produto_id = produto.id;
    r.tipo = campos.tipo;
    r.ativo = campos.ativo;
    const Cents p = produto.preco_venda;

    if (campos.tipo == TipoPromocao::precoFixo) {
        const auto v = valorPositivo(campos.precoFixo);
        if (!v)
            throw RuleError(QStringLiteral("Informe o preço promocional (maior que zero)."));
        // Equality asks as well: at a current price of 1000 cents, 1000 brings the question and
        // 999 does not.
        if (*v >= p)
            lido.confirmacao = QStringLiteral("O preço promocional (%1) é maior ou igual ao preço atual (%2), "
                                              "então não vai gerar desconto. Salvar mesmo assim?")
                                   .arg(formatMoeda(*v), formatMoeda(p));
        r.valor_cents = v;
    } else if (campos.tipo == TipoPromocao::levePague) {
        const auto n = inteiroAoMenos(campos.leve, 2);
        if (!n)
            throw RuleError(QStringLiteral("O \"Leve\" deve ser um número inteiro de pelo menos 2."));
        const auto m = inteiroAoMenos(campos.pague, 1);
        if (!m || *m >= *n)
            throw RuleError(QStringLiteral("O \"Pague\" deve ser inteiro, no mínimo 1 e menor que o \"Leve\"."));
        r.leve_qtd = n;
        r.pague_qtd = m;
    } else if (campos.tipo == TipoPromocao::precoQtd) {
        const auto n = inteiroAoMenos(campos.leve, 2);
        if (!n)
            throw RuleError(QStringLiteral("A quantidade do pacote deve ser um inteiro de pelo menos 2."));
        const auto pacote = valorPositivo(campos.precoPacote);
        if (!pacote)
            throw RuleError(QStringLiteral("Informe o preço do pacote (maior que zero)."));
        // The pack is compared with the full price of the same units: 3 at 1000 cents make 3000,
        // so a pack at 3000 asks and one at 2999 does not.
        const Cents cheio = multiplicaSaturado(*n, p);
        if (*pacote >= cheio)
            lido.confirmacao = QStringLiteral("O preço do pacote (%1) não fica abaixo de %2× o preço atual (%3), "
                                              "então não vai gerar desconto. Salvar mesmo assim?")
                                   .arg(formatMoeda(*pacote), QString::number(*n), formatMoeda(cheio));
        r.valor_cents = pacote;
        r.leve_qtd = n;
    } else if (campos.tipo == TipoPromocao::segundaUnidade) {
        if (campos.segundaPercentual) {
            const auto pct = percentualValido(campos.percentual);
            if (!pct)
                throw RuleError(QStringLiteral("O percentual da 2ª unidade deve ser um inteiro entre 1 e 100."));
            r.desconto_pct = pct;
        } else {
            const auto v = valorPositivo(campos.valorSegunda);
            if (!v)
                throw RuleError(QStringLiteral("Informe o valor de desconto da 2ª unidade (maior que zero)."));
            // Just the amount needs this question, because a percentage cannot go above 100.
            if (*v >= p)
                lido.confirmacao = QStringLiteral("O desconto da 2ª unidade (%1) é maior ou igual ao preço atual "
                                                  "(%2); a 2ª unidade sairá de graça. Salvar assim?")
                                       .arg(formatMoeda(*v), formatMoeda(p));
            r.valor_cents = v;
        }
    } else {
        throw RuleError(QStringLiteral("Tipo de promoção inválido."));
    }
    // Selling below cost is most often a slip of the keyboard, as on the product form.
    const std::optional<PreviaPromocao> previa = calcularPreviaPromocao(produto, campos);
    // An earlier question is kept, so the person gets at most one. The cost is taken for the same
    // quantity as the preview: 3 units costing 600 cents each make 1800, so a total of 1500 asks.
    if (!lido.confirmacao && previa && previa->total < multiplicaSaturado(produto.custo, previa->quantidade)) {
        if (previa->quantidade == 1)
            lido.confirmacao = QStringLiteral("O preço promocional (%1) é menor que o custo (%2). Salvar mesmo assim?")
                                   .arg(formatMoeda(previa->total), formatMoeda(produto.custo));
        else
            lido.confirmacao = QStringLiteral("Com a promoção, %1 unidades saem por %2, menos que o custo delas (%3). "
                                              "Salvar mesmo assim?")
                                   .arg(QString::number(previa->quantidade), formatMoeda(previa->total),
                                        formatMoeda(multiplicaSaturado(produto.custo, previa->quantidade)));
    }
    return lido;
}

QString perguntaSubstituirPromocao(const QString &nomeProduto)
{
    return QStringLiteral("Já existe uma promoção ativa para \"%1\". Ativar esta vai desligar a anterior. Continuar?")
        .arg(nomeProduto);
}

PedidoAto pedidoPromocao(std::optional<qint64> id, const Produto &produto, const PromocaoInput &promocao)
{
    // Carries just the terms needed for the description; the id, product and active flag keep
    // their defaults.
    Promocao termos;
    termos.tipo = promocao.tipo;
    termos.valor_cents = promocao.valor_cents;
    termos.leve_qtd = promocao.leve_qtd;
    termos.pague_qtd = promocao.pague_qtd;
    termos.desconto_pct = promocao.desconto_pct;
    // Falls back to the raw type when the terms have no description, so the request is not left
    // without one.
    const QString como = descreverPromocao(termos, produto.preco_venda).value_or(promocao.tipo);
    const QString ato = id ? QStringLiteral("Alterar a promoção #%1 de “%2”").arg(*id).arg(produto.nome)
                           : QStringLiteral("Criar a promoção de “%1”").arg(produto.nome);
    // Both texts go in with one arg call, so a "%2" in a product name is not taken for a marker.
    // Types without a money amount send none.
    return {Ato::precoOuEstoque, QStringLiteral("%1: %2").arg(ato, como), promocao.valor_cents};
}

void salvarPromocao(std::optional<qint64> id, const PromocaoInput &promocao, const Solicitante &quem)
{
    const PromocaoRepository repo;
    emTransacao(getDb(), [&] {
        // Read here for the current price, which goes into the description of the permission
        // request.
        const std::optional<Produto> produto = ProdutoRepository().getById(promocao.produto_id);
        if (!produto)
            throw RuleError(QStringLiteral("Produto não encontrado."));
        // A new promotion needs the permission even when it is created inactive.
        if (!id) {
            exigirPermissao(quem, pedidoPromocao(id, *produto, promocao));
            repo.create(promocao);
            return;
        }
        // An edit of a promotion deleted meanwhile would change nothing and look stored.
        const std::optional<Promocao> antes = repo.getById(*id);
        if (!antes)
            throw RuleError(QStringLiteral("Promoção não encontrada."));
        // Generic because it compares a Promocao with a PromocaoInput, and both must give the
        // fields in the same order. ativo is left out since switching off has its own check below.
        const auto termos = [](const auto &p) {
            return std::tie(p.produto_id, p.tipo, p.valor_cents, p.leve_qtd, p.pague_qtd, p.desconto_pct);
        };
        if (termos(*antes) != termos(promocao))
            exigirPermissao(quem, pedidoPromocao(id, *produto, promocao));
        // Independent of the check above: an edit that changes the terms and switches the
        // promotion off asks for both permissions.
        if (antes->ativo && !promocao.ativo)
            exigirPermissao(quem, PromocaoService::pedidoDesativacao(*id));
        repo.update(*id, promocao);
    });
}

} // namespace pdv
