#pragma once

#include <QtCore/QString>

#include <vector>

namespace pdv::bench {

// Bumped whenever the generated shop changes: cached shops of another version are
// built again.
inline constexpr int kVersaoGerador = 2;

// A shop at scale: `produtos` products (5 % inactive) and `vendas` sales over five years
// (one shift a day of register 1, the last one still open), with their lines, payments
// and cash movements, `clientes` customers (one sale in five names one), loyalty
// redemptions and one sale in fifty cancelled. The loyalty club is on, counting stamps.
struct TamanhoLoja {
    qint64 produtos = 100000;
    qint64 vendas = 1000000;
    qint64 clientes = 2000;
};

inline constexpr qint64 kDiasEscala = 1826; // five years of trading days

// Makes the shop the open database, building it the first time under the user's cache
// folder ("pdv-bench/"). Answers the database file's path. Setup failures end the
// program with their text.
QString usarLojaEscala(const TamanhoLoja &tamanho);

// A fresh copy of the shop's products only, in a temporary folder (for the writes that
// must not change the cached shop); answers the database path.
QString usarCatalogoTemporario(qint64 produtos);

// The words the generated names carry, to search for: `linha(k)` names 1 % of the
// catalogue (k < 100), `modelo(k)` about 100 products (k < modelos(produtos)); both are
// four letters that appear nowhere else in a product's name, SKU or barcode.
QString linhaEscala(qint64 k);
QString modeloEscala(qint64 k);
qint64 modelosEscala(qint64 produtos);

// The product's fields as the generator writes them.
QString nomeProdutoEscala(qint64 i, qint64 produtos);
QString skuEscala(qint64 i);
QString codigoBarrasEscala(qint64 i); // EAN-13, empty for every tenth product
bool ativoEscala(qint64 i);

// A product file of `linhas` rows as a spreadsheet exports it: with `atualizar`, every
// row names a product of a catalogue of that size with a new price (an update; with
// `renomear` its name changes too), otherwise every row is new.
QByteArray csvEscala(qint64 linhas, bool atualizar, bool renomear = false);

} // namespace pdv::bench
