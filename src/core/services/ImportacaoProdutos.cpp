#include "core/services/ImportacaoProdutos.h"

#include "core/services/ImportacaoEmEtapas.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <set>

namespace pdv {

namespace {

std::optional<qint64> valorNumerico(const QString &sku)
{
    if (sku.isEmpty())
        return std::nullopt;
    for (const QChar c : sku) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = sku.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

PreviaImportacao separarImportacao(ResultadoCsvProdutos lidos, const QSet<QString> &skusExistentes)
{
    PreviaImportacao previa;
    previa.erros = std::move(lidos.erros);
    previa.totalDados = lidos.totalDados;
    for (ProdutoInput &p : lidos.produtos) {
        if (!p.sku.isEmpty() && skusExistentes.contains(p.sku))
            previa.aAtualizar.push_back(std::move(p));
        else
            previa.novos.push_back(std::move(p));
    }
    return previa;
}

PreviaImportacao prepararImportacao(const QString &texto, const ProdutoRepository &produtos)
{
    ResultadoCsvProdutos lidos = parseProdutosCsv(texto);
    if (lidos.cabecalhoInvalido)
        throw RuleError(*lidos.cabecalhoInvalido);
    if (lidos.produtos.empty() && lidos.erros.empty())
        throw RuleError(QStringLiteral("Nenhuma linha de produto encontrada no arquivo."));
    return separarImportacao(std::move(lidos), produtos.getExistingSkus());
}

void atribuirSkusAutomaticos(std::vector<ProdutoInput> &novos, qint64 proximo)
{
    std::set<qint64> usados;
    for (const ProdutoInput &p : novos) {
        if (const auto n = valorNumerico(p.sku))
            usados.insert(*n);
    }
    for (ProdutoInput &p : novos) {
        if (!p.sku.isEmpty())
            continue;
        while (usados.contains(proximo))
            ++proximo;
        p.sku = QString::number(proximo);
        usados.insert(proximo);
        ++proximo;
    }
}

ResultadoImportacao importarProdutos(PreviaImportacao previa, const ProdutoRepository &produtos,
                                     const CategoriaRepository &categorias)
{
    // The same import as the dialog's, without its progress.
    return importarProdutosEmEtapas(std::move(previa), produtos, categorias, {});
}

} // namespace pdv
