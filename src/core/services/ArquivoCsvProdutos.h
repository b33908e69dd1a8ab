#pragma once

#include "core/domain/TextoCsv.h"

namespace pdv {

// A product file larger than this is refused before it is read whole: 40 MiB hold several
// hundred thousand rows, far beyond a shop's catalogue, while a runaway file (or a device
// such as /dev/zero) would exhaust the memory.
inline constexpr qint64 TAMANHO_MAXIMO_CSV_PRODUTOS = 40 * 1024 * 1024;

// The bytes of a chosen product file, read within that bound and checked as lerTextoCsv
// checks them, to be read into rows by prepararImportacao. Throws RuleError for a file too
// large or not text, BareError when it cannot be read.
BytesCsv lerArquivoCsvProdutos(const QString &caminho);

} // namespace pdv
