// Test entry for every test executable: each test process gets its own empty home folders,
// so no test touches a real home, and runs on the offscreen platform at a fixed time; message
// boxes take their default answer and file dialogs are cancelled unless a test answers them.
#include "support/TestClock.h"
#include "support/TestHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef LANEWISE_GUI_TESTS
#include "platform/widgets/SystemFont.h"
#include "support/DefaultAnswers.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    const auto home = lanewise::testing::makeTestHome();
    if (!home) {
        return 2;
    }
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("LanewisePro"));
    lanewise::testing::fixTheClock();
#ifdef LANEWISE_GUI_TESTS
    // Widget tests measure texts in the font the program shows them in.
    lanewise::useSystemFont();
    lanewise::testing::answerMessagesWithTheirDefault();
    lanewise::testing::cancelFileDialogs();
    lanewise::testing::cancelPrintDialogs();
#endif
    return RUN_ALL_TESTS();
}
