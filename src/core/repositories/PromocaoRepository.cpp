/*
 * Reads and writes the promocoes table while keeping one promotion active per product. Queries
 * turn their rows into records through promocaoDeLinha. Paths that switch a promotion on build a
 * batch that first switches off the product's other active ones and then writes the target row.
 * The form overload of update and the column overload share one path, so that rule is applied in
 * one place for both.
 */
#include "core/repositories/PromocaoRepository.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/AtualizacaoParcial.h"
#include "core/repositories/Registros.h"

namespace pdv {

namespace {

// Takes the product id, then the id of the promotion to spare. Rows already inactive are left out,
// so their updated_at does not move.
const QString kDesativarOutras = QStringLiteral(
    "UPDATE promocoes SET ativo = 0, updated_at = CURRENT_TIMESTAMP WHERE produto_id = ? AND ativo = 1 AND id != ?");

// Finds whose promotions must be switched off when the caller knows only the promotion's id.
// Nothing comes back when no promotion has that id, and callers then skip the switch-off.
std::optional<qint64> produtoDaPromocao(const DbHandle &db, qint64 id)
{
    const SqlRows linhas = db.select(QStringLiteral("SELECT produto_id FROM promocoes WHERE id = ?"), {id});
    if (linhas.empty())
        return std::nullopt;
    return linhas.front().optInteger(u"produto_id");
}

} // namespace

std::vector<Promocao> PromocaoRepository::listAtivas() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM promocoes WHERE ativo = 1 ORDER BY produto_id")),
                        &promocaoDeLinha);
}

// The inner join leaves out a promotion whose product row does not exist.
std::vector<Promocao> PromocaoRepository::listComProduto() const
{
    return mapearLinhas(getDb().select(QStringLiteral(
                            "SELECT pr.*, p.nome AS produto_nome, p.preco_venda AS produto_preco_venda "
                            "FROM promocoes pr JOIN produtos p ON p.id = pr.produto_id ORDER BY pr.ativo DESC, p.nome")),
                        &promocaoDeLinha);
}

// Looks only at active promotions, so a product with nothing but inactive ones gives an empty
// result.
std::optional<Promocao> PromocaoRepository::getByProdutoId(qint64 produtoId) const
{
    return primeiraLinha(
        getDb().select(QStringLiteral("SELECT * FROM promocoes WHERE produto_id = ? AND ativo = 1 LIMIT 1"), {produtoId}),
        &promocaoDeLinha);
}

std::optional<Promocao> PromocaoRepository::getById(qint64 id) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM promocoes WHERE id = ?"), {id}),
                         &promocaoDeLinha);
}

void PromocaoRepository::create(const PromocaoInput &p) const
{
    std::vector<SqlStmt> lote;
    if (p.ativo) {
        // Must stay ahead of the insert. The new row has no id to exclude yet, so running this
        // afterwards would switch off the promotion just created.
        lote.push_back({QStringLiteral("UPDATE promocoes SET ativo = 0, updated_at = CURRENT_TIMESTAMP "
                                       "WHERE produto_id = ? AND ativo = 1"),
                        {p.produto_id}});
    }
    lote.push_back({QStringLiteral("INSERT INTO promocoes (produto_id, tipo, ativo, valor_cents, leve_qtd, pague_qtd, "
                                   "desconto_pct) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {p.produto_id, p.tipo, p.ativo ? 1 : 0, p.valor_cents, p.leve_qtd, p.pague_qtd, p.desconto_pct}});
    executarLote(getDb(), lote);
}

// Splits on whether the change sets ativo to a non-zero value. If it does not, one plain statement
// is enough; if it does, the product's other promotions go off in the same transaction.
void PromocaoRepository::update(qint64 id, const CamposAlterados &campos) const
{
    static const QStringList colunas = {
        QStringLiteral("produto_id"), QStringLiteral("tipo"),      QStringLiteral("ativo"),
        QStringLiteral("valor_cents"), QStringLiteral("leve_qtd"), QStringLiteral("pague_qtd"),
        QStringLiteral("desconto_pct"),
    };
    const auto atualizacao = montarAtualizacaoParcial(QStringLiteral("promocoes"), colunas, campos, id);
    // With no statement to run, the call ends before a database handle is taken.
    if (!atualizacao)
        return;
    const DbHandle db = getDb();

    bool ativando = false;
    std::optional<qint64> produto;
    // Picks out the two columns that decide the path. A null or zero ativo does not count as
    // activating. A product id among the changes is preferred to the stored one, because the
    // promotion will belong to that product after the write.
    for (const CampoAlterado &campo : campos) {
        if (campo.coluna == u"ativo")
            ativando = !campo.valor.isNull() && campo.valor.toInt() != 0;
        else if (campo.coluna == u"produto_id" && !produto)
            produto = campo.valor.toOptionalInt();
    }
    if (!ativando) {
        db.execute(atualizacao->sql, atualizacao->params);
        return;
    }
    // The product is read in the transaction that switches its other promotion off.
    emTransacao(db, [&] {
        if (!produto)
            produto = produtoDaPromocao(db, id);
        // For example, activating promotion 7 of product 3 while promotion 5 is active binds {3,
        // 7}: promotion 5 goes off, 7 is spared, and the second statement then switches 7 on.
        std::vector<SqlStmt> lote;
        if (produto)
            lote.push_back({kDesativarOutras, {*produto, id}});
        lote.push_back({atualizacao->sql, atualizacao->params});
        executarLote(db, lote);
    });
}

// Always passes ativo and produto_id, so saving an active promotion takes the activating path
// without having to look its product up.
void PromocaoRepository::update(qint64 id, const PromocaoInput &p) const
{
    update(id, CamposAlterados{
                   {QStringLiteral("produto_id"), p.produto_id},
                   {QStringLiteral("tipo"), p.tipo},
                   {QStringLiteral("ativo"), p.ativo ? 1 : 0},
                   {QStringLiteral("valor_cents"), p.valor_cents},
                   {QStringLiteral("leve_qtd"), p.leve_qtd},
                   {QStringLiteral("pague_qtd"), p.pague_qtd},
                   {QStringLiteral("desconto_pct"), p.desconto_pct},
               });
}

void PromocaoRepository::setAtivo(qint64 id, bool ativo) const
{
    const DbHandle db = getDb();
    // Switching off cannot create a second active promotion, so it needs neither the product
    // lookup nor a transaction.
    if (!ativo) {
        db.execute(QStringLiteral("UPDATE promocoes SET ativo = 0, updated_at = CURRENT_TIMESTAMP WHERE id = ?"), {id});
        return;
    }
    emTransacao(db, [&] {
        std::vector<SqlStmt> lote;
        if (const auto produto = produtoDaPromocao(db, id))
            lote.push_back({kDesativarOutras, {*produto, id}});
        lote.push_back(
            {QStringLiteral("UPDATE promocoes SET ativo = 1, updated_at = CURRENT_TIMESTAMP WHERE id = ?"), {id}});
        executarLote(db, lote);
    });
}

void PromocaoRepository::remove(qint64 id) const
{
    getDb().execute(QStringLiteral("DELETE FROM promocoes WHERE id = ?"), {id});
}

} // namespace pdv
