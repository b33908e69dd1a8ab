/*
 * Searches and maintains the produtos table, one record at a time or in bulk. A search first
 * narrows the rows through the trigram index where consultaTrigramas can build a query for it, and
 * falls back to a plain LIKE scan otherwise. Both insert paths share kColunasInsert and
 * anexarValores, which must agree in order. The bulk methods report counts, so a caller learns how
 * many records took effect but not which ones.
 */
#include "core/repositories/ProdutoRepository.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/repositories/AtualizacaoParcial.h"
#include "core/repositories/Registros.h"

#include <algorithm>
#include <limits>

namespace pdv {

namespace {

// The order here must match anexarValores and the eleven placeholders in create and createMany. A
// new column also changes the 11 in createMany's reserve and the batch size: 81 records of 11
// values make 891 parameters.
const QString kColunasInsert = QStringLiteral(
    "(nome, sku, codigo_barras, categoria, preco_venda, custo, estoque_atual, ativo, descricao, cor, material)");

void anexarValores(SqlParams &params, const ProdutoInput &p)
{
    // Appends to what is already there, which lets createMany gather the values of a whole batch
    // in one list.
    params.insert(params.end(), {SqlValue(p.nome), SqlValue(p.sku), SqlValue(p.codigo_barras),
                                 SqlValue(p.categoria), SqlValue(p.preco_venda), SqlValue(p.custo),
                                 SqlValue(p.estoque_atual), SqlValue(p.ativo ? 1 : 0),
                                 SqlValue(p.descricao), SqlValue(p.cor), SqlValue(p.material)});
}

bool soDigitos(const QString &texto)
{
    // Only ASCII digits pass, as QChar::isDigit would also accept those of other scripts. The
    // empty check is needed because all_of is true for an empty range.
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The search's candidates come from the trigram index of names, SKUs and barcodes: every
// literal run of three or more characters between the wildcards must occur in the row
// (the index folds case more widely than LIKE does, so it only ever finds more). The LIKE
// itself then decides, so the rows and their order are the plain query's. Nothing to look
// up (runs of one or two characters only) answers nothing here: the caller scans.
std::optional<QString> consultaTrigramas(const QString &filtro)
{
    if (filtro.contains(QChar(u'\0')))
        return std::nullopt; // LIKE stops reading the pattern there; the index would not
    QStringList frases;
    QString trecho;
    // Ends the current run and starts a new one. Length is counted in code points, since a
    // character outside the basic plane takes two QChars but is one character to the index. The
    // quotes make the run a literal string of the MATCH syntax, so a typed OR or hyphen is plain
    // text; quotes inside it are doubled.
    const auto fechar = [&] {
        if (trecho.toUcs4().size() >= 3)
            frases.append(u'"' + trecho.replace(u'"', QStringLiteral("\"\"")) + u'"');
        trecho.clear();
    };
    // For "vaso%azul_g" the runs are vaso, azul and g; the last is too short, so the result is
    // "vaso" AND "azul".
    for (const QChar c : filtro) {
        if (c == u'%' || c == u'_')
            fechar();
        else
            trecho += c;
    }
    // The last run has no wildcard after it to close it.
    fechar();
    if (frases.isEmpty())
        return std::nullopt;
    return frases.join(QStringLiteral(" AND "));
}

} // namespace

std::vector<Produto> ProdutoRepository::getAll(const QString &filtro) const
{
    const DbHandle db = getDb();
    if (filtro.isEmpty())
        return mapearLinhas(db.select(QStringLiteral("SELECT * FROM produtos ORDER BY nome")), &produtoDeLinha);
    const QString padrao = u'%' + filtro + u'%';
    // The parentheses make the active test, and the index condition put in front below, apply to
    // all three comparisons and not just to the nearest one.
    const QString filtroLike =
        QStringLiteral("(nome LIKE ? OR sku LIKE ? OR codigo_barras LIKE ?) AND ativo = 1 ORDER BY nome");
    if (const auto consulta = consultaTrigramas(filtro)) {
        try {
            return mapearLinhas(db.select(QStringLiteral("SELECT * FROM produtos WHERE id IN (SELECT rowid FROM "
                                                         "produtos_busca WHERE produtos_busca MATCH ?) AND ") +
                                              filtroLike,
                                          {*consulta, padrao, padrao, padrao}),
                                &produtoDeLinha);
        } catch (const BareError &) {
            // A file without the index (an SQLite without its module): the scan answers the same.
        }
    }
    return mapearLinhas(
        db.select(QStringLiteral("SELECT * FROM produtos WHERE ") + filtroLike, {padrao, padrao, padrao}),
        &produtoDeLinha);
}

qint64 ProdutoRepository::countEstoqueBaixo(qint64 limite) const
{
    // The limit is inclusive: a product with exactly that stock is counted.
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT COUNT(*) AS total FROM produtos WHERE ativo = 1 AND estoque_atual <= ?"), {limite});
    return linhas.empty() ? 0 : linhas.front().integer(u"total");
}

std::optional<Produto> ProdutoRepository::getById(qint64 id) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM produtos WHERE id = ?"), {id}), &produtoDeLinha);
}

std::optional<Produto> ProdutoRepository::getByCodigoBarras(const QString &codigo) const
{
    return primeiraLinha(
        getDb().select(QStringLiteral("SELECT * FROM produtos WHERE codigo_barras = ? AND ativo = 1 LIMIT 1"), {codigo}),
        &produtoDeLinha);
}

qint64 ProdutoRepository::create(const ProdutoInput &produto) const
{
    const DbHandle db = getDb();
    SqlParams params;
    anexarValores(params, produto);
    return db
        .execute(QStringLiteral("INSERT INTO produtos ") + kColunasInsert +
                     QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 params)
        .lastInsertId;
}

QSet<QString> ProdutoRepository::getExistingSkus() const
{
    QSet<QString> skus;
    for (const SqlRow &linha : getDb().select(QStringLiteral("SELECT sku FROM produtos"))) {
        const QString sku = linha.text(u"sku");
        if (!sku.isEmpty())
            skus.insert(sku.toUpper());
    }
    return skus;
}

qint64 ProdutoRepository::getProximoSkuNumerico() const
{
    // Starting from 1000 sets the floor of the answer. The SKUs "7", "1500" and "A20" give 1501;
    // "7" alone gives 1001.
    qint64 maximo = 1000;
    for (const SqlRow &linha : getDb().select(QStringLiteral("SELECT sku FROM produtos"))) {
        const QString sku = linha.text(u"sku").trimmed();
        // Without this check toLongLong would also accept a signed text such as "+1500".
        if (!soDigitos(sku))
            continue;
        bool ok = false;
        const qint64 numero = sku.toLongLong(&ok, 10);
        // A number too large to have a successor cannot name the next SKU; it is skipped.
        if (ok && numero < std::numeric_limits<qint64>::max())
            maximo = std::max(maximo, numero);
    }
    return maximo + 1;
}

ResultadoCreateMany ProdutoRepository::createMany(const std::vector<ProdutoInput> &produtos) const
{
    ResultadoCreateMany resultado;
    if (produtos.empty())
        return resultado;
    const DbHandle db = getDb();
    const QString grupo = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Each pass sends one statement: 200 records go as 81, 81 and 38. No transaction is opened
    // here, so if a later batch throws, the earlier ones stay unless the caller's own transaction
    // undoes them.
    for (size_t inicio = 0; inicio < produtos.size(); inicio += kLoteCreateMany) {
        const size_t fim = std::min(produtos.size(), inicio + size_t(kLoteCreateMany));
        QStringList grupos;
        SqlParams params;
        params.reserve((fim - inicio) * 11);
        for (size_t i = inicio; i < fim; ++i) {
            grupos.append(grupo);
            anexarValores(params, produtos[i]);
        }
        // OR IGNORE drops only the row that breaks a uniqueness rule and keeps the rest of the
        // batch, so rowsAffected counts just the rows stored.
        const ExecuteResult r = db.execute(QStringLiteral("INSERT OR IGNORE INTO produtos ") + kColunasInsert +
                                               QStringLiteral(" VALUES ") + grupos.join(QStringLiteral(", ")),
                                           params);
        resultado.inseridos += r.rowsAffected;
    }
    // Taken as the difference: 200 given and 195 stored means 5 skipped.
    resultado.ignorados = qint64(produtos.size()) - resultado.inseridos;
    return resultado;
}

ResultadoUpdateMany ProdutoRepository::updateManyBySku(const std::vector<ProdutoInput> &produtos) const
{
    ResultadoUpdateMany resultado;
    if (produtos.empty())
        return resultado;
    const DbHandle db = getDb();
    const QString sql = QStringLiteral(
        "UPDATE produtos SET nome = ?, codigo_barras = ?, categoria = ?, preco_venda = ?, custo = ?, "
        "ativo = ?, descricao = ?, cor = ?, material = ?, updated_at = CURRENT_TIMESTAMP WHERE UPPER(sku) = ?");
    // One statement per record, so a failing one is counted and the rest still run.
    for (const ProdutoInput &p : produtos) {
        try {
            const ExecuteResult r =
                db.execute(sql, {p.nome, p.codigo_barras, p.categoria, p.preco_venda, p.custo, p.ativo ? 1 : 0,
                                 p.descricao, p.cor, p.material, p.sku.toUpper()});
            // A SKU that matches no product raises neither count, so the two may add up to less
            // than the records given.
            if (r.rowsAffected > 0)
                ++resultado.atualizados;
        } catch (const BareError &) {
            ++resultado.falhas;
        }
    }
    return resultado;
}

void ProdutoRepository::update(qint64 id, const CamposAlterados &campos) const
{
    static const QStringList colunas = {
        QStringLiteral("nome"),          QStringLiteral("sku"),       QStringLiteral("codigo_barras"),
        QStringLiteral("categoria"),     QStringLiteral("preco_venda"), QStringLiteral("custo"),
        QStringLiteral("estoque_atual"), QStringLiteral("ativo"),     QStringLiteral("descricao"),
        QStringLiteral("cor"),           QStringLiteral("material"),
    };
    const auto atualizacao = montarAtualizacaoParcial(QStringLiteral("produtos"), colunas, campos, id);
    // With nothing to write, no statement runs and updated_at keeps its value.
    if (!atualizacao)
        return;
    getDb().execute(atualizacao->sql, atualizacao->params);
}

void ProdutoRepository::updateEstoque(qint64 id, qint64 delta) const
{
    // The change is signed and relative to the stored value: 10 with a delta of -3 becomes 7.
    getDb().execute(QStringLiteral("UPDATE produtos SET estoque_atual = estoque_atual + ?, "
                                   "updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                    {delta, id});
}

void ProdutoRepository::inativar(qint64 id) const
{
    // The row stays, so getById still finds the product, while barcode lookups and filtered
    // searches no longer do.
    getDb().execute(QStringLiteral("UPDATE produtos SET ativo = 0, updated_at = CURRENT_TIMESTAMP WHERE id = ?"), {id});
}

} // namespace pdv
