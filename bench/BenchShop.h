#pragma once

#include "core/domain/Produto.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace pdv::bench {

// The size of a small shop after a few years of trading.
inline constexpr int kProdutos = 5000;
inline constexpr int kClientes = 2000;
inline constexpr int kTurnos = 200;
inline constexpr int kVendasPorTurno = 100; // 20000 sales in all
inline constexpr qint64 kCaixa = 1;         // the register every database starts with

// Makes the named shop the open database: the first time, a fresh data folder is
// created, XDG_DATA_HOME pointed at it, the database opened and `semear` run; later
// calls only point the data folder back at it and reopen. The folders are removed
// when the program ends. Setup failures end the program with their text.
void ativarLoja(const QString &nome, const std::function<void()> &semear = {});

// Closes the database and removes every shop's folder (end of the run).
void encerrarLojas();

// The three shops the benchmarks share.
void usarLojaVazia();       // just migrated
void usarCatalogo();        // kProdutos products
void usarLojaMovimentada(); // the catalogue, kClientes customers, kTurnos shifts of
                            // register kCaixa (the last one open) with their sales,
                            // cash movements and a few loyalty redemptions; the
                            // loyalty club on, counting stamps

// The largest id of a table of the open shop (0 when empty); the table name is one of
// the layout's own.
qint64 maiorId(const QString &tabela);

// Products numbered from `primeiro`: three SKUs in four all digits, the others coded
// ("BIJ-00004"); every tenth without a barcode.
std::vector<ProdutoInput> gerarProdutos(int quantidade, int primeiro = 1);

// A product file as the shop exports it from a spreadsheet: ";" separated, Brazilian
// prices, a header with accents. Rows alternate between SKUs of gerarProdutos (updates
// when the catalogue holds them), new SKUs and no SKU (numbered on import).
QString gerarCsvProdutos(int linhas);

} // namespace pdv::bench
