/*
 * Picks one benchmark run from the command line: the CSV reading, the suite at scale, the import
 * alone or the registered Google Benchmark cases. Every path calls encerrarLojas before returning,
 * and the first three return their runner's exit code.
 */
#include "BenchShop.h"
#include "Escala.h"

#include "core/platform/Alocador.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    pdv::configurarAlocador(); // as the application runs
    QCoreApplication app(argc, argv);
    // "--escala": the suite at scale with its floor, sizes as further arguments.
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.contains(QStringLiteral("--leitura-csv"))) {
        const int codigo = pdv::bench::rodarLeituraCsvEscala(argumentos);
        pdv::bench::encerrarLojas();
        return codigo;
    }
    // With both arguments present the whole suite wins; the import runs alone only without
    // "--escala".
    if (argumentos.contains(QStringLiteral("--escala")) ||
        !argumentos.filter(QStringLiteral("--importacao=")).isEmpty()) {
        const int codigo = argumentos.contains(QStringLiteral("--escala"))
                               ? pdv::bench::rodarEscala(argumentos)
                               : pdv::bench::rodarImportacaoEscala(argumentos);
        pdv::bench::encerrarLojas();
        return codigo;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pdv::bench::encerrarLojas();
    return 0;
}
