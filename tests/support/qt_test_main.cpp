// Test entry for the areas that need Qt: widgets and timers want a
// QApplication, which must exist before the first test builds a window.
#include "tests/support/HeadlessDefaults.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    UseHeadlessDefaults();
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
