/*
 * Stores the returns of sold items and the store credits, and reads them back by id, sale, code or
 * period. Writes that touch several tables run inside emTransacao, so a return, its lines and the
 * stock change together, and so do a credit's balance and the record of its use. The rows of
 * usos_vale_troca tie the credit methods together: debitar adds one for each amount taken, and
 * estornarUsosDaVenda adds them up to give the money back. linhasDaVenda and devolvidasPorItem
 * both use the sale line's id, which lets a caller set units sold against units returned.
 */
#include "core/repositories/DevolucaoRepository.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/Registros.h"

namespace pdv {

std::vector<DevolucaoRepository::LinhaVenda> DevolucaoRepository::linhasDaVenda(qint64 vendaId) const
{
    std::vector<LinhaVenda> linhas;
    // The LEFT JOIN keeps a sale line whose product row no longer exists; an inner join would
    // silently drop it from the list.
    for (const SqlRow &l : getDb().select(
             QStringLiteral("SELECT i.id AS id, i.produto_id AS produto_id, COALESCE(p.nome, '') AS nome, "
                            "i.quantidade AS quantidade, i.subtotal AS subtotal FROM itens_venda i LEFT JOIN "
                            "produtos p ON p.id = i.produto_id WHERE i.venda_id = ? ORDER BY i.id"),
             {vendaId}))
        linhas.push_back({l.integer(u"id"), l.integer(u"produto_id"), l.text(u"nome"), l.integer(u"quantidade"),
                          l.integer(u"subtotal")});
    return linhas;
}

std::map<qint64, qint64> DevolucaoRepository::devolvidasPorItem(qint64 vendaId) const
{
    std::map<qint64, qint64> devolvidas;
    for (const SqlRow &l : getDb().select(
             QStringLiteral("SELECT i.item_venda_id AS item, SUM(i.quantidade) AS n FROM itens_devolucao i JOIN "
                            "devolucoes d ON d.id = i.devolucao_id WHERE d.venda_id = ? GROUP BY i.item_venda_id"),
             {vendaId}))
        devolvidas[l.integer(u"item")] = l.integer(u"n");
    return devolvidas;
}

bool DevolucaoRepository::vendaTemDevolucoes(qint64 vendaId) const
{
    // One row is enough for the answer, so the query stops at the first return found.
    return !getDb().select(QStringLiteral("SELECT 1 FROM devolucoes WHERE venda_id = ? LIMIT 1"), {vendaId}).empty();
}

qint64 DevolucaoRepository::registrar(const Devolucao &d, const std::vector<ItemDevolucao> &itens) const
{
    return emTransacao(getDb(), [&](Connection &conexao) {
        // The header goes in first because its generated id fills devolucao_id in each line below.
        const qint64 id =
            conexao
                .execute(QStringLiteral("INSERT INTO devolucoes (venda_id, caixa_id, abertura_id, motivo, valor_total, "
                                        "forma_reembolso, valor_reembolso, operador) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {d.venda_id, d.caixa_id, d.abertura_id, d.motivo, d.valor_total, d.forma_reembolso,
                          d.valor_reembolso, d.operador})
                .lastInsertId;
        for (const ItemDevolucao &item : itens) {
            conexao.execute(QStringLiteral("INSERT INTO itens_devolucao (devolucao_id, item_venda_id, produto_id, "
                                           "quantidade, valor, volta_estoque) VALUES (?, ?, ?, ?, ?, ?)"),
                            {id, item.item_venda_id, item.produto_id, item.quantidade, item.valor,
                             item.volta_estoque ? 1 : 0});
            // Lines not marked for stock are still recorded, with volta_estoque 0, but leave the
            // product alone. The addition is done in SQL on the current value, so no stock figure
            // read earlier can overwrite a newer one: 5 in stock and 2 returned gives 7.
            if (item.volta_estoque)
                conexao.execute(QStringLiteral("UPDATE produtos SET estoque_atual = estoque_atual + ?, "
                                               "updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                                {item.quantidade, item.produto_id});
        }
        return id;
    });
}

std::optional<Devolucao> DevolucaoRepository::getById(qint64 id) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM devolucoes WHERE id = ?"), {id}),
                         &devolucaoDeLinha);
}

std::vector<Devolucao> DevolucaoRepository::getDevolucoesDaVenda(qint64 vendaId) const
{
    return mapearLinhas(
        getDb().select(QStringLiteral("SELECT * FROM devolucoes WHERE venda_id = ? ORDER BY id"), {vendaId}),
        &devolucaoDeLinha);
}

std::vector<ItemDevolucao> DevolucaoRepository::getItens(qint64 devolucaoId) const
{
    return mapearLinhas(
        getDb().select(QStringLiteral("SELECT * FROM itens_devolucao WHERE devolucao_id = ? ORDER BY id"),
                       {devolucaoId}),
        &itemDevolucaoDeLinha);
}

std::vector<Devolucao> DevolucaoRepository::getDevolucoesPorPeriodo(const QString &inicio, const QString &fim) const
{
    // The id settles the order of returns that share the same data_hora.
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM devolucoes WHERE data_hora BETWEEN ? AND ? "
                                                      "ORDER BY data_hora DESC, id DESC"),
                                       {inicio, fim}),
                        &devolucaoDeLinha);
}

std::vector<UnidadesDevolvidas> DevolucaoRepository::getUnidadesPorPeriodo(const QString &inicio,
                                                                          const QString &fim) const
{
    std::vector<UnidadesDevolvidas> unidades;
    // Applies the same period test as getDevolucoesPorPeriodo, but in ascending order of return
    // id, so the two results must be matched by the return's id and not by position. A line
    // without its product row stays, with an empty name.
    for (const SqlRow &l : getDb().select(
             QStringLiteral("SELECT i.devolucao_id AS devolucao, COALESCE(p.nome, '') AS nome, i.quantidade AS "
                            "quantidade FROM itens_devolucao i JOIN devolucoes d ON d.id = i.devolucao_id LEFT JOIN "
                            "produtos p ON p.id = i.produto_id WHERE d.data_hora BETWEEN ? AND ? ORDER BY "
                            "i.devolucao_id, i.id"),
             {inicio, fim}))
        unidades.push_back({l.integer(u"devolucao"), l.text(u"nome"), l.integer(u"quantidade")});
    return unidades;
}

qint64 ValeTrocaRepository::create(const ValeTroca &v) const
{
    // The opening balance is stored as given and not derived from valor, so the caller must fill
    // in both.
    return getDb()
        .execute(QStringLiteral("INSERT INTO vales_troca (codigo, valor, saldo, cliente_id, devolucao_id, validade) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {v.codigo, v.valor, v.saldo, v.cliente_id, v.devolucao_id, v.validade})
        .lastInsertId;
}

std::optional<ValeTroca> ValeTrocaRepository::getByCodigo(const QString &codigo) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM vales_troca WHERE codigo = ?"), {codigo}),
                         &valeTrocaDeLinha);
}

std::optional<ValeTroca> ValeTrocaRepository::getByDevolucao(qint64 devolucaoId) const
{
    return primeiraLinha(
        getDb().select(QStringLiteral("SELECT * FROM vales_troca WHERE devolucao_id = ?"), {devolucaoId}),
        &valeTrocaDeLinha);
}

bool ValeTrocaRepository::debitar(qint64 valeId, qint64 vendaId, Cents valor) const
{
    return emTransacao(getDb(), [&](Connection &conexao) {
        // The balance test and the subtraction are one statement, so the balance cannot change
        // between them or drop below zero for a positive amount. With a balance of 5000, taking
        // 3000 leaves 2000; a second 3000 then fails the test and changes no row.
        const qint64 mudou = conexao
                                 .execute(QStringLiteral("UPDATE vales_troca SET saldo = saldo - ? WHERE id = ? AND "
                                                         "saldo >= ?"),
                                          {valor, valeId, valor})
                                 .rowsAffected;
        // An unknown credit and a balance too small look the same here: no row changed, no use
        // recorded.
        if (mudou == 0)
            return false;
        // This row is what estornarUsosDaVenda later reads; without it the amount could not be
        // given back.
        conexao.execute(QStringLiteral("INSERT INTO usos_vale_troca (vale_id, venda_id, valor) VALUES (?, ?, ?)"),
                        {valeId, vendaId, valor});
        return true;
    });
}

void ValeTrocaRepository::estornarUsosDaVenda(qint64 vendaId) const
{
    emTransacao(getDb(), [&](Connection &conexao) {
        // Balances are restored before the uses are deleted, because this statement reads the very
        // rows the next one removes. SUM covers a credit used more than once in the sale: uses of
        // 1000 and 500 give back 1500. The WHERE keeps other credits out; for them the sum would
        // be NULL and would wipe their balance.
        conexao.execute(QStringLiteral("UPDATE vales_troca SET saldo = saldo + (SELECT SUM(u.valor) FROM "
                                       "usos_vale_troca u WHERE u.vale_id = vales_troca.id AND u.venda_id = ?) "
                                       "WHERE id IN (SELECT vale_id FROM usos_vale_troca WHERE venda_id = ?)"),
                        {vendaId, vendaId});
        // With the uses gone, a second call for the same sale finds nothing to add and changes
        // nothing.
        conexao.execute(QStringLiteral("DELETE FROM usos_vale_troca WHERE venda_id = ?"), {vendaId});
    });
}

} // namespace pdv
