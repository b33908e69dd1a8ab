/*
 * Replays the layout's history on a new file: it creates the tables of the first step, then
 * applies in ascending order each change whose version is not above the requested one. Later steps
 * alter or replace tables made by earlier ones, so the blocks must keep their order. The version
 * number is stored last.
 */
#include "LegacySchema.h"

#include "core/data/Connection.h"
#include "core/data/Schema.h"

namespace pdv::test {

using namespace pdv::schema;

void buildDatabaseAtVersion(const QString &path, int version)
{
    Connection db(path);
    for (const TableLayout &table : firstStepTables())
        db.execute(table.create());
    db.execute(QStringLiteral("INSERT INTO caixas (nome) VALUES ('Caixa Principal')"));
    if (version >= 2)
        db.execute(createUsuarios());
    if (version >= 3)
        db.execute(createCategorias());
    if (version >= 4) {
        db.execute(QStringLiteral("ALTER TABLE aberturas_caixa ADD COLUMN aberto_por TEXT"));
        db.execute(QStringLiteral("ALTER TABLE aberturas_caixa ADD COLUMN fechado_por TEXT"));
    }
    if (version >= 5) {
        db.execute(createFidelidadeConfig());
        db.execute(QStringLiteral("INSERT OR IGNORE INTO fidelidade_config (id) VALUES (1)"));
        db.execute(createFidelidadeResgates());
    }
    // Only a file at exactly version 6 has this form of the table; from 7 on the next block
    // creates the newer form directly, with no rows to carry over.
    if (version == 6)
        db.execute(createPromocoesV6());
    if (version >= 7) {
        QString create = createPromocoesV7();
        // The statement creates the table as promocoes_v7, so the name is swapped in its text
        // before it runs.
        db.execute(create.replace(QStringLiteral("promocoes_v7"), QStringLiteral("promocoes")));
    }
    // Shared by both forms of the table, hence after both blocks.
    if (version >= 6) {
        for (const QString &index : promocoesIndexes())
            db.execute(index);
    }
    if (version >= 8)
        db.execute(QStringLiteral("ALTER TABLE vendas ADD COLUMN valor_recebido INTEGER"));
    if (version >= 9) {
        db.execute(createPermissoes());
        db.execute(createAutorizacoes());
    }
    if (version >= 10) {
        // The table is still empty here, so it can be dropped and created again without copying
        // rows.
        db.execute(QStringLiteral("DROP TABLE movimentos_caixa"));
        QString create = createMovimentosCaixaV10();
        db.execute(create.replace(QStringLiteral("movimentos_caixa_v10"), QStringLiteral("movimentos_caixa")));
        db.execute(QStringLiteral("ALTER TABLE pagamentos_venda ADD COLUMN parcelas INTEGER NOT NULL DEFAULT 1 "
                                  "CHECK(parcelas BETWEEN 1 AND 12)"));
        for (const QString &table :
             {createDevolucoes(), createItensDevolucao(), createValesTroca(), createUsosValeTroca()})
            db.execute(table);
        for (const QString &index : devolucoesIndexes())
            db.execute(index);
    }
    if (version >= 11)
        db.execute(QStringLiteral("ALTER TABLE aberturas_caixa ADD COLUMN motivo_diferenca TEXT"));
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace pdv::test
