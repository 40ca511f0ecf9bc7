// What the application's thread keeps goes as each application ends, before the application's
// fonts do; what other threads keep stays theirs.
#include "platform/AppEnd.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <latch>
#include <memory>
#include <optional>
#include <thread>

using namespace lanewise;

namespace {

// A cache like the program's: a font with its metrics, kept by the thread that made it.
struct Kept {
    int forgotten = 0;
    bool appStillThere = false;  // when last forgotten
    std::optional<QFont> font;
};
thread_local Kept kept;
thread_local ForgetAtAppEnd keptForgetting([] {
    ++kept.forgotten;
    kept.appStillThere = QGuiApplication::instance() != nullptr;
    kept.font.reset();
});

void keep() {
    if (!kept.font) {
        kept.font = QFont(QStringLiteral("Sans"), 11);
        (void)QFontMetrics(*kept.font).horizontalAdvance(QStringLiteral("1500 m"));
    }
    keptForgetting.arm();
}

// An application for the test alone, on the platform that needs no display.
std::unique_ptr<QGuiApplication> makeApp() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_app_end";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

TEST(ForgetAtAppEnd, TheApplicationsThreadForgetsOnceAsEachApplicationEnds) {
    const int before = kept.forgotten;
    keptForgetting.arm();  // before any application: nothing to outlive, nothing armed
    for (int application = 1; application <= 2; ++application) {
        std::unique_ptr<QGuiApplication> app = makeApp();
        for (int i = 0; i < 3; ++i) {
            keep();
        }
        EXPECT_TRUE(kept.font.has_value());
        EXPECT_EQ(kept.forgotten, before + application - 1) << "application " << application;
        app.reset();
        EXPECT_EQ(kept.forgotten, before + application) << "application " << application;
        EXPECT_TRUE(kept.appStillThere) << "forgotten after the application had gone";
        EXPECT_FALSE(kept.font.has_value());
    }
}

TEST(ForgetAtAppEnd, AnotherThreadsKeepingArmsNothing) {
    // A painting thread keeps its own texts and lets them go itself, while the application
    // lives; were it armed, the application's end would run its forgetting on the
    // application's thread, on that thread's cache.
    std::unique_ptr<QGuiApplication> app = makeApp();
    const int before = kept.forgotten;
    std::latch keptThere(1);
    std::latch appGone(1);
    bool otherKept = false;
    int otherForgotten = -1;
    std::thread other([&] {
        keep();
        otherKept = kept.font.has_value();
        kept.font.reset();
        keptThere.count_down();
        appGone.wait();  // the thread outlives the application, its keeper with it
        otherForgotten = kept.forgotten;
    });
    keptThere.wait();
    app.reset();
    EXPECT_EQ(kept.forgotten, before);
    appGone.count_down();
    other.join();
    EXPECT_TRUE(otherKept);
    EXPECT_EQ(otherForgotten, 0);
}

}  // namespace
