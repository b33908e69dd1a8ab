/*
 * Supplies the SQLite text that builds the sales database: tables, indexes, a full-text search
 * table with its triggers, and lists describing the layout. Nothing here opens or runs anything;
 * each function returns strings, and the caller runs them in an order that puts a table before the
 * indexes on it. Tables whose list of allowed values grew have two forms, an earlier one and one
 * under a temporary-looking versioned name, both built from a shared column helper. Creation texts
 * with IF NOT EXISTS can be repeated, but they leave an existing object as it is, so editing one
 * changes new files and not those already made.
 */
#include "core/data/Schema.h"

namespace pdv::schema {

// sku and codigo_barras are both UNIQUE, but codigo_barras may be NULL, and SQLite counts NULLs as
// distinct, so many products can go without a barcode while two cannot share one. The column list
// is repeated by hand in firstStepTables, and the search table reads id, nome, sku and
// codigo_barras by name, so a rename here has to reach both.
QString createProdutos()
{
    // The defaults fill a column that an INSERT leaves out. updated_at therefore starts as the
    // creation time, and an UPDATE has to set it itself, as no trigger in this schema does.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS produtos ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "nome TEXT NOT NULL, "
                          "sku TEXT UNIQUE NOT NULL, "
                          "codigo_barras TEXT UNIQUE, "
                          "categoria TEXT, "
                          "preco_venda INTEGER NOT NULL, "
                          "custo INTEGER NOT NULL, "
                          "estoque_atual INTEGER DEFAULT 0, "
                          "ativo BOOLEAN DEFAULT 1, "
                          "descricao TEXT, "
                          "cor TEXT, "
                          "material TEXT, "
                          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)");
}

// Only nome is required and nothing but id is unique, so two customers may share a name, phone or
// email; other tables must refer to them by id.
QString createClientes()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS clientes ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "nome TEXT NOT NULL, "
                          "telefone TEXT, "
                          "email TEXT, "
                          "observacoes TEXT, "
                          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)");
}

// ativo allows a row to be switched off while the shifts, sales and movements that reference its
// id keep a valid target.
QString createCaixas()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS caixas ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "nome TEXT NOT NULL, "
                          "ativo BOOLEAN DEFAULT 1, "
                          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)");
}

// One row covers a shift from opening to closing. valor_fechamento and data_fechamento accept NULL
// because they have no value while the shift is open. The table does not tie them to status, so
// the code that closes a shift has to write them together.
QString createAberturasCaixa()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS aberturas_caixa ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "caixa_id INTEGER NOT NULL, "
                          "valor_abertura INTEGER NOT NULL, "
                          "valor_fechamento INTEGER, "
                          "data_abertura DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "data_fechamento DATETIME, "
                          "status TEXT CHECK(status IN ('aberto', 'fechado')) DEFAULT 'aberto', "
                          "observacao TEXT, "
                          "FOREIGN KEY (caixa_id) REFERENCES caixas(id))");
}

namespace {

// Column text shared by both forms of the movements table, so they differ in the allowed tipos and
// in nothing else. tipos goes into the CHECK as it stands, so it must be a comma-separated list of
// values already in single quotes. The text ends with the parenthesis that closes the table; the
// caller supplies the opening one.
QString movimentosColumns(const QString &tipos)
{
    // tipo needs NOT NULL as well as the CHECK: in SQLite a CHECK that evaluates to NULL passes,
    // so the list alone would let a NULL through.
    return QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "caixa_id INTEGER NOT NULL, "
                          "abertura_id INTEGER NOT NULL, "
                          "tipo TEXT CHECK(tipo IN (%1)) NOT NULL, "
                          "valor INTEGER NOT NULL, "
                          "usuario TEXT, "
                          "observacao TEXT, "
                          "data_hora DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "FOREIGN KEY (caixa_id) REFERENCES caixas(id), "
                          "FOREIGN KEY (abertura_id) REFERENCES aberturas_caixa(id))")
        .arg(tipos);
}

} // namespace

// The earlier form, used by firstStepTables. A row with tipo 'devolucao' fails its CHECK; that
// value needs the table from createMovimentosCaixaV10.
QString createMovimentosCaixa()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS movimentos_caixa (") +
           movimentosColumns(QStringLiteral("'sangria', 'reforco', 'venda', 'cancelamento'"));
}

// SQLite cannot alter a CHECK in place, so allowing 'devolucao' takes a new table into which the
// old rows are copied. The columns and their order match the earlier form, so rows carry over one
// to one.
QString createMovimentosCaixaV10()
{
    // No IF NOT EXISTS here: if a table of this name is already present the statement fails,
    // instead of quietly going on with whatever rows it holds.
    return QStringLiteral("CREATE TABLE movimentos_caixa_v10 (") +
           movimentosColumns(QStringLiteral("'sangria', 'reforco', 'venda', 'cancelamento', 'devolucao'"));
}

// subtotal, desconto_total and total_final are stored separately and no constraint relates them,
// so the writer must keep them consistent. A cancelled sale stays as a row with status
// 'cancelada', so sums of takings have to filter on status. cliente_id is NULL for a sale without
// a customer.
QString createVendas()
{
    // CURRENT_TIMESTAMP is UTC. At UTC-3, a sale made at 23:30 on the 5th is stored as 02:30 on
    // the 6th, so a query by local day has to convert its bounds first.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS vendas ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "caixa_id INTEGER NOT NULL, "
                          "abertura_id INTEGER NOT NULL, "
                          "cliente_id INTEGER, "
                          "subtotal INTEGER NOT NULL, "
                          "desconto_total INTEGER DEFAULT 0, "
                          "total_final INTEGER NOT NULL, "
                          "data_hora DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "status TEXT CHECK(status IN ('concluida', 'cancelada')) DEFAULT 'concluida', "
                          "operador TEXT, "
                          "FOREIGN KEY (caixa_id) REFERENCES caixas(id), "
                          "FOREIGN KEY (abertura_id) REFERENCES aberturas_caixa(id), "
                          "FOREIGN KEY (cliente_id) REFERENCES clientes(id))");
}

// preco_unitario is a copy taken for the sale, so a later change to preco_venda in produtos leaves
// past sales as they were. Neither foreign key has a cascade: with enforcement on, SQLite refuses
// to delete a product that has been sold.
QString createItensVenda()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS itens_venda ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "venda_id INTEGER NOT NULL, "
                          "produto_id INTEGER NOT NULL, "
                          "quantidade INTEGER NOT NULL, "
                          "preco_unitario INTEGER NOT NULL, "
                          "desconto_item INTEGER DEFAULT 0, "
                          "subtotal INTEGER NOT NULL, "
                          "FOREIGN KEY (venda_id) REFERENCES vendas(id), "
                          "FOREIGN KEY (produto_id) REFERENCES produtos(id))");
}

// A sale can have several rows, one for each part of a split payment. forma_pagamento has no
// CHECK, so a new method needs no table rebuild, but the spelling is up to the writer.
QString createPagamentosVenda()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS pagamentos_venda ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "venda_id INTEGER NOT NULL, "
                          "forma_pagamento TEXT NOT NULL, "
                          "valor INTEGER NOT NULL, "
                          "FOREIGN KEY (venda_id) REFERENCES vendas(id))");
}

// The PIN is kept as a hash with a salt per user, both required, so a row cannot exist without
// them. nome is UNIQUE under SQLite's default comparison, which is case-sensitive: 'Ana' and 'ana'
// are two users.
QString createUsuarios()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS usuarios ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "nome TEXT NOT NULL UNIQUE, "
                          "pin_hash TEXT NOT NULL, "
                          "pin_salt TEXT NOT NULL, "
                          "is_admin INTEGER NOT NULL DEFAULT 0, "
                          "ativo INTEGER NOT NULL DEFAULT 1, "
                          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)");
}

// produtos.categoria is plain text with no foreign key to this table, so renaming or switching off
// a category here does not touch the products that carry its name.
QString createCategorias()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS categorias ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "nome TEXT NOT NULL UNIQUE, "
                          "ativo INTEGER NOT NULL DEFAULT 1, "
                          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)");
}

// CHECK (id = 1) limits the table to one row. Inserting without an id into the empty table gets 1
// and passes; a second such insert would get 2 and fail. Creating the table adds no row, so the
// defaults take effect when one is first inserted, and a reader must cope with an empty table.
QString createFidelidadeConfig()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS fidelidade_config ("
        "id INTEGER PRIMARY KEY CHECK (id = 1), "
        "ativo INTEGER NOT NULL DEFAULT 0, "
        "tipo TEXT CHECK(tipo IN ('compras', 'selos')) NOT NULL DEFAULT 'selos', "
        "meta INTEGER NOT NULL DEFAULT 10, "
        "valor_por_selo INTEGER NOT NULL DEFAULT 3000, "
        "valor_minimo_compra INTEGER NOT NULL DEFAULT 0, "
        "premio_tipo TEXT CHECK(premio_tipo IN ('percentual', 'valor', 'produto')) NOT NULL DEFAULT 'percentual', "
        "premio_valor INTEGER NOT NULL DEFAULT 10, "
        "updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)");
}

// One row per key: chave is the primary key, so changing a stored value takes an UPDATE or an
// upsert, since a second plain INSERT of the same key fails.
QString createPermissoes()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS permissoes ("
                          "chave TEXT PRIMARY KEY, "
                          "valor INTEGER NOT NULL)");
}

// operador and administrador are stored as text with no foreign key to usuarios, so a row keeps
// the names it was written with even if the user is renamed or removed. concedida records the
// outcome, which gives refusals a place here too, and valor may be NULL for an act without an
// amount.
QString createAutorizacoes()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS autorizacoes ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "data_hora DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP, "
                          "ato TEXT NOT NULL, "
                          "descricao TEXT NOT NULL, "
                          "valor INTEGER, "
                          "operador TEXT NOT NULL, "
                          "administrador TEXT NOT NULL, "
                          "concedida INTEGER NOT NULL)");
}

// valor_total and valor_reembolso are separate columns with no constraint between them, so the
// writer decides how they relate. A sale may have several returns, since venda_id is not unique.
QString createDevolucoes()
{
    // caixa_id and abertura_id: the shift open at the counter when the return was made
    // (none when it was refunded with no shift open, which only a cash refund needs).
    return QStringLiteral("CREATE TABLE IF NOT EXISTS devolucoes ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "venda_id INTEGER NOT NULL, "
                          "caixa_id INTEGER, "
                          "abertura_id INTEGER, "
                          "data_hora DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "motivo TEXT NOT NULL, "
                          "valor_total INTEGER NOT NULL, "
                          "forma_reembolso TEXT CHECK(forma_reembolso IN ('dinheiro', 'vale_troca', 'estorno')) NOT "
                          "NULL, "
                          "valor_reembolso INTEGER NOT NULL, "
                          "operador TEXT, "
                          "FOREIGN KEY (venda_id) REFERENCES vendas(id), "
                          "FOREIGN KEY (caixa_id) REFERENCES caixas(id), "
                          "FOREIGN KEY (abertura_id) REFERENCES aberturas_caixa(id))");
}

// Each row points at the exact sale line, not just the product, since one sale can hold the same
// product on two lines at different prices. A line can be returned in parts over several rows;
// summing quantidade by item_venda_id gives the total returned so far. volta_estoque is kept per
// line, so one return can mix goods that go back to stock with goods that do not.
QString createItensDevolucao()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS itens_devolucao ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "devolucao_id INTEGER NOT NULL, "
                          "item_venda_id INTEGER NOT NULL, "
                          "produto_id INTEGER NOT NULL, "
                          "quantidade INTEGER NOT NULL CHECK(quantidade > 0), "
                          "valor INTEGER NOT NULL, "
                          "volta_estoque INTEGER NOT NULL DEFAULT 1, "
                          "FOREIGN KEY (devolucao_id) REFERENCES devolucoes(id), "
                          "FOREIGN KEY (item_venda_id) REFERENCES itens_venda(id), "
                          "FOREIGN KEY (produto_id) REFERENCES produtos(id))");
}

// The CHECK keeps saldo between 0 and valor. With valor 5000, a use of 3000 leaves 2000; taking
// 2500 more would give -500, and the UPDATE fails. saldo has no default, so the insert must supply
// it. The YYYY-MM-DD form of validade sorts as text in date order, so plain string comparison
// works, provided the other side is a local date too, unlike the UTC timestamps.
QString createValesTroca()
{
    // validade: the last day the credit is accepted, a local date (YYYY-MM-DD).
    return QStringLiteral("CREATE TABLE IF NOT EXISTS vales_troca ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "codigo TEXT NOT NULL UNIQUE, "
                          "valor INTEGER NOT NULL CHECK(valor > 0), "
                          "saldo INTEGER NOT NULL CHECK(saldo >= 0 AND saldo <= valor), "
                          "cliente_id INTEGER, "
                          "devolucao_id INTEGER, "
                          "data_emissao DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "validade TEXT NOT NULL, "
                          "FOREIGN KEY (cliente_id) REFERENCES clientes(id), "
                          "FOREIGN KEY (devolucao_id) REFERENCES devolucoes(id))");
}

// One row per use of a credit in a sale. The balance lives in vales_troca.saldo and no trigger
// here updates it, so the row and the reduced saldo belong in the same transaction.
QString createUsosValeTroca()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS usos_vale_troca ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "vale_id INTEGER NOT NULL, "
                          "venda_id INTEGER NOT NULL, "
                          "valor INTEGER NOT NULL CHECK(valor > 0), "
                          "data_hora DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "FOREIGN KEY (vale_id) REFERENCES vales_troca(id), "
                          "FOREIGN KEY (venda_id) REFERENCES vendas(id))");
}

// Needs devolucoes, itens_devolucao, vales_troca and usos_vale_troca to exist: IF NOT EXISTS
// covers the index name, not a missing table. SQLite creates no index for a foreign key by itself,
// so without these a lookup of a sale's returns or a credit's uses would scan the whole table.
QStringList devolucoesIndexes()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_devolucoes_venda ON devolucoes(venda_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_devolucoes_data_hora ON devolucoes(data_hora)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_devolucoes_turno ON devolucoes(abertura_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_itens_devolucao_devolucao ON itens_devolucao(devolucao_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_itens_devolucao_item ON itens_devolucao(item_venda_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_vales_troca_devolucao ON vales_troca(devolucao_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_usos_vale_troca_vale ON usos_vale_troca(vale_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_usos_vale_troca_venda ON usos_vale_troca(venda_id)"),
    };
}

// tipo_plano, premio_tipo and premio_valor are stored in the row instead of being read from
// fidelidade_config, whose single row can change later; past redemptions keep the terms they were
// made under. venda_id may be NULL.
QString createFidelidadeResgates()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS fidelidade_resgates ("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "cliente_id INTEGER NOT NULL, "
                          "venda_id INTEGER, "
                          "data_hora DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "tipo_plano TEXT NOT NULL, "
                          "premio_tipo TEXT NOT NULL, "
                          "premio_valor INTEGER NOT NULL, "
                          "desconto_aplicado INTEGER NOT NULL DEFAULT 0, "
                          "FOREIGN KEY (cliente_id) REFERENCES clientes(id), "
                          "FOREIGN KEY (venda_id) REFERENCES vendas(id))");
}

namespace {

// Builds both forms of the promotions table. As in movimentosColumns, tipos must arrive quoted and
// comma-separated, and the text closes the parenthesis that the caller opened.
QString promocoesColumns(const QString &tipos, bool comDescontoPct)
{
    // arg applies to the first piece alone, the one holding %1. desconto_pct has to go before the
    // foreign key, because SQLite wants table constraints after all columns. That makes it the
    // eighth column and pushes created_at and updated_at one place along, so copying rows between
    // the two forms must name the columns.
    return QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "produto_id INTEGER NOT NULL, "
                          "tipo TEXT CHECK(tipo IN (%1)) NOT NULL, "
                          "ativo INTEGER NOT NULL DEFAULT 1, "
                          "valor_cents INTEGER, "
                          "leve_qtd INTEGER, "
                          "pague_qtd INTEGER, ")
               .arg(tipos) +
           (comDescontoPct ? QStringLiteral("desconto_pct INTEGER, ") : QString()) +
           QStringLiteral("created_at DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "updated_at DATETIME DEFAULT CURRENT_TIMESTAMP, "
                          "FOREIGN KEY (produto_id) REFERENCES produtos(id))");
}

} // namespace

// The form without 'segunda_unidade' and without desconto_pct: nine columns against ten in the V7
// form.
QString createPromocoesV6()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS promocoes (") +
           promocoesColumns(QStringLiteral("'preco_fixo', 'leve_pague', 'preco_qtd'"), false);
}

// A separate table for the same reason as the movements one: the CHECK on tipo cannot be widened
// in place. It also fails if the table already exists. Indexes belong to the table they were made
// on, and SQLite drops them with it, so promocoesIndexes has to run again once a rebuilt table has
// taken the name promocoes.
QString createPromocoesV7()
{
    return QStringLiteral("CREATE TABLE promocoes_v7 (") +
           promocoesColumns(QStringLiteral("'preco_fixo', 'leve_pague', 'preco_qtd', 'segunda_unidade'"), true);
}

// IF NOT EXISTS compares names, not definitions. Changing an index's columns under its present
// name would do nothing in a file that already has it: give the new definition a new name and add
// the old one to supersededReadIndexes. Column order matters as well, with the columns matched by
// equality first and those merely read, such as total_final, last.
QStringList readIndexes()
{
    // Two entries work only for queries written to suit them. The partial index on cliente_id
    // serves a condition such as cliente_id = ?, which implies it is not NULL. The one on
    // UPPER(sku) serves comparisons that use that same expression; a plain sku = ? uses the UNIQUE
    // index instead.
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_leitura_vendas_data_hora ON vendas(data_hora)"),
        // A shift's takings and its sales' payments by method come from these indexes alone.
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_leitura_vendas_turno ON vendas(abertura_id, status, total_final)"),
        // A customer's sales of the current loyalty cycle, read from the index alone; the sales
        // without a customer (most of them) stay out of it.
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_leitura_vendas_cliente_ciclo ON vendas(cliente_id, data_hora, "
                       "status, total_final) WHERE cliente_id IS NOT NULL"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_leitura_itens_venda ON itens_venda(venda_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_leitura_pagamentos_venda_forma ON pagamentos_venda(venda_id, "
                       "forma_pagamento, valor)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_leitura_movimentos_turno ON movimentos_caixa(abertura_id, tipo, "
                       "valor)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_leitura_aberturas_caixa_data ON aberturas_caixa(caixa_id, data_abertura)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_leitura_resgates_cliente_data ON fidelidade_resgates(cliente_id, "
            "data_hora)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_leitura_resgates_venda ON fidelidade_resgates(venda_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_leitura_produtos_sku ON produtos(UPPER(sku))"),
    };
}

// Drops for index names that readIndexes no longer creates. Left in place, they would cost time on
// each write and space in the file. A name must not be in both lists, or the index would be
// dropped and built again.
QStringList supersededReadIndexes()
{
    QStringList comandos;
    // An index name cannot be a bound parameter in SQL, so it is put into the text; the names are
    // fixed literals from this list.
    for (const char *nome :
         {"idx_leitura_vendas_abertura", "idx_leitura_vendas_cliente", "idx_leitura_pagamentos_venda",
          "idx_leitura_movimentos_abertura", "idx_leitura_aberturas_caixa", "idx_leitura_resgates_cliente"})
        comandos.append(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(nome)));
    return comandos;
}

// The table stores the index but not the text, which it reads from produtos through id (external
// content). Creating it indexes none of the existing products: preencherBuscaProdutos does that,
// and gatilhosBuscaProdutos keeps it in step afterwards. The trigram tokenizer finds any run of
// three or more characters inside a word; a MATCH term of one or two characters finds nothing.
QString criarTabelaBuscaProdutos()
{
    return QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS produtos_busca USING fts5(nome, sku, codigo_barras, "
                          "content = 'produtos', content_rowid = 'id', tokenize = 'trigram')");
}

// Fills the index in slices of ids, lower bound included and upper bound excluded. With bounds 1
// and 1001, then 1001 and 2001, product 1001 falls in the second slice alone. Slices must not
// overlap, since FTS5 would index a repeated row again. Gaps in the ids simply make a slice
// smaller.
QString preencherBuscaProdutos()
{
    return QStringLiteral("INSERT INTO produtos_busca (rowid, nome, sku, codigo_barras) "
                          "SELECT id, nome, sku, codigo_barras FROM produtos WHERE id >= ? AND id < ?");
}

// Keeps the search index equal to produtos after each insert, delete and relevant update. The
// triggers write to produtos_busca, so that table must exist whenever they can fire, or the write
// to produtos itself fails.
QStringList gatilhosBuscaProdutos()
{
    // Naming the table as a column with the value 'delete' is FTS5's command for removing an
    // entry. It must be given exactly the values that were indexed, which is why it uses old: by
    // the time an AFTER trigger runs, produtos no longer holds them, and wrong values would damage
    // the index.
    const QString remover =
        QStringLiteral("INSERT INTO produtos_busca (produtos_busca, rowid, nome, sku, codigo_barras) "
                       "VALUES ('delete', old.id, old.nome, old.sku, old.codigo_barras);");
    const QString inserir = QStringLiteral("INSERT INTO produtos_busca (rowid, nome, sku, codigo_barras) "
                                           "VALUES (new.id, new.nome, new.sku, new.codigo_barras);");
    // In the update trigger the removal comes before the insertion, so the old words go before the
    // new ones arrive under the same rowid. UPDATE OF fires when a column is merely named in SET,
    // so WHEN also checks for a real change. It uses IS NOT because a barcode going from NULL to
    // '789' compared with <> yields NULL, and the trigger would not run.
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS produtos_busca_insercao AFTER INSERT ON produtos BEGIN ") +
            inserir + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS produtos_busca_remocao AFTER DELETE ON produtos BEGIN ") +
            remover + QStringLiteral(" END"),
        // Stock and price changes (every sale) leave the index alone.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS produtos_busca_alteracao AFTER UPDATE OF id, nome, sku, "
                       "codigo_barras ON produtos WHEN old.id IS NOT new.id OR old.nome IS NOT new.nome OR "
                       "old.sku IS NOT new.sku OR old.codigo_barras IS NOT new.codigo_barras BEGIN ") +
            remover + u' ' + inserir + QStringLiteral(" END"),
    };
}

// The second index allows one active promotion per product and any number of inactive ones. If
// product 7 has an active row, inserting another with ativo = 1 fails, so the old one must be
// switched off first. Creating the index also fails on a table that already holds two active rows
// for a product.
QStringList promocoesIndexes()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_promocoes_produto ON promocoes(produto_id)"),
        QStringLiteral(
            "CREATE UNIQUE INDEX IF NOT EXISTS idx_promocoes_ativa_unica ON promocoes(produto_id) WHERE ativo = 1")};
}

// Pairs each table of the first layout step with its columns and the function that creates it. The
// column lists repeat the CREATE texts in the same order and nothing here compares the two, so
// change them together. Tables come after the ones they reference: caixas, then aberturas_caixa,
// then vendas, then itens_venda.
const QList<TableLayout> &firstStepTables()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The function addresses are stored, not called, so no SQL text is made here.
    static const QList<TableLayout> tables = {
        {QStringLiteral("produtos"),
         QStringList{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("sku"),
                     QStringLiteral("codigo_barras"), QStringLiteral("categoria"), QStringLiteral("preco_venda"),
                     QStringLiteral("custo"), QStringLiteral("estoque_atual"), QStringLiteral("ativo"),
                     QStringLiteral("descricao"), QStringLiteral("cor"), QStringLiteral("material"),
                     QStringLiteral("created_at"), QStringLiteral("updated_at")},
         &createProdutos},
        {QStringLiteral("clientes"),
         QStringList{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("telefone"), QStringLiteral("email"),
                     QStringLiteral("observacoes"), QStringLiteral("created_at"), QStringLiteral("updated_at")},
         &createClientes},
        {QStringLiteral("caixas"),
         QStringList{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("ativo"),
                     QStringLiteral("created_at")},
         &createCaixas},
        {QStringLiteral("aberturas_caixa"),
         QStringList{QStringLiteral("id"), QStringLiteral("caixa_id"), QStringLiteral("valor_abertura"),
                     QStringLiteral("valor_fechamento"), QStringLiteral("data_abertura"),
                     QStringLiteral("data_fechamento"), QStringLiteral("status"), QStringLiteral("observacao")},
         &createAberturasCaixa},
        {QStringLiteral("movimentos_caixa"),
         QStringList{QStringLiteral("id"), QStringLiteral("caixa_id"), QStringLiteral("abertura_id"),
                     QStringLiteral("tipo"), QStringLiteral("valor"), QStringLiteral("usuario"),
                     QStringLiteral("observacao"), QStringLiteral("data_hora")},
         &createMovimentosCaixa},
        {QStringLiteral("vendas"),
         QStringList{QStringLiteral("id"), QStringLiteral("caixa_id"), QStringLiteral("abertura_id"),
                     QStringLiteral("cliente_id"), QStringLiteral("subtotal"), QStringLiteral("desconto_total"),
                     QStringLiteral("total_final"), QStringLiteral("data_hora"), QStringLiteral("status"),
                     QStringLiteral("operador")},
         &createVendas},
        {QStringLiteral("itens_venda"),
         QStringList{QStringLiteral("id"), QStringLiteral("venda_id"), QStringLiteral("produto_id"),
                     QStringLiteral("quantidade"), QStringLiteral("preco_unitario"), QStringLiteral("desconto_item"),
                     QStringLiteral("subtotal")},
         &createItensVenda},
        {QStringLiteral("pagamentos_venda"),
         QStringList{QStringLiteral("id"), QStringLiteral("venda_id"), QStringLiteral("forma_pagamento"),
                     QStringLiteral("valor")},
         &createPagamentosVenda},
    };
    return tables;
}

// Names the 19 ordinary tables under their final names, leaving out the versioned rebuild tables
// and produtos_busca, whose content can be rebuilt from produtos. Referenced tables come before
// those that point at them, so rows can be inserted in this order and deleted in reverse without
// breaking a foreign key. A new table has to be added by hand.
QStringList allTables()
{
    return {
        QStringLiteral("produtos"),        QStringLiteral("clientes"),          QStringLiteral("caixas"),
        QStringLiteral("aberturas_caixa"), QStringLiteral("movimentos_caixa"),  QStringLiteral("vendas"),
        QStringLiteral("itens_venda"),     QStringLiteral("pagamentos_venda"),  QStringLiteral("usuarios"),
        QStringLiteral("categorias"),      QStringLiteral("fidelidade_config"), QStringLiteral("fidelidade_resgates"),
        QStringLiteral("promocoes"),       QStringLiteral("permissoes"),        QStringLiteral("autorizacoes"),
        QStringLiteral("devolucoes"),      QStringLiteral("itens_devolucao"),   QStringLiteral("vales_troca"),
        QStringLiteral("usos_vale_troca")};
}

} // namespace pdv::schema
