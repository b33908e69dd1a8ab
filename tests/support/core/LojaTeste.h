#pragma once

#include "core/data/SqlValue.h"
#include "core/domain/Produto.h"

#include <QtCore/QString>

#include <optional>

namespace pdv::test {

// Small helpers that put rows straight into the test's database.

Produto criarProduto(const QString &nome, qint64 preco, qint64 estoque,
                     const std::optional<QString> &codigoBarras = std::nullopt);
// A customer with an explicit creation time (start of the first loyalty cycle).
qint64 criarCliente(const QString &nome, const QString &createdAt = QStringLiteral("2025-01-01 10:00:00"));
void sql(const QString &comando, const SqlParams &params = {});

// Years of trading in a few statements, straight into the open database: `produtos`
// products with names, SKUs and barcodes, `vendas` sales of 500 a day in closed shifts of
// register 1, each with two lines and one payment. For the tests that need a large file.
void semearLojaGrande(qint64 produtos, qint64 vendas);

// Drops the read indexes and the product search (table and triggers), leaving a file as an
// earlier build wrote it: the next open builds them again.
void tirarIndicesDeLeitura();
// The first column of the first row, as an integer.
qint64 numero(const QString &consulta, const SqlParams &params = {});
std::optional<QString> texto(const QString &consulta, const SqlParams &params = {});

// Two units of the sale's first line come back, one paid back in cash from register 1's
// shift and one as a store credit; answers the credit's code.
QString devolverEmDinheiroEEmVale(qint64 vendaId);

// A store credit worth the product's price: one unit sold in cash at register 1's open
// shift (to `cliente`, when given) and returned for a vale; answers the vale's code.
QString valeDeUmaDevolucao(const Produto &produto, std::optional<qint64> cliente = std::nullopt);

} // namespace pdv::test
