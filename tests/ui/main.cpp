/*
 * Runs the GoogleTest cases inside one QApplication, between the environment's preparation and its
 * closing step.
 */
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    pdv::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return pdv::test::finishTestRun(RUN_ALL_TESTS());
}
