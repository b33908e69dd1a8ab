/*
 * Builds the shops the scale benchmarks run on, with each name, SKU, barcode, price and sale
 * computed from its number, so equal sizes give equal data. The application's own database layer
 * creates the file, a raw SQLite connection fills it in one transaction, and the application then
 * opens it again. Shops with sales are kept in the cache folder and reused once complete; bare
 * catalogues live in temporary folders until the process ends. The CSV generator uses the same
 * formulas, which is how its rows match or miss the products of a seeded catalogue.
 */
#include "LojaEscala.h"

#include "core/Failure.h"
#include "core/Money.h"
#include "core/data/Database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace pdv::bench {

namespace {

// The functions below index these lists with literal remainders (6 types, 5 finishes, 5
// categories), so a change of length must be made there too.
const char *const kTipos[] = {"Anel", "Brinco", "Colar", "Pulseira", "Tornozeleira", "Tiara"};
const char *const kAcabamentos[] = {"Prata", "Dourado", "Pérola", "Aço Inox", "Resina"};
const char *const kCategorias[] = {"Anéis", "Brincos", "Colares", "Pulseiras", "Acessórios"};

// Letters no other part of a generated name, SKU or barcode uses: the lines take theirs
// from the first five, the models need at least one of the last five, so neither ever
// contains the other.
const char kLetrasLinha[] = "fghjk";
// The order counts: positions 5 to 9 hold the letters that kLetrasLinha lacks, and gerarModelos
// tests for them by index.
const char kLetrasModelo[] = "fghjkmqvwy";

// Writes each number from 0 to 9999 as four letters, one per decimal digit, and keeps those with a
// digit of 5 or more. That drops 5^4 = 625 codes and leaves 9375. Number 12 gives "ffgh" and is
// dropped; number 5 gives "fffm" and is the first kept.
std::vector<QString> gerarModelos()
{
    std::vector<QString> modelos;
    for (int k = 0; k < 10000; ++k) {
        QString codigo;
        bool raro = false;
        for (int n = k, d = 0; d < 4; ++d, n /= 10) {
            codigo.prepend(QLatin1Char(kLetrasModelo[n % 10]));
            raro = raro || n % 10 >= 5;
        }
        if (raro)
            modelos.push_back(codigo);
    }
    return modelos;
}

const std::vector<QString> &modelos()
{
    static const std::vector<QString> lista = gerarModelos();
    return lista;
}

[[noreturn]] void falhar(const char *onde, sqlite3 *db)
{
    std::fprintf(stderr, "loja de escala (%s): %s\n", onde, db ? sqlite3_errmsg(db) : "?");
    std::exit(1);
}

// A prepared statement run many times with positional values.
class Insercao {
public:
    // The persistent flag tells SQLite the statement will live long, as each one here serves a
    // whole seeding loop. A statement that can't be prepared ends the process.
    Insercao(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            falhar(sql, db);
    }
    ~Insercao() { sqlite3_finalize(m_stmt); }
    Insercao(const Insercao &) = delete;
    Insercao &operator=(const Insercao &) = delete;

    // Values are bound from left to right, so a chain of calls must follow the order of the
    // placeholders. SQLite numbers them from 1, hence the increment before use.
    Insercao &i(qint64 v)
    {
        sqlite3_bind_int64(m_stmt, ++m_n, v);
        return *this;
    }
    Insercao &t(const QByteArray &v)
    {
        // SQLite takes its own copy of the text. Callers pass temporaries and often run the
        // statement several lines later, when those are gone.
        sqlite3_bind_text(m_stmt, ++m_n, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insercao &t(const char *v)
    {
        sqlite3_bind_text(m_stmt, ++m_n, v, -1, SQLITE_TRANSIENT);
        return *this;
    }
    Insercao &nulo()
    {
        sqlite3_bind_null(m_stmt, ++m_n);
        return *this;
    }
    // Runs the statement and readies it for the next row. A reset keeps the old bindings, so a
    // placeholder left unbound would repeat the previous row's value; callers bind each one, with
    // nulo() where there is none. The answered row id links a sale to its items and payments.
    qint64 rodar()
    {
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            falhar(sqlite3_sql(m_stmt), m_db);
        sqlite3_reset(m_stmt);
        m_n = 0;
        return sqlite3_last_insert_rowid(m_db);
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_n = 0;
};

void executar(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        falhar(sql, db);
}

// Formats seconds since 1970 as UTC text in the shape of SQLite's CURRENT_TIMESTAMP: 1609758000
// gives "2021-01-04 11:00:00".
QByteArray instante(qint64 segundos)
{
    const std::time_t t = std::time_t(segundos);
    std::tm partes{};
    gmtime_r(&t, &partes);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", partes.tm_year + 1900, partes.tm_mon + 1,
                  partes.tm_mday, partes.tm_hour, partes.tm_min, partes.tm_sec);
    return QByteArray(texto);
}

// Prices in cents, from 990 to 12890 in steps of 100, repeating every 120 products. Product 1
// costs 990 + 37 * 100 = 4690. Sales and CSV rows call this again instead of reading the price
// from the database.
Cents precoEscala(qint64 i)
{
    return 990 + Cents(i * 37 % 120) * 100;
}

// The first trading day, 2021-01-04 11:00 UTC (08:00 at the shop).
constexpr qint64 kInicio = 1609758000;

// Ids are set explicitly from 1 without gaps, so semearVendas can compute a product's id and price
// without a query.
void semearProdutos(sqlite3 *db, qint64 produtos)
{
    Insercao ins(db,
                 "INSERT INTO produtos (id, nome, sku, codigo_barras, categoria, preco_venda, custo, estoque_atual, "
                 "ativo, descricao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (qint64 i = 1; i <= produtos; ++i) {
        ins.i(i).t(nomeProdutoEscala(i, produtos).toUtf8()).t(skuEscala(i).toUtf8());
        const QString codigo = codigoBarrasEscala(i);
        if (codigo.isEmpty())
            ins.nulo();
        else
            ins.t(codigo.toUtf8());
        ins.t(kCategorias[i % 5]).i(precoEscala(i)).i(precoEscala(i) * 2 / 5).i(20 + i % 40).i(ativoEscala(i) ? 1 : 0);
        if (i % 3 == 0)
            ins.t("Banho de ouro 18k, antialérgico");
        else
            ins.nulo();
        ins.rodar();
    }
}

void semearVendas(sqlite3 *db, const TamanhoLoja &tam)
{
    Insercao cliente(db,
                     "INSERT INTO clientes (id, nome, telefone, created_at) VALUES (?, ?, ?, '2020-12-01 12:00:00')");
    for (qint64 c = 1; c <= tam.clientes; ++c)
        cliente.i(c).t(QStringLiteral("Cliente %1").arg(c).toUtf8()).t(QByteArray::number(11940000000 + c)).rodar();

    Insercao abre(db, "INSERT INTO aberturas_caixa (id, caixa_id, valor_abertura, valor_fechamento, data_abertura, "
                      "data_fechamento, status, aberto_por, fechado_por) VALUES (?, 1, 20000, ?, ?, ?, ?, 'Ana', ?)");
    Insercao venda(db, "INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, desconto_total, total_final, "
                       "data_hora, status, operador, valor_recebido) VALUES (1, ?, ?, ?, ?, ?, ?, ?, 'Ana', ?)");
    Insercao item(db, "INSERT INTO itens_venda (venda_id, produto_id, quantidade, preco_unitario, desconto_item, "
                      "subtotal) VALUES (?, ?, ?, ?, 0, ?)");
    Insercao pagamento(db, "INSERT INTO pagamentos_venda (venda_id, forma_pagamento, valor) VALUES (?, ?, ?)");
    Insercao movimento(db, "INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, usuario, observacao, "
                           "data_hora) VALUES (1, ?, ?, ?, 'Ana', ?, ?)");
    Insercao resgate(db, "INSERT INTO fidelidade_resgates (cliente_id, venda_id, data_hora, tipo_plano, premio_tipo, "
                         "premio_valor, desconto_aplicado) VALUES (?, ?, ?, 'selos', 'percentual', 10, ?)");

    // Purchases since the last reward, indexed by customer id; ids start at 1, so slot 0 stays
    // unused.
    std::vector<int> compras(size_t(tam.clientes + 1), 0);
    const char *const formas[] = {"dinheiro", "pix", "cartao_debito", "cartao_credito"};
    qint64 k = 0;
    for (qint64 dia = 0; dia < kDiasEscala; ++dia) {
        const qint64 abertura = dia + 1;
        const qint64 inicio = kInicio + dia * 86400;
        const bool ultimo = dia + 1 == kDiasEscala;
        // A running quota spreads the sales evenly and ends exactly at the total. With 10 days and
        // 25 sales, the days would end at 2, 5, 7, 10 and so on up to 25; k carries on from day to
        // day.
        const qint64 fim = (dia + 1) * tam.vendas / kDiasEscala;
        const qint64 vendasDoDia = fim - k;
        // Opening amount, plus the reinforcement, less the withdrawal: 15000 cents. It must agree
        // with the 20000 in the SQL of abre and the two movements below.
        Cents gaveta = 20000 + 5000 - 10000;
        // The id is fixed in advance, so the day's sales and movements can carry it although this
        // row is written last, after the drawer's total is known.
        abre.i(abertura);
        // The closing amount and time are filled in below, once the day's cash is known.
        std::vector<std::pair<QByteArray, qint64>> pendentes;
        movimento.i(abertura).t("reforco").i(5000).t("Troco").t(instante(inicio + 2 * 3600)).rodar();
        movimento.i(abertura).t("sangria").i(-10000).t("Depósito").t(instante(inicio + 6 * 3600)).rodar();
        for (qint64 n = 0; k < fim; ++k, ++n) {
            // Sales start ten minutes after opening and spread over 39000 seconds, so the last one
            // falls before the closing at 11 hours, 39600 seconds.
            const qint64 quando = inicio + 600 + n * 39000 / std::max<qint64>(vendasDoDia, 1);
            const QByteArray hora = instante(quando);
            const int linhas = 1 + int(k % 4);
            Cents subtotal = 0;
            qint64 produtosLinha[4];
            qint64 quantidades[4];
            for (int j = 0; j < linhas; ++j) {
                qint64 p = (k * 7919 + j * 104729) % tam.produtos + 1;
                // Inactive products are the multiples of 20, so one step forward is enough: 40
                // becomes 41, and the last product of a catalogue of 100 wraps to 1.
                if (!ativoEscala(p))
                    p = p % tam.produtos + 1;
                produtosLinha[j] = p;
                quantidades[j] = 1 + (k + j) % 3;
                subtotal += precoEscala(p) * quantidades[j];
            }
            const Cents desconto = k % 10 == 0 ? subtotal / 20 : 0;
            const Cents total = subtotal - desconto;
            // Sales 7, 57, 107 and so on. These numbers are odd and never multiples of 5, so a
            // cancelled sale has no customer, and cash is returned only from split payments.
            const bool cancelada = k % 50 == 7;
            // One sale in five has a customer; 0 stands for none.
            const qint64 c = k % 5 == 0 ? (k / 5 * 7) % tam.clientes + 1 : 0;
            const int forma = int(k % 4);
            venda.i(abertura);
            if (c)
                venda.i(c);
            else
                venda.nulo();
            venda.i(subtotal).i(desconto).i(total).t(hora).t(cancelada ? "cancelada" : "concluida");
            // Only sales paid wholly in cash record an amount received: the next multiple of 5000
            // cents above the total. A total of 4690 gives 5000, and exactly 5000 gives 10000.
            if (forma == 0)
                venda.i((total / 5000 + 1) * 5000);
            else
                venda.nulo();
            const qint64 id = venda.rodar();
            for (int j = 0; j < linhas; ++j) {
                const Cents preco = precoEscala(produtosLinha[j]);
                item.i(id).i(produtosLinha[j]).i(quantidades[j]).i(preco).i(preco * quantidades[j]).rodar();
            }
            Cents dinheiro = 0;
            if (forma == 3) {
                // Half in cash, rounded down, and the rest by card, so the two add up to the total
                // even when it is odd: 4691 splits into 2345 and 2346.
                pagamento.i(id).t(formas[0]).i(total / 2).rodar();
                pagamento.i(id).t(formas[3]).i(total - total / 2).rodar();
                dinheiro = total / 2;
            } else {
                pagamento.i(id).t(formas[forma]).i(total).rodar();
                dinheiro = forma == 0 ? total : 0;
            }
            if (dinheiro > 0) {
                movimento.i(abertura).t("venda").i(dinheiro).nulo().t(hora).rodar();
                gaveta += dinheiro;
                if (cancelada) {
                    movimento.i(abertura)
                        .t("cancelamento")
                        .i(-dinheiro)
                        .t(QStringLiteral("Cancelamento venda #%1: cliente desistiu").arg(id).toUtf8())
                        .t(instante(quando + 120))
                        .rodar();
                    gaveta -= dinheiro;
                }
            }
            // Nine customers in ten redeem their reward every few purchases; the tenth never does.
            if (c && !cancelada && c % 10 != 0 && ++compras[size_t(c)] >= 6 + c % 5) {
                resgate.i(c).i(id).t(hora).i(total / 10).rodar();
                compras[size_t(c)] = 0;
            }
        }
        // The last day stays open, with null closing fields. The others close with a counted
        // amount from 300 cents under to 300 over the expected drawer, by the day's remainder of
        // 7.
        if (ultimo)
            abre.nulo().t(instante(inicio)).nulo().t("aberto").nulo().rodar();
        else
            abre.i(gaveta + (dia % 7 - 3) * 100)
                .t(instante(inicio))
                .t(instante(inicio + 11 * 3600))
                .t("fechado")
                .t("Ana")
                .rodar();
    }
    executar(db, "UPDATE fidelidade_config SET ativo = 1, tipo = 'selos' WHERE id = 1");
}

QString caminhoDoBanco()
{
    return getDb().select(QStringLiteral("PRAGMA database_list")).front().text(u"file");
}

// Opens the shop's folder as the data folder; answers the database path.
QString abrirPasta(const QString &pasta)
{
    // The connection is dropped and the folder changed before caminhoDoBanco asks for the
    // database, so that it opens in the new place.
    resetDatabase();
    qputenv("XDG_DATA_HOME", pasta.toUtf8());
    try {
        return caminhoDoBanco();
    } catch (const Failure &e) {
        std::fprintf(stderr, "loja de escala: %s\n", e.what());
        std::exit(1);
    }
}

// Writes rows straight into a freshly migrated file: the read indexes and the search
// table (with its triggers) go first and come back at the next open, built in one pass.
void semearDireto(const QString &pasta, const std::function<void(sqlite3 *)> &semear)
{
    const QString caminho = abrirPasta(pasta);
    resetDatabase();
    sqlite3 *db = nullptr;
    if (sqlite3_open(caminho.toUtf8().constData(), &db) != SQLITE_OK)
        falhar("open", db);
    std::vector<QByteArray> remover;
    sqlite3_stmt *stmt = nullptr;
    // The query writes the DROP statements itself, taking the word INDEX or TRIGGER from the type
    // column. They are collected first and run after the finalize, since SQLite refuses to drop a
    // table while a statement is still reading.
    sqlite3_prepare_v2(db,
                       "SELECT 'DROP ' || type || ' IF EXISTS ' || name FROM sqlite_master WHERE (type = 'index' AND "
                       "name LIKE 'idx_leitura_%') OR type = 'trigger' UNION ALL SELECT 'DROP TABLE IF EXISTS ' || "
                       "name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'",
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        remover.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const QByteArray &sql : remover)
        executar(db, sql.constData());
    // Must come before BEGIN, as SQLite doesn't change this setting inside a transaction. It holds
    // for this connection only.
    executar(db, "PRAGMA synchronous = OFF");
    executar(db, "BEGIN");
    semear(db);
    executar(db, "COMMIT");
    // Moves what the write-ahead log holds into the database file and empties the log, so
    // benchmarks don't start with a large one.
    executar(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
    abrirPasta(pasta);
}

// Keeps each temporary folder alive until the process ends, because the database inside stays in
// use after the function that made it returns.
std::vector<std::unique_ptr<QTemporaryDir>> g_temporarias;

} // namespace

// Four base-5 digits as letters: 7 is 0012 and gives "ffgh". Codes repeat after 625, well past the
// 100 lines that names use.
QString linhaEscala(qint64 k)
{
    QString codigo;
    for (qint64 n = k, d = 0; d < 4; ++d, n /= 5)
        codigo.prepend(QLatin1Char(kLetrasLinha[n % 5]));
    return codigo;
}

// About one model per hundred products, between 1 and the 9375 codes there are: 50 products give
// 1, 10000 give 100.
qint64 modelosEscala(qint64 produtos)
{
    return std::clamp<qint64>(produtos / 100, 1, qint64(modelos().size()));
}

QString modeloEscala(qint64 k)
{
    return modelos()[size_t(k) % modelos().size()];
}

// The catalogue size takes part through the number of models, so a product keeps its name only
// when callers pass the same size. Product 107 of 10000 is "Tiara Pérola ffgh fffq 107".
QString nomeProdutoEscala(qint64 i, qint64 produtos)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QString::fromUtf8(kTipos[i % 6]), QString::fromUtf8(kAcabamentos[i / 6 % 5]), linhaEscala(i % 100),
             modeloEscala(i / 100 % modelosEscala(produtos)))
        .arg(i);
}

// Two shapes of SKU: 8 gives "BIJ-0000008" and 7 gives "1007". The prefix keeps them from
// colliding.
QString skuEscala(qint64 i)
{
    return i % 4 == 0 ? QStringLiteral("BIJ-%1").arg(i, 7, 10, QLatin1Char('0')) : QString::number(1000 + i);
}

// An EAN-13 code, or empty text for one product in ten. Digits weigh 1 and 3 in turn: product 1
// sums to 43, so its check digit is 7 and the code "7890000000017". The outer remainder turns a 10
// into 0. Thirteen digits hold for numbers up to 999999999.
QString codigoBarrasEscala(qint64 i)
{
    if (i % 10 == 0)
        return {};
    const QString base = QStringLiteral("789%1").arg(i, 9, 10, QLatin1Char('0'));
    int soma = 0;
    for (int d = 0; d < 12; ++d)
        soma += (base[d].unicode() - u'0') * (d % 2 ? 3 : 1);
    return base + QString::number((10 - soma % 10) % 10);
}

bool ativoEscala(qint64 i)
{
    return i % 20 != 0;
}

QString usarLojaEscala(const TamanhoLoja &tam)
{
    const QString raiz =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/pdv-bench");
    // The folder name carries the sizes and the generator version. A change to the generated data
    // needs a new kVersaoGerador, or shops already built would be reused as they are.
    const QString pasta =
        raiz +
        QStringLiteral("/loja-%1p-%2v-%3c-g%4").arg(tam.produtos).arg(tam.vendas).arg(tam.clientes).arg(kVersaoGerador);
    const QString pronto = pasta + QStringLiteral("/pronto");
    if (QFile::exists(pronto))
        return abrirPasta(pasta);
    // Shops of other generator versions are stale: removed with this one's partial build.
    for (const QString &nome : QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!nome.endsWith(QStringLiteral("-g%1").arg(kVersaoGerador)) || raiz + u'/' + nome == pasta)
            QDir(raiz + u'/' + nome).removeRecursively();
    }
    QDir().mkpath(pasta);
    std::fprintf(stderr, "gerando a loja %s...\n", qPrintable(pasta));
    semearDireto(pasta, [&](sqlite3 *db) {
        semearProdutos(db, tam.produtos);
        if (tam.vendas > 0)
            semearVendas(db, tam);
    });
    // The marker is written only after the seeding has finished. A run cut short leaves a folder
    // without it, which the next run removes and builds again.
    QFile marca(pronto);
    marca.open(QIODevice::WriteOnly);
    return abrirPasta(pasta);
}

QString usarCatalogoTemporario(qint64 produtos)
{
    auto pasta = std::make_unique<QTemporaryDir>();
    const QString caminho = pasta->path();
    g_temporarias.push_back(std::move(pasta));
    // An empty catalogue needs no seeding: opening the folder below is enough to create its
    // database.
    if (produtos > 0)
        semearDireto(caminho, [&](sqlite3 *db) { semearProdutos(db, produtos); });
    return abrirPasta(caminho);
}

// With atualizar the rows are products 1 to linhas, matching a catalogue seeded with that size, at
// 100 cents more. Without it they are linhas + 1 to twice linhas, so no SKU matches.
QByteArray csvEscala(qint64 linhas, bool atualizar, bool renomear)
{
    QByteArray texto = "Nome;SKU;Preço;Custo;Estoque;Código de barras;Categoria;Descrição\r\n";
    texto.reserve(linhas * 90);
    for (qint64 r = 1; r <= linhas; ++r) {
        // An update reprices the product; a new row takes numbers past the catalogue.
        const qint64 i = atualizar ? r : linhas + r;
        const Cents preco = precoEscala(i) + (atualizar ? 100 : 0);
        texto += nomeProdutoEscala(i, linhas).toUtf8();
        if (renomear)
            texto += " novo";
        // Formats vary on purpose for the reader: odd rows carry "R$ ", and one row in seven a
        // quoted description with the separator inside. Adding 100 and cutting the first digit
        // keeps two decimals: 5 cents becomes 105, then "05". The cost is cut to whole units.
        texto += ';' + skuEscala(i).toUtf8() + ';' + (r % 2 ? "R$ " : "") + QByteArray::number(preco / 100) + ',' +
                 QByteArray::number(preco % 100 + 100).mid(1) + ';' + QByteArray::number(preco * 2 / 5 / 100) + ';' +
                 QByteArray::number(i % 40) + ';' + codigoBarrasEscala(i).toUtf8() + ';' +
                 QByteArray(kCategorias[i % 5]) + ';' + (r % 7 ? "" : "\"Banho de ouro; antialérgico\"") + "\r\n";
    }
    return texto;
}

} // namespace pdv::bench
