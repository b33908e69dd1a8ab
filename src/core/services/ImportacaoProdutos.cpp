/*
 * Plans a product import and numbers its new rows. The parsed file goes through planejar, which
 * refuses an unusable one, splits the rows by the stored SKUs and lists the categories still to
 * register. The finished plan then goes to importarProdutosEmEtapas, which does the writing and
 * calls NumeracaoSkus back for each stretch of new rows.
 */
#include "core/services/ImportacaoProdutos.h"

#include "core/services/ImportacaoEmEtapas.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/text/TextoComparavel.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <iterator>
#include <set>

namespace pdv {

namespace {

// Gives a number only for a SKU made wholly of the digits 0 to 9, so a sign, a space or a letter
// gives nothing, and so does a value too large for qint64. Leading zeros are lost: "007" gives 7,
// which keeps the automatic numbering off 7 as well.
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
    previa.cabecalho = std::move(lidos.cabecalho);
    // Split in place, each side keeping the file's order: the rows are not copied whole.
    std::vector<ProdutoInput> &linhas = lidos.produtos;
    // New rows move to the front and updates to the back. A row without a SKU is new whatever is
    // stored. With only "A" stored, the SKUs "A", "", "B" become "", "B" and then "A".
    const auto primeiraAtualizacao = std::stable_partition(linhas.begin(), linhas.end(), [&](const ProdutoInput &p) {
        return p.sku.isEmpty() || !skusExistentes.contains(p.sku);
    });
    previa.aAtualizar.reserve(size_t(linhas.end() - primeiraAtualizacao));
    // The updates have to be moved out before the erase, which drops their emptied places and ends
    // the iterator's validity. What remains in the vector is exactly the new rows.
    std::move(primeiraAtualizacao, linhas.end(), std::back_inserter(previa.aAtualizar));
    linhas.erase(primeiraAtualizacao, linhas.end());
    previa.novos = std::move(linhas);
    return previa;
}

QStringList categoriasNovas(const PreviaImportacao &previa, const std::vector<Categoria> &registradas)
{
    // Holds the folded names of the registered categories and, as the loop goes on, of those
    // already listed, so one set answers both questions.
    QSet<QString> vistas;
    for (const Categoria &c : registradas)
        vistas.insert(textoComparavel(c.nome));
    QSet<QString> textos; // each distinct text folded once: a large file names few categories
    QStringList novas;
    for (const auto *lista : {&previa.novos, &previa.aAtualizar}) {
        for (const ProdutoInput &p : *lista) {
            const QString nome = p.categoria.value_or(QString()).trimmed();
            if (nome.isEmpty() || textos.contains(nome))
                continue;
            textos.insert(nome);
            const QString chave = textoComparavel(nome);
            if (vistas.contains(chave))
                continue;
            // Marks the name as taken for the rows that follow: if "Anéis" is not registered and
            // the file also writes "aneis", only "Anéis" is listed.
            vistas.insert(chave);
            novas.append(nome);
        }
    }
    return novas;
}

namespace {

PreviaImportacao planejar(ResultadoCsvProdutos lidos, CodificacaoCsv codificacao, const ProdutoRepository &produtos)
{
    if (lidos.cabecalhoInvalido)
        throw RuleError(*lidos.cabecalhoInvalido);
    // A file whose rows were all refused still gets a plan, so its errors can be reported; only a
    // file with neither rows nor errors stops here.
    if (lidos.produtos.empty() && lidos.erros.empty())
        throw RuleError(QStringLiteral("Nenhuma linha de produto encontrada no arquivo."));
    PreviaImportacao previa = separarImportacao(std::move(lidos), produtos.getExistingSkus());
    previa.codificacao = codificacao;
    // Runs after the split because it walks both lists of the plan.
    previa.categoriasNovas = categoriasNovas(previa, CategoriaRepository().listTodas());
    return previa;
}

} // namespace

PreviaImportacao prepararImportacao(TextoCsv arquivo, const ProdutoRepository &produtos,
                                    const ProgressoLeituraCsv &progresso)
{
    ResultadoCsvProdutos lidos = parseProdutosCsv(arquivo.texto, progresso);
    arquivo.texto = QString();
    return planejar(std::move(lidos), arquivo.codificacao, produtos);
}

PreviaImportacao prepararImportacao(BytesCsv arquivo, const ProdutoRepository &produtos,
                                    const ProgressoLeituraCsv &progresso)
{
    ResultadoCsvProdutos lidos = parseProdutosCsv(arquivo, progresso);
    arquivo.bytes = QByteArray();
    return planejar(std::move(lidos), arquivo.codificacao, produtos);
}

// Collects the numeric SKUs of all the new rows up front. Otherwise an early stretch could hand
// out a number that a later row already carries.
NumeracaoSkus::NumeracaoSkus(const std::vector<ProdutoInput> &novos, qint64 proximo) : m_proximo(proximo)
{
    for (const ProdutoInput &p : novos) {
        if (const auto n = valorNumerico(p.sku))
            m_usados.insert(*n);
    }
}

void NumeracaoSkus::numerar(std::vector<ProdutoInput> &trecho)
{
    for (ProdutoInput &p : trecho) {
        if (!p.sku.isEmpty())
            continue;
        // With m_proximo at 10 and the file using 10 and 12, three rows without a SKU get 11, 13
        // and 14. The counter only moves forward, so later stretches never repeat a number.
        while (m_usados.contains(m_proximo))
            ++m_proximo;
        p.sku = QString::number(m_proximo);
        m_usados.insert(m_proximo);
        ++m_proximo;
    }
}

void atribuirSkusAutomaticos(std::vector<ProdutoInput> &novos, qint64 proximo)
{
    NumeracaoSkus(novos, proximo).numerar(novos);
}

ResultadoImportacao importarProdutos(const PreviaImportacao &previa, const ProdutoRepository &produtos,
                                     const CategoriaRepository &categorias)
{
    // The same import as the dialog's, without its progress, as the shop's IT (pdvctl).
    return importarProdutosEmEtapas(previa, produtos, categorias, {}, Solicitante::ti());
}

PreviaImportacao prepararImportacao(TextoCsv arquivo, const ProgressoLeituraCsv &progresso)
{
    // Moved rather than copied: Qt strings share their data, so a copy left here would keep the
    // text in memory after the callee clears its own.
    return prepararImportacao(std::move(arquivo), ProdutoRepository(), progresso);
}

PreviaImportacao prepararImportacao(BytesCsv arquivo, const ProgressoLeituraCsv &progresso)
{
    return prepararImportacao(std::move(arquivo), ProdutoRepository(), progresso);
}

ResultadoImportacao importarProdutos(const PreviaImportacao &previa)
{
    return importarProdutos(previa, ProdutoRepository(), CategoriaRepository());
}

} // namespace pdv
