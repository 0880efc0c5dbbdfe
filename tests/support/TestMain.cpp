// main() of the logic test programs: a QCoreApplication, enough for the Qt SQL drivers, sockets,
// timers and child processes. Widget suites use support/ui/WidgetTestMain.cpp instead.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
