#include "core/data/Migrations.h"

#include "core/Failure.h"
#include "core/data/Schema.h"
#include "core/data/Transaction.h"

#include <mutex>

namespace pdv {

using namespace schema;

namespace {

QString sql(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The layout questions, asked of a pooled handle or of the connection holding the migration.
template <typename Db> bool hasTable(Db &db, const QString &table)
{
    return !db.select(sql(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).empty();
}

template <typename Db> bool hasColumn(Db &db, const QString &table, const QString &column)
{
    // The table name is written into the text: callers pass only the layout's own names.
    const SqlRows rows = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (const SqlRow &row : rows) {
        if (row.text(u"name") == column)
            return true;
    }
    return false;
}

template <typename Db> int versionOf(Db &db)
{
    const SqlRows rows = db.select(sql(u"PRAGMA user_version"));
    return rows.empty() ? 0 : int(rows.front().integer(u"user_version"));
}

// Whether the cash movement table takes the "devolucao" kind (step 10 rebuilt it).
template <typename Db> bool movimentosAceitamDevolucao(Db &db)
{
    const SqlRows rows =
        db.select(sql(u"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'movimentos_caixa'"));
    return !rows.empty() && rows.front().text(u"sql").contains(sql(u"'devolucao'"));
}

// Lowers the version while the tables or columns of a level are missing; the first
// missing level decides, so a half-migrated file re-runs every step above it.
template <typename Db> int repairedVersion(Db &db, int v)
{
    struct Check {
        int level;
        bool (*present)(Db &);
    };
    static const Check checks[] = {
        {2, [](Db &d) { return hasTable(d, sql(u"usuarios")); }},
        {3, [](Db &d) { return hasTable(d, sql(u"categorias")); }},
        {4, [](Db &d) { return hasColumn(d, sql(u"aberturas_caixa"), sql(u"aberto_por")); }},
        {5, [](Db &d) { return hasTable(d, sql(u"fidelidade_config")); }},
        {6, [](Db &d) { return hasTable(d, sql(u"promocoes")); }},
        {7, [](Db &d) { return hasColumn(d, sql(u"promocoes"), sql(u"desconto_pct")); }},
        {8, [](Db &d) { return hasColumn(d, sql(u"vendas"), sql(u"valor_recebido")); }},
        {9, [](Db &d) { return hasTable(d, sql(u"autorizacoes")); }},
        {10,
         [](Db &d) {
             return hasTable(d, sql(u"usos_vale_troca")) && hasColumn(d, sql(u"pagamentos_venda"), sql(u"parcelas")) &&
                    movimentosAceitamDevolucao(d);
         }},
        {11, [](Db &d) { return hasColumn(d, sql(u"aberturas_caixa"), sql(u"motivo_diferenca")); }},
    };
    for (const Check &check : checks) {
        if (v >= check.level && !check.present(db))
            return check.level - 1;
    }
    return v;
}

QString freeLegacyName(Connection &db, const QString &table)
{
    QString candidate = table + QStringLiteral("_legado");
    for (int n = 2; hasTable(db, candidate); ++n)
        candidate = QStringLiteral("%1_legado%2").arg(table).arg(n);
    return candidate;
}

// A version-0 file may still hold tables of the earlier unversioned layout under the
// names step 1 uses. Their rows are not carried over, but they are not dropped either:
// when any of them lacks a column of the current layout, all of them are renamed to
// "<name>_legado" together (so their references to each other follow).
void setAsideEarlierLayout(Connection &db)
{
    QStringList present;
    bool earlierLayout = false;
    for (const TableLayout &table : firstStepTables()) {
        if (!hasTable(db, table.name))
            continue;
        present.append(table.name);
        for (const QString &column : table.columns) {
            if (!hasColumn(db, table.name, column))
                earlierLayout = true;
        }
    }
    if (!earlierLayout)
        return;
    for (const QString &table : std::as_const(present))
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, freeLegacyName(db, table)));
}

void step1(Connection &db)
{
    setAsideEarlierLayout(db);
    for (const TableLayout &table : firstStepTables())
        db.execute(table.create());
    // One register, however often this step runs on the same file.
    db.execute(sql(u"INSERT INTO caixas (nome) SELECT 'Caixa Principal' WHERE NOT EXISTS (SELECT 1 FROM caixas)"));
}

void step3(Connection &db)
{
    db.execute(createCategorias());
    db.execute(sql(u"INSERT OR IGNORE INTO categorias (nome) SELECT DISTINCT categoria FROM produtos "
                   u"WHERE categoria IS NOT NULL AND TRIM(categoria) <> '';"));
}

void step4(Connection &db)
{
    if (!hasColumn(db, sql(u"aberturas_caixa"), sql(u"aberto_por")))
        db.execute(sql(u"ALTER TABLE aberturas_caixa ADD COLUMN aberto_por TEXT"));
    if (!hasColumn(db, sql(u"aberturas_caixa"), sql(u"fechado_por")))
        db.execute(sql(u"ALTER TABLE aberturas_caixa ADD COLUMN fechado_por TEXT"));
}

void step5(Connection &db)
{
    db.execute(createFidelidadeConfig());
    db.execute(sql(u"INSERT OR IGNORE INTO fidelidade_config (id) VALUES (1)"));
    db.execute(createFidelidadeResgates());
}

void step6(Connection &db)
{
    db.execute(createPromocoesV6());
    for (const QString &index : promocoesIndexes())
        db.execute(index);
}

// Rebuilds promocoes with the fourth kind and desconto_pct, keeping ids and timestamps.
void step7(Connection &db)
{
    if (hasColumn(db, sql(u"promocoes"), sql(u"desconto_pct")))
        return;
    db.execute(createPromocoesV7());
    db.execute(sql(u"INSERT INTO promocoes_v7 (id, produto_id, tipo, ativo, valor_cents, leve_qtd, "
                   u"pague_qtd, created_at, updated_at) SELECT id, produto_id, tipo, ativo, "
                   u"valor_cents, leve_qtd, pague_qtd, created_at, updated_at FROM promocoes;"));
    db.execute(sql(u"DROP TABLE promocoes"));
    db.execute(sql(u"ALTER TABLE promocoes_v7 RENAME TO promocoes"));
    for (const QString &index : promocoesIndexes())
        db.execute(index);
}

void step8(Connection &db)
{
    if (!hasColumn(db, sql(u"vendas"), sql(u"valor_recebido")))
        db.execute(sql(u"ALTER TABLE vendas ADD COLUMN valor_recebido INTEGER"));
}

// The permission rules start empty: a rule without a row holds its default (what an
// operator could do before the rules existed), so an upgraded file behaves as it did.
void step9(Connection &db)
{
    db.execute(createPermissoes());
    db.execute(createAutorizacoes());
    db.execute(sql(u"CREATE INDEX IF NOT EXISTS idx_autorizacoes_data ON autorizacoes(data_hora)"));
}

// Returns, store credits and card instalments. The cash movement table is rebuilt with
// the "devolucao" kind, keeping ids and rows; every other table is new, and the
// instalments of the payments already recorded are 1.
void step10(Connection &db)
{
    if (!movimentosAceitamDevolucao(db)) {
        db.execute(createMovimentosCaixaV10());
        db.execute(sql(u"INSERT INTO movimentos_caixa_v10 (id, caixa_id, abertura_id, tipo, valor, usuario, "
                       u"observacao, data_hora) SELECT id, caixa_id, abertura_id, tipo, valor, usuario, observacao, "
                       u"data_hora FROM movimentos_caixa"));
        db.execute(sql(u"DROP TABLE movimentos_caixa"));
        db.execute(sql(u"ALTER TABLE movimentos_caixa_v10 RENAME TO movimentos_caixa"));
    }
    if (!hasColumn(db, sql(u"pagamentos_venda"), sql(u"parcelas")))
        db.execute(sql(u"ALTER TABLE pagamentos_venda ADD COLUMN parcelas INTEGER NOT NULL DEFAULT 1 "
                       u"CHECK(parcelas BETWEEN 1 AND 12)"));
    db.execute(createDevolucoes());
    db.execute(createItensDevolucao());
    db.execute(createValesTroca());
    db.execute(createUsosValeTroca());
    for (const QString &index : devolucoesIndexes())
        db.execute(index);
}

// The reason typed for a shortage or surplus at closing; shifts closed before have none.
void step11(Connection &db)
{
    if (!hasColumn(db, sql(u"aberturas_caixa"), sql(u"motivo_diferenca")))
        db.execute(sql(u"ALTER TABLE aberturas_caixa ADD COLUMN motivo_diferenca TEXT"));
}

// The one-time build in progress, for the screen that waits on the open.
std::mutex g_mutexPreparacao;
std::optional<PreparacaoBanco> g_preparacao;

// Publishes the build's progress while it lives.
class Andamento {
public:
    explicit Andamento(int etapas)
    {
        if (etapas > 0)
            publicar([&](PreparacaoBanco &p) { p = {0, etapas, 0, 0}; });
    }
    ~Andamento()
    {
        std::lock_guard lock(g_mutexPreparacao);
        g_preparacao.reset();
    }
    Andamento(const Andamento &) = delete;
    Andamento &operator=(const Andamento &) = delete;

    template <class F> void publicar(F &&mudar)
    {
        std::lock_guard lock(g_mutexPreparacao);
        if (!g_preparacao)
            g_preparacao.emplace();
        mudar(*g_preparacao);
    }
};

// Products indexed per statement while the search table is filled: the progress moves
// every few hundred milliseconds on a large catalogue.
constexpr qint64 kProdutosPorLote = 20000;

// The search index, made, filled and wired in one transaction the first time a current
// file lacks it: a kill part-way leaves no table, and the next open starts it again. The
// catalogue is indexed in ranges of ids, so the progress counts products.
void criarBuscaProdutos(const DbHandle &db, Andamento &andamento)
{
    const QString tabela = QString::fromUtf16(kBuscaProdutos);
    emTransacao(db, [&](Connection &connection) {
        if (versionOf(connection) != SCHEMA_VERSION || hasTable(connection, tabela))
            return;
        const SqlRow faixa = connection
                                 .select(sql(u"SELECT COALESCE(MIN(id), 1) AS de, COALESCE(MAX(id), 0) AS ate, "
                                             u"COUNT(*) AS n FROM produtos"))
                                 .front();
        andamento.publicar([&](PreparacaoBanco &p) { p.totalLinhas = faixa.integer(u"n"); });
        connection.execute(criarTabelaBuscaProdutos());
        for (qint64 de = faixa.integer(u"de"); de <= faixa.integer(u"ate"); de += kProdutosPorLote) {
            const SqlParams faixaDoLote{de, de + kProdutosPorLote};
            connection.execute(preencherBuscaProdutos(), faixaDoLote);
            const qint64 feitas =
                connection.select(sql(u"SELECT COUNT(*) AS n FROM produtos WHERE id >= ? AND id < ?"), faixaDoLote)
                    .front()
                    .integer(u"n");
            andamento.publicar([&](PreparacaoBanco &p) { p.linhas += feitas; });
        }
        for (const QString &gatilho : gatilhosBuscaProdutos())
            connection.execute(gatilho);
    });
}

// The read indexes and the search table a file at the current version lacks. Without them
// every read answers the same, only slower, so a failure is logged and left to the next open.
void prepararLeitura(const DbHandle &db)
{
    if (versionOf(db) != SCHEMA_VERSION)
        return; // a later version is not ours
    QStringList faltando;
    for (const QString &indice : readIndexes()) {
        // "CREATE INDEX IF NOT EXISTS <name> ON …"
        const QString nome = indice.section(u' ', 5, 5);
        if (db.select(sql(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {nome}).empty())
            faltando.append(indice);
    }
    const bool semBusca = !hasTable(db, QString::fromUtf16(kBuscaProdutos));
    Andamento andamento(int(faltando.size()) + (semBusca ? 1 : 0));
    try {
        for (const QString &indice : std::as_const(faltando)) {
            db.execute(indice);
            andamento.publicar([](PreparacaoBanco &p) { ++p.feitas; });
        }
        for (const QString &comando : supersededReadIndexes())
            db.execute(comando);
        if (semBusca)
            criarBuscaProdutos(db, andamento);
    } catch (const BareError &e) {
        qWarning("Índices de leitura ou busca de produtos não criados: %s", e.what());
    }
}

} // namespace

bool tableExists(const DbHandle &db, const QString &table)
{
    return hasTable(db, table);
}

bool columnExists(const DbHandle &db, const QString &table, const QString &column)
{
    return hasColumn(db, table, column);
}

int userVersion(const DbHandle &db)
{
    return versionOf(db);
}

std::optional<PreparacaoBanco> preparacaoEmCurso()
{
    std::lock_guard lock(g_mutexPreparacao);
    return g_preparacao;
}

void runMigrations(const DbHandle &db)
{
    // The common case, a file already at the current layout, takes no write lock.
    if (repairedVersion(db, userVersion(db)) >= SCHEMA_VERSION) {
        prepararLeitura(db);
        return;
    }

    // Every step and the new version in one write transaction: a second process (another
    // window, pdvctl) opening the same new file waits here and then finds the work done,
    // and a crash part-way leaves the file as it was before, to be migrated at the next
    // start. The version is read again once the lock is held.
    emTransacao(db, [](Connection &connection) {
        const int v = repairedVersion(connection, versionOf(connection));
        if (v > SCHEMA_VERSION)
            return; // a later program's file, upgraded meanwhile: not ours to touch
        using Step = void (*)(Connection &);
        static const Step steps[] = {
            &step1,  [](Connection &c) { c.execute(createUsuarios()); },
            &step3,  &step4,
            &step5,  &step6,
            &step7,  &step8,
            &step9,  &step10,
            &step11,
        };
        for (int step = v + 1; step <= SCHEMA_VERSION; ++step)
            steps[step - 1](connection);
        if (v < SCHEMA_VERSION)
            connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(SCHEMA_VERSION));
    });
    prepararLeitura(db);
}

} // namespace pdv
