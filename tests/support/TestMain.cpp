// The one main() of every test program: an application object for widgets and timers,
// numbers in the C locale, and a fresh settings root for each test (see ZolTestCase).
#include <QApplication>
#include <gtest/gtest.h>

#include "common/NumberFormat.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
