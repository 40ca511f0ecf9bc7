// The guard of a waiting window: a close inside one of its handlers deletes it only once the
// last handler has returned, and nothing of it runs after its close has begun.
#include "platform/WindowGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <string>
#include <vector>

namespace lanewise {
namespace {

// A window as far as the guard sees one.
struct GuardedObject : QObject {
    WindowGuard guard{this};
};

void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowGuard, TheWindowGoesOnlyOnceNoHandlerHoldsIt) {
    struct Case {
        const char* name;
        int holds;  // handlers nested around the close
    };
    for (const Case c : {Case{"closed while idle", 0}, Case{"closed inside a handler", 1},
                         Case{"closed inside nested handlers", 3}}) {
        QPointer<GuardedObject> window = new GuardedObject;
        std::vector<bool> aliveAfterEachReturn;
        std::function<void(int)> nest = [&](int depth) {
            if (depth == 0) {
                ASSERT_TRUE(window->guard.beginClose());
                window->guard.deleteWhenIdle();
                runDeferredDeletes();
                return;
            }
            window->guard.held([&] { nest(depth - 1); });
            runDeferredDeletes();
            aliveAfterEachReturn.push_back(!window.isNull());
        };
        nest(c.holds);
        runDeferredDeletes();
        EXPECT_TRUE(window.isNull()) << c.name;
        // Every handler but the outermost returned into a window that was still there.
        std::vector<bool> expected(c.holds, true);
        if (c.holds > 0) {
            expected.back() = false;
        }
        EXPECT_EQ(aliveAfterEachReturn, expected) << c.name;
    }
}

TEST(WindowGuard, NothingRunsOnceTheCloseHasBegun) {
    GuardedObject window;
    std::vector<std::string> ran;
    window.guard.held([&] {
        ran.push_back("before");
        EXPECT_TRUE(window.guard.isBusy());
    });
    EXPECT_FALSE(window.guard.isBusy());
    EXPECT_TRUE(window.guard.beginClose());
    EXPECT_TRUE(window.guard.isClosing());
    // A second close, as the close of a window already closing sends, finds it begun.
    EXPECT_FALSE(window.guard.beginClose());
    window.guard.held([&] { ran.push_back("after"); });
    EXPECT_EQ(ran, std::vector<std::string>{"before"});
}

}  // namespace
}  // namespace lanewise
