// Test entry for every test executable: each test process gets its own empty home folders,
// so no test touches a real home, and runs on the offscreen platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#ifdef LANEWISE_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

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
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("LanewisePro"));
    return RUN_ALL_TESTS();
}
