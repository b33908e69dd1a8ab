/*
 * Fills and queries the test's open database for other tests. Some helpers write rows with plain
 * SQL, which is quick and lets them choose dates and states; others go through the repository and
 * the services, so that products, sales and returns come out as the application would store them.
 * Everything works on the connection from getDb, and the sales and returns all use register 1.
 */
#include "LojaTeste.h"

#include "Solicitantes.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/DevolucaoService.h"
#include "core/services/VendaService.h"

#include <stdexcept>

namespace pdv::test {

Produto criarProduto(const QString &nome, qint64 preco, qint64 estoque, const std::optional<QString> &codigoBarras)
{
    static int sequencia = 0;
    ProdutoInput input;
    input.nome = nome;
    // The counter lives as long as the process, so each product gets a new SKU: T1, T2 and so on,
    // even across tests.
    input.sku = QStringLiteral("T%1").arg(++sequencia);
    input.codigo_barras = codigoBarras;
    input.preco_venda = preco;
    input.custo = preco / 2;
    input.estoque_atual = estoque;
    const ProdutoRepository repo;
    // Read back by id, so the caller gets the product as stored and not the input.
    const auto produto = repo.getById(repo.create(input));
    if (!produto)
        throw std::runtime_error("produto de teste não gravado");
    return *produto;
}

qint64 criarCliente(const QString &nome, const QString &createdAt)
{
    return getDb()
        .execute(QStringLiteral("INSERT INTO clientes (nome, created_at) VALUES (?, ?)"), {nome, createdAt})
        .lastInsertId;
}

void sql(const QString &comando, const SqlParams &params)
{
    getDb().execute(comando, params);
}

void semearLojaGrande(qint64 produtos, qint64 vendas)
{
    // Counts from 1 up to the bound value, giving one row per number: 3 yields 1, 2, 3. The first
    // row comes before the test on i, so a bound of 0 still yields one row.
    const QString contagem =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    emTransacao(getDb(), [&](Connection &c) {
        // The three letters come from i in base 26, lowest digit first: i = 1 gives "Produto baa
        // 1", SKU S1, a barcode of 789 followed by 0000000001, and price 1001.
        c.execute(
            QStringLiteral("INSERT INTO produtos (nome, sku, codigo_barras, preco_venda, custo, estoque_atual) ") +
                contagem +
                QStringLiteral("SELECT 'Produto ' || char(97 + i % 26, 97 + i / 26 % 26, 97 + i / 676 % 26) || ' "
                               "' || i, 'S' || i, printf('789%010d', i), 1000 + i % 500, 400, 10 FROM n"),
            {produtos});
        // Rounds up, so that a part-filled last day gets its shift too: 1000 sales need 2 shifts,
        // 1001 need 3.
        const qint64 dias = (vendas + 499) / 500;
        c.execute(QStringLiteral("INSERT INTO aberturas_caixa (caixa_id, valor_abertura, valor_fechamento, "
                                 "data_abertura, data_fechamento, status) ") +
                      contagem +
                      QStringLiteral("SELECT 1, 10000, 10000, datetime('2021-01-01 09:00', '+' || i || ' days'), "
                                     "datetime('2021-01-01 18:00', '+' || i || ' days'), 'fechado' FROM n"),
                  {dias});
        // Sales find their shift by counting up from this id, 1 to 500 on the first and 501 on the
        // next. That relies on the shifts just inserted having consecutive ids and on no closed
        // shift being there before.
        const qint64 primeiraAbertura =
            c.select(QStringLiteral("SELECT MIN(id) AS id FROM aberturas_caixa WHERE status = 'fechado'"))
                .front()
                .integer(u"id");
        c.execute(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, subtotal, total_final, data_hora, "
                                 "status, operador) ") +
                      contagem +
                      QStringLiteral("SELECT 1, ? + (i - 1) / 500, 2000 + i % 700, 2000 + i % 700, "
                                     "datetime('2021-01-01 09:00', '+' || ((i - 1) / 500) || ' days', '+' || "
                                     "((i - 1) % 500) || ' minutes'), CASE WHEN i % 50 = 0 THEN 'cancelada' ELSE "
                                     "'concluida' END, 'Ana' FROM n"),
                  {vendas, primeiraAbertura});
        // The two values of k give each sale two lines. With 100 products, sale 10 gets products
        // 11 and 71. The result stays between 1 and the product count, so the products must have
        // been numbered from 1. This reads the whole of vendas, as does the payment insert below,
        // so sales already present would gain rows as well.
        c.execute(QStringLiteral("INSERT INTO itens_venda (venda_id, produto_id, quantidade, preco_unitario, subtotal) "
                                 "SELECT v.id, 1 + (v.id * k) % ?, 1, 1000, 1000 FROM vendas v, "
                                 "(SELECT 1 AS k UNION ALL SELECT 7)"),
                  {produtos});
        c.execute(QStringLiteral("INSERT INTO pagamentos_venda (venda_id, forma_pagamento, valor) SELECT id, CASE "
                                 "id % 3 WHEN 0 THEN 'dinheiro' WHEN 1 THEN 'pix' ELSE 'cartao_credito' END, "
                                 "total_final FROM vendas"));
    });
}

void tirarIndicesDeLeitura()
{
    // The list is read in full before anything is dropped, because each DROP changes
    // sqlite_master. The triggers are named one by one since dropping a table removes only those
    // attached to that table.
    const SqlRows objetos = getDb().select(
        QStringLiteral("SELECT type, name FROM sqlite_master WHERE name LIKE 'idx_leitura_%' OR (type = 'trigger' AND "
                       "name LIKE 'produtos_busca_%')"));
    // The type column holds "index" or "trigger", which in upper case is the keyword DROP needs.
    for (const SqlRow &objeto : objetos)
        sql(QStringLiteral("DROP %1 %2").arg(objeto.text(u"type").toUpper(), objeto.text(u"name")));
    sql(QStringLiteral("DROP TABLE IF EXISTS produtos_busca"));
}

qint64 numero(const QString &consulta, const SqlParams &params)
{
    const SqlRows linhas = getDb().select(consulta, params);
    // No row answers 0, so a test cannot tell it from a stored 0.
    return linhas.empty() ? 0 : linhas.front().values().at(0).toInt();
}

std::optional<QString> texto(const QString &consulta, const SqlParams &params)
{
    const SqlRows linhas = getDb().select(consulta, params);
    return linhas.empty() ? std::nullopt : linhas.front().values().at(0).toOptionalText();
}

QString devolverEmDinheiroEEmVale(qint64 vendaId)
{
    const DevolucaoService devolucoes;
    // The sale needs at least one returnable line. Its id is read once and serves both returns, so
    // both units come off the same line.
    const qint64 linha = devolucoes.linhasDevolviveis(vendaId).at(0).item_venda_id;
    devolucoes.devolver({.vendaId = vendaId,
                         .itens = {{linha, 1}},
                         .motivo = QStringLiteral("não serviu"),
                         .forma = FormaReembolso::Dinheiro,
                         .caixaId = 1,
                         .solicitante = administrador()});
    return devolucoes
        .devolver({.vendaId = vendaId,
                   .itens = {{linha, 1}},
                   .motivo = QStringLiteral("não serviu"),
                   .forma = FormaReembolso::ValeTroca,
                   .caixaId = 1,
                   .solicitante = administrador()})
        .vale->codigo;
}

QString valeDeUmaDevolucao(const Produto &produto, std::optional<qint64> cliente)
{
    // One unit paid in cash with exactly its price, so no change is due.
    const qint64 venda = VendaService().realizarVenda(
        {1, {{produto, 1, 0}}, {{QStringLiteral("dinheiro"), produto.preco_venda}}, cliente, QStringLiteral("Dona")});
    const DevolucaoService devolucoes;
    return devolucoes
        .devolver({.vendaId = venda,
                   .itens = {{devolucoes.linhasDevolviveis(venda).at(0).item_venda_id, 1}},
                   .motivo = QStringLiteral("não serviu"),
                   .forma = FormaReembolso::ValeTroca,
                   .caixaId = 1,
                   .solicitante = administrador()})
        .vale->codigo;
}

} // namespace pdv::test
