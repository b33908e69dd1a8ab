#include "core/services/ImportacaoProdutos.h"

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
    // One transaction, all or nothing: an import killed part-way and run again never
    // duplicates the products without a SKU. Each row is one statement, so a refused row
    // (a barcode already in use) undoes only itself and the counters stay exact.
    return emTransacao(getDb(), [&] {
        ResultadoImportacao resultado;
        resultado.erros = qint64(previa.erros.size());

        atribuirSkusAutomaticos(previa.novos, produtos.getProximoSkuNumerico());

        const ResultadoCreateMany criados = produtos.createMany(previa.novos);
        resultado.inseridos = criados.inseridos;
        resultado.ignorados = criados.ignorados;
        const ResultadoUpdateMany atualizados = produtos.updateManyBySku(previa.aAtualizar);
        resultado.atualizados = atualizados.atualizados;
        resultado.falhas = atualizados.falhas;

        QStringList nomes;
        for (const auto *lista : {&previa.novos, &previa.aAtualizar}) {
            for (const ProdutoInput &p : *lista) {
                const QString nome = p.categoria.value_or(QString()).trimmed();
                if (!nome.isEmpty() && !nomes.contains(nome))
                    nomes.append(nome);
            }
        }
        for (const QString &nome : nomes) {
            try {
                categorias.create(nome);
            } catch (const Failure &) {
                // A category that cannot be registered does not undo the products.
            }
        }
        return resultado;
    });
}

} // namespace pdv
