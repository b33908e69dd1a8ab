/*
 * Builds the throwaway shops the benchmarks run on and switches between them. ativarLoja keeps one
 * temporary data folder per shop name and fills it on first use through a seeding function; the
 * usar functions pair a name with its seed. The seeds derive their rows by arithmetic on counters,
 * not at random, so runs work on the same data and their timings can be compared. Products go in
 * through the repository, customers, shifts and sales by plain SQL with chosen past dates. The
 * state is two plain globals, so shops must be switched from one thread.
 */
#include "BenchShop.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/domain/Fidelidade.h"
#include "core/domain/VendaInput.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/ProdutoRepository.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace pdv::bench {

namespace {

// Owns the folders: erasing an entry deletes its folder from disk. A name already present here
// does not get its seed run again.
std::map<QString, std::unique_ptr<QTemporaryDir>> g_lojas;
QString g_ativa;

const QString kTipos[] = {QStringLiteral("Anel"),     QStringLiteral("Brinco"),       QStringLiteral("Colar"),
                          QStringLiteral("Pulseira"), QStringLiteral("Tornozeleira"), QStringLiteral("Tiara")};
const QString kAcabamentos[] = {QStringLiteral("Prata"), QStringLiteral("Dourado"), QStringLiteral("Pérola"),
                                QStringLiteral("Aço Inox"), QStringLiteral("Resina")};
const QString kCategorias[] = {QStringLiteral("Anéis"), QStringLiteral("Brincos"), QStringLiteral("Colares"),
                               QStringLiteral("Pulseiras"), QStringLiteral("Acessórios")};

// Three SKUs in four are plain numbers (as the import numbers them), the rest coded.
QString skuGerado(int i)
{
    return i % 4 == 0 ? QStringLiteral("BIJ-%1").arg(i, 5, 10, QLatin1Char('0')) : QString::number(1000 + i);
}

std::optional<QString> codigoGerado(int i)
{
    // The prefix plus ten padded digits make 13 characters: 7 gives "7890000000007".
    if (i % 10 == 0)
        return std::nullopt;
    return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0'));
}

Cents precoGerado(int i)
{
    // Prices run from 990 to 12890 cents in steps of 100: product 1 costs 990 + 37 * 100 = 4690.
    // As 37 and 120 share no factor, 120 consecutive products have 120 different prices.
    return 990 + Cents(i * 37 % 120) * 100;
}

QString timestamp(const QDateTime &instante)
{
    return instante.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void semearProdutos()
{
    ProdutoRepository().createMany(gerarProdutos(kProdutos));
}

void semearClientes(Connection &c)
{
    // Relies on an empty table, because the redemptions below take the loop number for the
    // customer's id. Registration comes before the first shift, so the generated sales all fall
    // after it.
    for (int i = 1; i <= kClientes; ++i) {
        c.execute(QStringLiteral("INSERT INTO clientes (nome, telefone, created_at) VALUES (?, ?, ?)"),
                  {QStringLiteral("Cliente %1").arg(i), QStringLiteral("(11) 9%1").arg(40000000 + i),
                   QStringLiteral("2023-12-01 12:00:00")});
    }
    // One customer in ten has already redeemed a reward; the cycle restarts there.
    for (int i = 10; i <= kClientes; i += 10) {
        // This date falls on shift 99 counting from 0, so about half of the 200 shifts count
        // towards the new cycle.
        c.execute(QStringLiteral("INSERT INTO fidelidade_resgates (cliente_id, data_hora, tipo_plano, premio_tipo, "
                                 "premio_valor, desconto_aplicado) VALUES (?, ?, 'selos', 'percentual', 10, 500)"),
                  {i, QStringLiteral("2024-04-10 15:00:00")});
    }
}

struct ProdutoVendido {
    qint64 id;
    Cents preco;
};

// One sale of shift `abertura` and its rows; answers the cash it put in the drawer.
Cents semearVenda(Connection &c, const std::vector<ProdutoVendido> &produtos, qint64 abertura, int k,
                  const QDateTime &quando)
{
    const int linhas = 1 + k % 4;
    Cents subtotal = 0;
    std::vector<ItemVendaInput> itens;
    for (int j = 0; j < linhas; ++j) {
        // The modulo keeps the index inside the list, which must not be empty. Steps of 977 spread
        // the lines of a sale over the catalogue: sale 2 takes indexes 62, 1039 and 2016.
        const ProdutoVendido &p = produtos[size_t(k * 31 + j * 977) % produtos.size()];
        const qint64 quantidade = 1 + (k + j) % 3;
        itens.push_back({p.id, quantidade, p.preco, 0, p.preco * quantidade});
        subtotal += p.preco * quantidade;
    }
    const Cents desconto = k % 10 == 0 ? subtotal / 20 : 0;
    const Cents total = subtotal - desconto;
    const bool cancelada = k % 50 == 7;
    // Three sales in five go to a registered customer, spread over all of them.
    std::optional<qint64> cliente;
    // k / 5 * 3 + k % 5 numbers the customer sales without gaps: sale 6 is number 4 and goes to
    // customer 4 * 7 % 2000 + 1 = 29. As 7 and 2000 share no factor, every customer gets one
    // before anyone gets a second.
    if (k % 5 < 3)
        cliente = (k / 5 * 3 + k % 5) * 7 % kClientes + 1;
    const qint64 venda =
        c.execute(QStringLiteral("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, desconto_total, "
                                 "total_final, data_hora, status, operador) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {kCaixa, abertura, cliente, subtotal, desconto, total, timestamp(quando),
                   cancelada ? QStringLiteral("cancelada") : QStringLiteral("concluida"), QStringLiteral("Ana")})
            .lastInsertId;
    for (const ItemVendaInput &i : itens) {
        c.execute(QStringLiteral("INSERT INTO itens_venda (venda_id, produto_id, quantidade, preco_unitario, "
                                 "desconto_item, subtotal) VALUES (?, ?, ?, ?, ?, ?)"),
                  {venda, i.produto_id, i.quantidade, i.preco_unitario, i.desconto_item, i.subtotal});
    }
    // Cash, pix, debit card, or half in cash and half on the credit card.
    static const QString formas[] = {QStringLiteral("dinheiro"), QStringLiteral("pix"), QStringLiteral("cartao_debito"),
                                     QStringLiteral("cartao_credito")};
    std::vector<PagamentoInput> pagamentos;
    // The card takes the remainder, so the parts add up even for an odd total: 4691 splits into
    // 2345 and 2346.
    if (k % 4 == 3)
        pagamentos = {{formas[0], total / 2}, {formas[3], total - total / 2}};
    else
        pagamentos = {{formas[k % 4], total}};
    Cents dinheiro = 0;
    for (const PagamentoInput &p : pagamentos) {
        c.execute(QStringLiteral("INSERT INTO pagamentos_venda (venda_id, forma_pagamento, valor) VALUES (?, ?, ?)"),
                  {venda, p.forma_pagamento, p.valor});
        if (p.forma_pagamento == formas[0])
            dinheiro += p.valor;
    }
    // Pix and card money does not enter the drawer, so such a sale leaves no cash movement.
    if (dinheiro == 0)
        return 0;
    const QString movimento = QStringLiteral("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, "
                                             "observacao, data_hora) VALUES (?, ?, ?, ?, ?, ?)");
    c.execute(movimento, {kCaixa, abertura, QStringLiteral("venda"), dinheiro, QStringLiteral("Venda #%1").arg(venda),
                          timestamp(quando)});
    if (!cancelada)
        return dinheiro;
    // The sale's entry stays and an opposite one follows two minutes later, so the pair adds
    // nothing to the drawer.
    c.execute(movimento,
              {kCaixa, abertura, QStringLiteral("cancelamento"), -dinheiro,
               QStringLiteral("Cancelamento venda #%1: cliente desistiu").arg(venda), timestamp(quando.addSecs(120))});
    return 0;
}

void semearTurnos(Connection &c)
{
    std::vector<ProdutoVendido> produtos;
    for (const SqlRow &l : c.select(QStringLiteral("SELECT id, preco_venda FROM produtos ORDER BY id")))
        produtos.push_back({l.integer(u"id"), l.integer(u"preco_venda")});

    const QString movimento = QStringLiteral("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, "
                                             "usuario, observacao, data_hora) VALUES (?, ?, ?, ?, 'Ana', ?, ?)");
    const QDateTime primeiro(QDate(2024, 1, 2), QTime(11, 0), Qt::UTC);
    const Cents fundo = 20000;
    // One shift a day, each closed before the next opens, so at most one is open at a time.
    for (int t = 0; t < kTurnos; ++t) {
        const QDateTime abre = primeiro.addDays(t);
        const qint64 abertura =
            c.execute(QStringLiteral("INSERT INTO aberturas_caixa (caixa_id, valor_abertura, data_abertura, status, "
                                     "aberto_por) VALUES (?, ?, ?, 'aberto', 'Ana')"),
                      {kCaixa, fundo, timestamp(abre)})
                .lastInsertId;
        c.execute(movimento, {kCaixa, abertura, QStringLiteral("reforco"), 5000, QStringLiteral("Troco"),
                              timestamp(abre.addSecs(2 * 3600))});
        c.execute(movimento, {kCaixa, abertura, QStringLiteral("sangria"), -10000, QStringLiteral("Depósito"),
                              timestamp(abre.addSecs(6 * 3600))});
        // The expected cash starts at 20000 + 5000 - 10000 = 15000, and semearVenda answers what
        // each sale adds.
        Cents gaveta = fundo + 5000 - 10000;
        // Sales come six minutes apart from the tenth minute on; the hundredth falls 10 h 4 min
        // in, before the closing at 11 h.
        for (int v = 0; v < kVendasPorTurno; ++v)
            gaveta += semearVenda(c, produtos, abertura, t * kVendasPorTurno + v, abre.addSecs(600 + v * 360));
        if (t + 1 == kTurnos)
            break; // the current shift stays open
        // The counted value is off by -300 to +300 cents over a seven-shift cycle, so the history
        // holds shortages, surpluses and exact closings.
        c.execute(QStringLiteral("UPDATE aberturas_caixa SET status = 'fechado', valor_fechamento = ?, "
                                 "data_fechamento = ?, fechado_por = 'Ana' WHERE id = ?"),
                  {gaveta + (t % 7 - 3) * 100, timestamp(abre.addSecs(11 * 3600)), abertura});
    }
}

void semearMovimento()
{
    // Products come first because the sales pick from them, and customers come before shifts
    // because the sales carry their ids.
    semearProdutos();
    {
        // One transaction covers the tens of thousands of inserts, since a commit per statement
        // would be far slower. The block gives the connection back before the loyalty settings are
        // saved.
        ConnectionLease conexao = getDb().lease();
        ImmediateTransaction transacao(*conexao);
        semearClientes(*conexao);
        semearTurnos(*conexao);
        transacao.commit();
    }
    const FidelidadeRepository fidelidade;
    FidelidadeConfig config = fidelidade.getConfig();
    config.ativo = true;
    config.tipo = TipoPlano::selos;
    fidelidade.saveConfig(config);
}

} // namespace

void ativarLoja(const QString &nome, const std::function<void()> &semear)
{
    if (g_ativa == nome)
        return;
    std::unique_ptr<QTemporaryDir> &pasta = g_lojas[nome];
    const bool nova = !pasta;
    if (nova)
        pasta = std::make_unique<QTemporaryDir>();
    // The old database is closed before the variable changes, and getDb comes after it so that it
    // opens in the new folder. The seed runs last because it goes through getDb itself.
    resetDatabase();
    qputenv("XDG_DATA_HOME", pasta->path().toUtf8());
    g_ativa = nome;
    try {
        getDb();
        if (nova && semear)
            semear();
    } catch (const Failure &e) {
        std::fprintf(stderr, "loja de teste %s: %s\n", qPrintable(nome), e.what());
        std::exit(1);
    }
}

void encerrarLojas()
{
    // The database is closed before its folder is deleted. With g_ativa cleared, a later
    // ativarLoja builds its shop anew instead of returning early.
    resetDatabase();
    g_lojas.clear();
    g_ativa.clear();
}

void usarLojaVazia()
{
    ativarLoja(QStringLiteral("vazia"));
}

void usarCatalogo()
{
    ativarLoja(QStringLiteral("catalogo"), &semearProdutos);
}

void usarLojaMovimentada()
{
    ativarLoja(QStringLiteral("movimentada"), &semearMovimento);
}

qint64 maiorId(const QString &tabela)
{
    // MAX without GROUP BY answers one row even for an empty table, so front() has a row to read.
    // The name is pasted in because SQL cannot bind a table name.
    return getDb().select(QStringLiteral("SELECT MAX(id) AS id FROM %1").arg(tabela)).front().integer(u"id");
}

std::vector<ProdutoInput> gerarProdutos(int quantidade, int primeiro)
{
    std::vector<ProdutoInput> produtos;
    produtos.reserve(size_t(quantidade));
    for (int i = primeiro; i < primeiro + quantidade; ++i) {
        ProdutoInput p;
        // The kind changes with each product and the finish every six; the final number keeps
        // names distinct, as in "Tiara Dourado 11".
        p.nome = QStringLiteral("%1 %2 %3").arg(kTipos[i % 6], kAcabamentos[i / 6 % 5]).arg(i);
        p.sku = skuGerado(i);
        p.codigo_barras = codigoGerado(i);
        p.categoria = kCategorias[i % 5];
        p.preco_venda = precoGerado(i);
        p.custo = p.preco_venda * 2 / 5;
        p.estoque_atual = 20 + i % 40;
        if (i % 3 == 0)
            p.descricao = QStringLiteral("Banho de ouro 18k, antialérgico");
        produtos.push_back(std::move(p));
    }
    return produtos;
}

QString gerarCsvProdutos(int linhas)
{
    QStringList texto{QStringLiteral("Nome;SKU;Preço;Custo;Estoque;Código de barras;Categoria;Descrição")};
    texto.reserve(linhas + 1);
    for (int r = 1; r <= linhas; ++r) {
        // Every third row names a product of the catalogue, the others are new.
        const int i = r % 3 == 1 ? r / 3 % kProdutos + 1 : kProdutos + r;
        // Row 1 updates product 1 and row 4 product 2; row 2 is new as "NOVO-2" and row 3 has no
        // SKU. After 15000 rows the updates start again at product 1.
        const QString sku = r % 3 == 1 ? skuGerado(i) : r % 3 == 2 ? QStringLiteral("NOVO-%1").arg(r) : QString();
        const Cents preco = precoGerado(i);
        const QString reais = QStringLiteral("%1%2,%3")
                                  .arg(r % 2 ? QStringLiteral("R$ ") : QString())
                                  .arg(preco / 100)
                                  .arg(preco % 100, 2, 10, QLatin1Char('0'));
        // The fields must follow the header's order. Cost is cut to whole reais (4690 cents gives
        // 18), and every seventh row has a description with the separator inside quotes.
        texto.append(QStringList{QStringLiteral("%1 %2 %3").arg(kTipos[i % 6], kAcabamentos[i / 6 % 5]).arg(i), sku,
                                 reais, QString::number(preco * 2 / 5 / 100), QString::number(i % 40),
                                 codigoGerado(i).value_or(QString()), kCategorias[i % 5],
                                 r % 7 ? QString() : QStringLiteral("\"Banho de ouro; antialérgico\"")}
                         .join(QLatin1Char(';')));
    }
    return texto.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace pdv::bench
