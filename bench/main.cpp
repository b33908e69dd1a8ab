#include "BenchShop.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pdv::bench::encerrarLojas();
    return 0;
}
