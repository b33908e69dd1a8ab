/*
 * Records sales, cancels them and answers the queries about them. Creating a sale writes its row
 * first and then hangs lines, stock changes, payments, cash movement and redemption on the new id.
 * Cancelling reads the stored lines and payments back and reverses their effect on stock and cash,
 * while the sale and its lines stay in the tables. Both run in a transaction, so stock and drawer
 * change together with the sale. List queries share one set of columns, whose aliases vendaDeLinha
 * recognises.
 */
#include "core/repositories/VendaRepository.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/domain/FormasPagamento.h"
#include "core/domain/LimitesVenda.h"
#include "core/repositories/Registros.h"

namespace pdv {

namespace {

// A list's columns: the sale, its customer's name and the units sold and returned (a sale
// every unit of which came back reads as returned).
QString colunasDaLista()
{
    // The units are summed in subqueries because joining sold and returned lines directly would
    // repeat rows and inflate the sums. SUM over no rows is NULL, so COALESCE turns a sale without
    // returns into 0. The LEFT JOIN keeps sales that have no customer.
    return QStringLiteral(
        "SELECT v.*, c.nome AS cliente_nome, "
        "(SELECT COALESCE(SUM(i.quantidade), 0) FROM itens_venda i WHERE i.venda_id = v.id) AS unidades_vendidas, "
        "(SELECT COALESCE(SUM(d.quantidade), 0) FROM itens_devolucao d JOIN itens_venda i ON i.id = d.item_venda_id "
        "WHERE i.venda_id = v.id) AS unidades_devolvidas "
        "FROM vendas v LEFT JOIN clientes c ON c.id = v.cliente_id");
}

} // namespace

qint64 VendaRepository::create(const VendaInput &venda) const
{
    return create(getDb(), venda);
}

qint64 VendaRepository::create(const DbHandle &db, const VendaInput &venda)
{
    // Refused before anything runs: a sum that would wrap, a stock the database would turn
    // into a floating-point value.
    conferirLimitesVenda(venda);
    return emTransacao(db, [&](Connection &conexao) {
        // The sale goes in first because every later insert refers to its id.
        const qint64 vendaId =
            conexao
                .execute(
                    QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, desconto_total, "
                                   "total_final, operador, valor_recebido) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {venda.caixa_id, venda.abertura_id, venda.cliente_id, venda.subtotal, venda.desconto_total,
                     venda.total_final, venda.operador, venda.valor_recebido})
                .lastInsertId;

        for (const ItemVendaInput &item : venda.itens) {
            conexao.execute(
                QStringLiteral("INSERT INTO itens_venda (venda_id, produto_id, quantidade, preco_unitario, "
                               "desconto_item, subtotal) VALUES (?, ?, ?, ?, ?, ?)"),
                {vendaId, item.produto_id, item.quantidade, item.preco_unitario, item.desconto_item, item.subtotal});
            // The subtraction happens in SQL on the stored value, so lines of the same product add
            // up: from a stock of 10, lines of 2 and 3 leave 5.
            conexao.execute(QStringLiteral("UPDATE produtos SET estoque_atual = estoque_atual - ?, "
                                           "updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                            {item.quantidade, item.produto_id});
        }

        // Adds up the cash payments only. A sale of 5000 paid with 2000 in cash and 3000 by card
        // puts 2000 in the drawer; one paid wholly by card records no movement.
        Cents dinheiro = 0;
        for (const PagamentoInput &pagamento : venda.pagamentos) {
            conexao.execute(
                QStringLiteral(
                    "INSERT INTO pagamentos_venda (venda_id, forma_pagamento, valor, parcelas) VALUES (?, ?, ?, ?)"),
                {vendaId, pagamento.forma_pagamento, pagamento.valor, qint64(pagamento.parcelas)});
            if (formaDeCodigo(pagamento.forma_pagamento) == FormaPagamento::Dinheiro)
                dinheiro += pagamento.valor;
        }

        // The drawer records the cash applied to the sale, never the change handed back.
        if (dinheiro > 0) {
            conexao.execute(QStringLiteral("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, "
                                           "observacao) VALUES (?, ?, 'venda', ?, ?)"),
                            {venda.caixa_id, venda.abertura_id, dinheiro, QStringLiteral("Venda #%1").arg(vendaId)});
        }

        // The redemption is optional. It is stored with the sale's id, which is how cancelarVenda
        // finds and deletes it.
        if (const auto &resgate = venda.resgate) {
            conexao.execute(QStringLiteral("INSERT INTO fidelidade_resgates (cliente_id, venda_id, tipo_plano, "
                                           "premio_tipo, premio_valor, desconto_aplicado) VALUES (?, ?, ?, ?, ?, ?)"),
                            {resgate->cliente_id, vendaId, resgate->tipo_plano, resgate->premio_tipo,
                             resgate->premio_valor, resgate->desconto_aplicado});
        }
        return vendaId;
    });
}

// Selects no customer name or unit counts, so cliente_nome and devolvida keep their defaults in
// these records.
std::vector<Venda> VendaRepository::getAll() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM vendas ORDER BY data_hora DESC")), &vendaDeLinha);
}

std::vector<Venda> VendaRepository::getVendasPorPeriodo(const QString &inicio, const QString &fim) const
{
    // BETWEEN includes both bounds, and data_hora is compared as text, so the bounds must be
    // written in the same form as the stored values.
    return mapearLinhas(
        getDb().select(colunasDaLista() +
                           QStringLiteral(" WHERE v.data_hora BETWEEN ? AND ? ORDER BY v.data_hora DESC"),
                       {inicio, fim}),
        &vendaDeLinha);
}

// Builds the statement piece by piece. Each piece appends its own values at once, so the order of
// the parameters follows the order of the question marks: two for the period, four for the term,
// then the limit.
std::vector<Venda> VendaRepository::buscarVendas(const QString &termo, const std::optional<QString> &inicio,
                                                 const std::optional<QString> &fim, int limite) const
{
    QString sql = colunasDaLista() + QStringLiteral(" WHERE v.status = 'concluida'");
    SqlParams parametros;
    // The period applies only when both bounds are given; with just one of them, no date filter is
    // added.
    if (inicio && fim) {
        sql += QStringLiteral(" AND v.data_hora BETWEEN ? AND ?");
        parametros.insert(parametros.end(), {*inicio, *fim});
    }
    if (!termo.isEmpty()) {
        const QString padrao = QLatin1Char('%') + termo + QLatin1Char('%');
        // EXISTS makes a sale with several matching products come back once, where a join would
        // repeat it. For a sale without a customer the name comparison is NULL, so the products
        // alone decide. Names match on a part, while SKU and barcode must match whole, the SKU
        // regardless of ASCII case.
        sql += QStringLiteral(" AND (c.nome LIKE ? OR EXISTS (SELECT 1 FROM itens_venda i JOIN produtos p ON p.id = "
                              "i.produto_id WHERE i.venda_id = v.id AND (p.nome LIKE ? OR p.sku = ? COLLATE NOCASE "
                              "OR p.codigo_barras = ?)))");
        parametros.insert(parametros.end(), {padrao, padrao, termo, termo});
    }
    // The id settles the order of sales with the same data_hora, so the limit cuts at a
    // predictable place.
    sql += QStringLiteral(" ORDER BY v.data_hora DESC, v.id DESC LIMIT ?");
    parametros.emplace_back(qint64(limite));
    return mapearLinhas(getDb().select(sql, parametros), &vendaDeLinha);
}

std::vector<TotalPorFormaPagamento> VendaRepository::getTotaisPorFormaPagamento(const QString &inicio,
                                                                                const QString &fim) const
{
    // Payments are summed, not sales: a sale split between two methods adds to both totals.
    // Without an ORDER BY, callers should not rely on the order of the methods.
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT p.forma_pagamento AS forma_pagamento, SUM(p.valor) AS total FROM pagamentos_venda p "
                       "JOIN vendas v ON v.id = p.venda_id WHERE v.data_hora BETWEEN ? AND ? AND v.status = "
                       "'concluida' GROUP BY p.forma_pagamento"),
        {inicio, fim});
    std::vector<TotalPorFormaPagamento> totais;
    for (const SqlRow &l : linhas)
        totais.push_back({l.text(u"forma_pagamento"), l.integer(u"total")});
    return totais;
}

// Oldest first, and cancelled sales are included because status is not filtered.
std::vector<Venda> VendaRepository::getVendasPorAbertura(qint64 aberturaId) const
{
    return mapearLinhas(
        getDb().select(QStringLiteral("SELECT * FROM vendas WHERE abertura_id = ? ORDER BY data_hora ASC"),
                       {aberturaId}),
        &vendaDeLinha);
}

std::vector<CreditoPorParcelas> VendaRepository::getCreditoPorParcelas(qint64 aberturaId) const
{
    std::vector<CreditoPorParcelas> totais;
    // The method's code is bound from codigoForma, so the query follows the enum's mapping and
    // repeats no literal. Payments of 3000 and 2000 in 3 instalments come back as one entry: 3
    // with 5000.
    for (const SqlRow &l : getDb().select(
             QStringLiteral("SELECT p.parcelas AS parcelas, SUM(p.valor) AS total FROM pagamentos_venda p JOIN vendas "
                            "v ON v.id = p.venda_id WHERE v.abertura_id = ? AND v.status = 'concluida' AND "
                            "p.forma_pagamento = ? GROUP BY p.parcelas ORDER BY p.parcelas"),
             {aberturaId, codigoForma(FormaPagamento::CartaoCredito)}))
        totais.push_back({int(l.integer(u"parcelas")), l.integer(u"total")});
    return totais;
}

std::optional<Venda> VendaRepository::getVendaById(qint64 id) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM vendas WHERE id = ?"), {id}), &vendaDeLinha);
}

std::vector<ItemVenda> VendaRepository::getItensVenda(qint64 vendaId) const
{
    // Rows come in insertion order, the order of the cart.
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM itens_venda WHERE venda_id = ?"), {vendaId}),
                        &itemVendaDeLinha);
}

// The name is the product's present one, since a sale line stores only the product id; quantity,
// price and subtotal are those recorded with the sale. The inner join drops a line whose product
// row does not exist.
std::vector<ItemVendaComNome> VendaRepository::getItensVendaComNome(qint64 vendaId) const
{
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT p.nome AS nome, i.quantidade AS quantidade, i.preco_unitario AS preco_unitario, "
                       "i.subtotal AS subtotal FROM itens_venda i JOIN produtos p ON p.id = i.produto_id "
                       "WHERE i.venda_id = ?"),
        {vendaId});
    std::vector<ItemVendaComNome> itens;
    for (const SqlRow &l : linhas)
        itens.push_back(
            {l.text(u"nome"), l.integer(u"quantidade"), l.integer(u"preco_unitario"), l.integer(u"subtotal")});
    return itens;
}

std::vector<PagamentoVenda> VendaRepository::getPagamentosVenda(qint64 vendaId) const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM pagamentos_venda WHERE venda_id = ?"), {vendaId}),
                        &pagamentoVendaDeLinha);
}

// Status is not filtered, so payments of cancelled sales are among them.
std::vector<PagamentoVenda> VendaRepository::getPagamentosPorPeriodo(const QString &inicio, const QString &fim) const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT p.* FROM pagamentos_venda p JOIN vendas v ON v.id = "
                                                      "p.venda_id WHERE v.data_hora BETWEEN ? AND ? ORDER BY p.id"),
                                       {inicio, fim}),
                        &pagamentoVendaDeLinha);
}

void VendaRepository::cancelarVenda(const Venda &venda, const QString &motivo) const
{
    const DbHandle db = getDb();
    // Lines and payments are read inside the transaction, so what is reversed is what is stored at
    // that point. From the record passed in come only the ids of sale, register and shift.
    emTransacao(db, [&] {
        const std::vector<ItemVenda> itens = getItensVenda(venda.id);
        Cents dinheiro = 0;
        for (const PagamentoVenda &p : getPagamentosVenda(venda.id)) {
            if (formaDeCodigo(p.forma_pagamento) == FormaPagamento::Dinheiro)
                dinheiro += p.valor;
        }

        std::vector<SqlStmt> lote;
        lote.push_back({QStringLiteral("UPDATE vendas SET status = 'cancelada' WHERE id = ?"), {venda.id}});
        lote.push_back({QStringLiteral("DELETE FROM fidelidade_resgates WHERE venda_id = ?"), {venda.id}});
        // One statement per line, mirroring the decrements made by create: a line of 3 units adds
        // 3 back to its product.
        for (const ItemVenda &item : itens) {
            lote.push_back({QStringLiteral("UPDATE produtos SET estoque_atual = estoque_atual + ?, "
                                           "updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                            {item.quantidade, item.produto_id}});
        }
        // The original movement stays, and a negative one cancels it out: 2000 received in cash
        // becomes a movement of -2000. A sale without cash gets none.
        if (dinheiro > 0) {
            lote.push_back(
                {QStringLiteral("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, observacao) "
                                "VALUES (?, ?, 'cancelamento', ?, ?)"),
                 {venda.caixa_id, venda.abertura_id, -dinheiro,
                  QStringLiteral("Cancelamento Venda #") + QString::number(venda.id) + QStringLiteral(": ") + motivo}});
        }
        executarLote(db, lote);
    });
}

// Only reads the counter and reserves nothing. SQLite keeps the highest id of an AUTOINCREMENT
// table in sqlite_sequence, so a stored 41 gives 42. Before the first sale there is no entry, and
// COALESCE makes the answer 1.
qint64 VendaRepository::proximoNumero() const
{
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'vendas'), 0) + 1 AS proximo"));
    return linhas.empty() ? 1 : linhas.front().integer(u"proximo");
}

} // namespace pdv
