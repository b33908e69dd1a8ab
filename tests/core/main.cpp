/*
 * Prepares the test environment, then either returns the exit code of a child-process role or runs
 * the GoogleTest tests.
 */
#include "ProcessoFilho.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    pdv::test::prepareTestEnvironment();
    QCoreApplication app(argc, argv);
    if (const std::optional<int> filho = pdv::test::executarSeFilho())
        return *filho;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
