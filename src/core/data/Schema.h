#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace pdv::schema {

// The layout version that runMigrations brings every database file to.
inline constexpr int SCHEMA_VERSION = 11;

QString createProdutos();
QString createClientes();
QString createCaixas();
QString createAberturasCaixa();     // without the two columns step 4 adds
QString createMovimentosCaixa();    // the first four kinds, before step 10 rebuilds it
QString createMovimentosCaixaV10(); // "CREATE TABLE movimentos_caixa_v10 (" with "devolucao"
QString createPagamentosVenda();    // without the instalments column step 10 adds
QString createVendas();             // without the column step 8 adds
QString createItensVenda();
QString createUsuarios();
QString createCategorias();
QString createFidelidadeConfig();
QString createFidelidadeResgates();
QString createPromocoesV6();
QString createPromocoesV7(); // "CREATE TABLE promocoes_v7 (" with the final layout
QStringList promocoesIndexes();
// What an operator may do without an administrator (one row per rule), and the record of
// every administrator's authorisation given on the spot and every refusal of one.
QString createPermissoes();
QString createAutorizacoes();
// Returns of a sale's units (one row per return, one per line brought back), the store
// credits (vale-troca) they issue and each use of one as a payment.
QString createDevolucoes();
QString createItensDevolucao();
QString createValesTroca();
QString createUsosValeTroca();
QStringList devolucoesIndexes();

// Indexes for the reads of a shop with years of sales (day reports, a sale's receipt, a
// shift's summary, a customer's loyalty, the import's SKU match). Not part of the layout
// version: every file at the current version gains them at its next open
// ("CREATE INDEX IF NOT EXISTS"), and none changes a table.
QStringList readIndexes();

// Read indexes an earlier build made and the ones above replace (narrower, under other
// names): dropped at the same open ("DROP INDEX IF EXISTS").
QStringList supersededReadIndexes();

// The product search's trigram index over name, SKU and barcode (an FTS5 table reading its
// text from `produtos`), filled from the catalogue and kept in step by triggers on every
// insert, delete and change of those columns. Like the read indexes it is not part of the
// layout version: made, filled and wired in one transaction when a current file lacks the
// table.
inline constexpr char16_t kBuscaProdutos[] = u"produtos_busca";
QString criarTabelaBuscaProdutos();
// Indexes the products whose id is in [?, ?): the table is filled range by range.
QString preencherBuscaProdutos();
QStringList gatilhosBuscaProdutos();

// The eight tables step 1 creates, in order, with their columns.
struct TableLayout {
    QString name;
    QStringList columns;
    QString (*create)();
};
const QList<TableLayout> &firstStepTables();

// The nineteen tables of the current layout.
QStringList allTables();

} // namespace pdv::schema
