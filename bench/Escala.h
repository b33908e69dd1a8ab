#pragma once

#include <QtCore/QStringList>

namespace pdv::bench {

// The suite at scale: every work the counter waits on, our path beside the bare floor,
// over the generated shop of the sizes given ("--produtos=N", "--vendas=N"). Prints one
// Markdown table: work, size, our median, the floor's median, the ratio.
int rodarEscala(const QStringList &argumentos);

// One product import at scale ("--importacao=novos|atualizar", "--linhas=N"), timed
// beside the floor, with the process's peak memory.
int rodarImportacaoEscala(const QStringList &argumentos);

// "--leitura-csv": a product file at the import's size limit, written as the export
// writes it, read and planned as the preview does ("--mb=N" for another size), with the
// time and the process's peak memory.
int rodarLeituraCsvEscala(const QStringList &argumentos);

} // namespace pdv::bench
