// Test entry for the tests that need the program's own application object: like the shared
// test entry, with an App in place of a plain QApplication, so the start-up, the language
// windows and the main window run as in the program.
#include "app/userfile/PasswordKey.h"
#include "shell/App.h"
#include "support/DefaultAnswers.h"
#include "support/TestClock.h"
#include "support/TestHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSettings>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    const auto home = lanewise::testing::makeTestHome();
    if (!home) {
        return 2;
    }
    {
        // No test start asks an update feed.
        QSettings settings(lanewise::programSettingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("UpdateFeedAddress"), QString());
    }
    lanewise::App app(argc, argv);
    // The tests close main windows one after another; that must not end the application.
    lanewise::App::setQuitOnLastWindowClosed(false);
    lanewise::testing::answerMessagesWithTheirDefault();
    lanewise::testing::cancelFileDialogs();
    lanewise::testing::cancelPrintDialogs();
    lanewise::testing::fixTheClock();
    return RUN_ALL_TESTS();
}
