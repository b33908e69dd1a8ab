#include "core/host/TransactionCommands.h"

#include "core/Failure.h"
#include "core/data/DbHandle.h"
#include "core/data/SqlBridge.h"
#include "core/data/Transaction.h"

namespace pdv {

namespace {

// Borrows one connection of the loaded shop database for a whole transaction.
ConnectionLease borrowConnection()
{
    const auto pool = SqlBridge::instance().find(dbConnection());
    if (!pool)
        throw BareError(QStringLiteral("Banco de dados não carregado."));
    ConnectionLease connection = pool->acquire();
    try {
        connection->execute(QStringLiteral("PRAGMA busy_timeout = 5000"));
    } catch (const Failure &) {
        // the connection already carries the same timeout from when it was opened
    }
    return connection;
}

} // namespace

qint64 registrarVenda(const VendaInput &venda)
{
    ConnectionLease connection = borrowConnection();
    ImmediateTransaction transaction(*connection);

    const qint64 vendaId =
        connection
            ->execute(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, desconto_total, "
                                     "total_final, operador, valor_recebido) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {venda.caixa_id, venda.abertura_id, venda.cliente_id, venda.subtotal, venda.desconto_total,
                       venda.total_final, venda.operador, venda.valor_recebido})
            .lastInsertId;

    for (const ItemVendaInput &item : venda.itens) {
        connection->execute(QStringLiteral("INSERT INTO itens_venda (venda_id, produto_id, quantidade, preco_unitario, "
                                           "desconto_item, subtotal) VALUES (?, ?, ?, ?, ?, ?)"),
                            {vendaId, item.produto_id, item.quantidade, item.preco_unitario, item.desconto_item,
                             item.subtotal});
        connection->execute(QStringLiteral("UPDATE produtos SET estoque_atual = estoque_atual - ?, "
                                           "updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                            {item.quantidade, item.produto_id});
    }

    Cents dinheiro = 0;
    for (const PagamentoInput &pagamento : venda.pagamentos) {
        connection->execute(
            QStringLiteral("INSERT INTO pagamentos_venda (venda_id, forma_pagamento, valor) VALUES (?, ?, ?)"),
            {vendaId, pagamento.forma_pagamento, pagamento.valor});
        if (pagamento.forma_pagamento == u"dinheiro")
            dinheiro += pagamento.valor;
    }

    // The drawer records the cash applied to the sale, never the change handed back.
    if (dinheiro > 0) {
        connection->execute(QStringLiteral("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, "
                                           "observacao) VALUES (?, ?, 'venda', ?, ?)"),
                            {venda.caixa_id, venda.abertura_id, dinheiro,
                             QStringLiteral("Venda #%1").arg(vendaId)});
    }

    if (const auto &resgate = venda.resgate) {
        connection->execute(QStringLiteral("INSERT INTO fidelidade_resgates (cliente_id, venda_id, tipo_plano, "
                                           "premio_tipo, premio_valor, desconto_aplicado) VALUES (?, ?, ?, ?, ?, ?)"),
                            {resgate->cliente_id, vendaId, resgate->tipo_plano, resgate->premio_tipo,
                             resgate->premio_valor, resgate->desconto_aplicado});
    }

    transaction.commit();
    return vendaId;
}

qint64 executarTransacao(const std::vector<SqlStmt> &statements)
{
    ConnectionLease connection = borrowConnection();
    ImmediateTransaction transaction(*connection);
    qint64 lastInsertId = 0;
    for (const SqlStmt &statement : statements)
        lastInsertId = connection->execute(statement.sql, statement.params).lastInsertId;
    transaction.commit();
    return statements.empty() ? 0 : lastInsertId;
}

} // namespace pdv
