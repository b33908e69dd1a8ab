#include "core/services/ImportacaoEmEtapas.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/text/TextoComparavel.h"

#include <QtCore/QHash>

#include <algorithm>

namespace pdv {

namespace {

// Ten insert statements a step: small enough to move the bar often on a large file.
constexpr size_t kPasso = size_t(ProdutoRepository::kLoteCreateMany) * 10;

// Each step works on a copy of its own rows only; the plan is never copied whole.
template <typename Fazer>
void emPassos(const std::vector<ProdutoInput> &linhas, qint64 &feitos, qint64 total,
              const ProgressoImportacao &progresso, Fazer fazer)
{
    for (size_t inicio = 0; inicio < linhas.size(); inicio += kPasso) {
        const size_t fim = std::min(linhas.size(), inicio + kPasso);
        std::vector<ProdutoInput> passo(linhas.begin() + qsizetype(inicio), linhas.begin() + qsizetype(fim));
        fazer(passo);
        feitos += qint64(fim - inicio);
        if (progresso)
            progresso(feitos, total);
    }
}

// Registers the categories the rows name, in first-seen order, and answers the registered
// spelling of each name as the file writes it: "brincos" in the file becomes the "Brincos"
// already registered, and rows writing one name two ways (by textoComparavel) share the
// first spelling. A category that cannot be registered does not undo the products: they
// keep its text.
QHash<QString, QString> registrarCategorias(const PreviaImportacao &previa, const CategoriaRepository &categorias)
{
    QHash<QString, QString> porChave;
    QHash<QString, QString> porNome; // each distinct text once, so a large file folds few names
    for (const auto *lista : {&previa.novos, &previa.aAtualizar}) {
        for (const ProdutoInput &p : *lista) {
            const QString nome = p.categoria.value_or(QString()).trimmed();
            if (nome.isEmpty() || porNome.contains(nome))
                continue;
            const QString chave = textoComparavel(nome);
            auto grafia = porChave.constFind(chave);
            if (grafia == porChave.constEnd()) {
                QString registrada = nome;
                try {
                    registrada = categorias.create(nome).nome;
                } catch (const Failure &) {
                    // kept as the file writes it
                }
                grafia = porChave.insert(chave, registrada);
            }
            porNome.insert(nome, *grafia);
        }
    }
    return porNome;
}

void usarGrafias(std::vector<ProdutoInput> &passo, const QHash<QString, QString> &grafias)
{
    for (ProdutoInput &p : passo) {
        if (p.categoria)
            p.categoria = grafias.value(p.categoria->trimmed(), *p.categoria);
    }
}

} // namespace

ResultadoImportacao importarProdutosEmEtapas(const PreviaImportacao &previa, const ProdutoRepository &produtos,
                                             const CategoriaRepository &categorias,
                                             const ProgressoImportacao &progresso, const Solicitante &quem)
{
    // One transaction, all or nothing: an import killed part-way and run again never
    // duplicates the products without a SKU. Each row is one statement, so a refused row
    // (a barcode already in use) undoes only itself and the counters stay exact.
    return emTransacao(getDb(), [&] {
        exigirPermissao(quem, pedidoImportacao(previa));
        ResultadoImportacao resultado;
        resultado.erros = qint64(previa.erros.size());
        const qint64 total = qint64(previa.novos.size() + previa.aAtualizar.size());
        qint64 feitos = 0;
        if (progresso)
            progresso(0, total);

        // Categories first, so every product carries the name as the catalogue spells it.
        const QHash<QString, QString> grafias = registrarCategorias(previa, categorias);
        NumeracaoSkus numeracao(previa.novos, produtos.getProximoSkuNumerico());
        emPassos(previa.novos, feitos, total, progresso, [&](std::vector<ProdutoInput> &passo) {
            numeracao.numerar(passo);
            usarGrafias(passo, grafias);
            const ResultadoCreateMany r = produtos.createMany(passo);
            resultado.inseridos += r.inseridos;
            resultado.ignorados += r.ignorados;
        });
        emPassos(previa.aAtualizar, feitos, total, progresso, [&](std::vector<ProdutoInput> &passo) {
            usarGrafias(passo, grafias);
            const ResultadoUpdateMany r = produtos.updateManyBySku(passo);
            resultado.atualizados += r.atualizados;
            resultado.falhas += r.falhas;
        });

        return resultado;
    });
}

ResultadoImportacao importarProdutosEmEtapas(const PreviaImportacao &previa, const ProgressoImportacao &progresso,
                                             const Solicitante &quem)
{
    return importarProdutosEmEtapas(previa, ProdutoRepository(), CategoriaRepository(), progresso, quem);
}

PedidoAto pedidoImportacao(const PreviaImportacao &previa)
{
    return {Ato::importarProdutos,
            QStringLiteral("Importar produtos: %1 novos, %2 atualizados")
                .arg(previa.novos.size())
                .arg(previa.aAtualizar.size()),
            {}};
}

} // namespace pdv
