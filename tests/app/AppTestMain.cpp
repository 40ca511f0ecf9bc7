// Test entry for the tests that need the program's own application object: like the shared
// test entry, with an App in place of a plain QApplication, so the start-up, the language
// windows and the main window run as in the program.
#include "app/App.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    auto home = std::make_unique<QTemporaryDir>();
    if (!home->isValid()) {
        return 2;
    }
    const QByteArray root = home->path().toLocal8Bit();
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", root.constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    lanewise::App app(argc, argv);
    // The tests close main windows one after another; that must not end the application.
    lanewise::App::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
