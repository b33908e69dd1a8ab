#include "core/data/Migrations.h"

#include "core/data/Schema.h"
#include "core/data/Transaction.h"

namespace pdv {

using namespace schema;

namespace {

QString sql(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Lowers the version while the tables or columns of a level are missing; the first
// missing level decides, so a half-migrated file re-runs every step above it.
int repairedVersion(const DbHandle &db, int v)
{
    struct Check {
        int level;
        bool (*present)(const DbHandle &);
    };
    static const Check checks[] = {
        {2, [](const DbHandle &d) { return tableExists(d, sql(u"usuarios")); }},
        {3, [](const DbHandle &d) { return tableExists(d, sql(u"categorias")); }},
        {4, [](const DbHandle &d) { return columnExists(d, sql(u"aberturas_caixa"), sql(u"aberto_por")); }},
        {5, [](const DbHandle &d) { return tableExists(d, sql(u"fidelidade_config")); }},
        {6, [](const DbHandle &d) { return tableExists(d, sql(u"promocoes")); }},
        {7, [](const DbHandle &d) { return columnExists(d, sql(u"promocoes"), sql(u"desconto_pct")); }},
        {8, [](const DbHandle &d) { return columnExists(d, sql(u"vendas"), sql(u"valor_recebido")); }},
    };
    for (const Check &check : checks) {
        if (v >= check.level && !check.present(db))
            return check.level - 1;
    }
    return v;
}

QString freeLegacyName(const DbHandle &db, const QString &table)
{
    QString candidate = table + QStringLiteral("_legado");
    for (int n = 2; tableExists(db, candidate); ++n)
        candidate = QStringLiteral("%1_legado%2").arg(table).arg(n);
    return candidate;
}

// A version-0 file may still hold tables of the earlier unversioned layout under the
// names step 1 uses. Their rows are not carried over, but they are not dropped either:
// when any of them lacks a column of the current layout, all of them are renamed to
// "<name>_legado" together (so their references to each other follow), in one transaction.
void setAsideEarlierLayout(const DbHandle &db)
{
    QStringList present;
    bool earlierLayout = false;
    for (const TableLayout &table : firstStepTables()) {
        if (!tableExists(db, table.name))
            continue;
        present.append(table.name);
        for (const QString &column : table.columns) {
            if (!columnExists(db, table.name, column))
                earlierLayout = true;
        }
    }
    if (!earlierLayout)
        return;

    emTransacao(db, [&](Connection &connection) {
        for (const QString &table : std::as_const(present))
            connection.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, freeLegacyName(db, table)));
    });
}

void step1(const DbHandle &db)
{
    setAsideEarlierLayout(db);
    for (const TableLayout &table : firstStepTables())
        db.execute(table.create());
    db.execute(sql(u"INSERT INTO caixas (nome) VALUES ('Caixa Principal')"));
}

void step3(const DbHandle &db)
{
    db.execute(createCategorias());
    db.execute(sql(u"INSERT OR IGNORE INTO categorias (nome) SELECT DISTINCT categoria FROM produtos "
                   u"WHERE categoria IS NOT NULL AND TRIM(categoria) <> '';"));
}

void step4(const DbHandle &db)
{
    if (!columnExists(db, sql(u"aberturas_caixa"), sql(u"aberto_por")))
        db.execute(sql(u"ALTER TABLE aberturas_caixa ADD COLUMN aberto_por TEXT"));
    if (!columnExists(db, sql(u"aberturas_caixa"), sql(u"fechado_por")))
        db.execute(sql(u"ALTER TABLE aberturas_caixa ADD COLUMN fechado_por TEXT"));
}

void step5(const DbHandle &db)
{
    db.execute(createFidelidadeConfig());
    db.execute(sql(u"INSERT OR IGNORE INTO fidelidade_config (id) VALUES (1)"));
    db.execute(createFidelidadeResgates());
}

void step6(const DbHandle &db)
{
    db.execute(createPromocoesV6());
    for (const QString &index : promocoesIndexes())
        db.execute(index);
}

// Rebuilds promocoes with the fourth kind and desconto_pct, keeping ids and timestamps.
// One connection holds the whole rebuild; any failure rolls it all back.
void step7(const DbHandle &db)
{
    if (columnExists(db, sql(u"promocoes"), sql(u"desconto_pct")))
        return;
    emTransacao(db, [&](Connection &connection) {
        connection.execute(createPromocoesV7());
        connection.execute(sql(u"INSERT INTO promocoes_v7 (id, produto_id, tipo, ativo, valor_cents, leve_qtd, "
                               u"pague_qtd, created_at, updated_at) SELECT id, produto_id, tipo, ativo, "
                               u"valor_cents, leve_qtd, pague_qtd, created_at, updated_at FROM promocoes;"));
        connection.execute(sql(u"DROP TABLE promocoes"));
        connection.execute(sql(u"ALTER TABLE promocoes_v7 RENAME TO promocoes"));
        for (const QString &index : promocoesIndexes())
            connection.execute(index);
    });
}

void step8(const DbHandle &db)
{
    if (!columnExists(db, sql(u"vendas"), sql(u"valor_recebido")))
        db.execute(sql(u"ALTER TABLE vendas ADD COLUMN valor_recebido INTEGER"));
}

} // namespace

bool tableExists(const DbHandle &db, const QString &table)
{
    return !db.select(sql(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).empty();
}

bool columnExists(const DbHandle &db, const QString &table, const QString &column)
{
    // The table name is written into the text: callers pass only the layout's own names.
    const SqlRows rows = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (const SqlRow &row : rows) {
        if (row.text(u"name") == column)
            return true;
    }
    return false;
}

int userVersion(const DbHandle &db)
{
    const SqlRows rows = db.select(sql(u"PRAGMA user_version"));
    return rows.empty() ? 0 : int(rows.front().integer(u"user_version"));
}

void runMigrations(const DbHandle &db)
{
    const int v = repairedVersion(db, userVersion(db));
    if (v >= SCHEMA_VERSION)
        return;

    using Step = void (*)(const DbHandle &);
    static const Step steps[] = {
        &step1,
        [](const DbHandle &d) { d.execute(createUsuarios()); },
        &step3,
        &step4,
        &step5,
        &step6,
        &step7,
        &step8,
    };
    for (int step = v + 1; step <= SCHEMA_VERSION; ++step)
        steps[step - 1](db);
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(SCHEMA_VERSION));
}

} // namespace pdv
