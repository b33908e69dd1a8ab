#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    pdv::test::prepareTestEnvironment();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
