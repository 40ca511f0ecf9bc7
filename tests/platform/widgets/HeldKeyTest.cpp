/*
 * Runs a table of event sequences against a key watcher and compares its held state with the
 * expected one after the last step. The watcher is given only a key code, never a widget, so it
 * has to notice events wherever they are delivered. To show this, the presses, repeats and
 * releases are spread over two line edits, and activation changes go to the application object.
 */
#include "platform/widgets/HeldKey.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace lanewise {
namespace {

// What reaches the program, in order, and whether the key counts as held after it.
enum class Step {
    Press,
    Repeat,
    // Stops halfway through a repeat, after its release and before its press, where the key must
    // still count as held.
    RepeatRelease,
    Release,
    OtherPress,
    OtherRelease,
    // Stands for a release that goes to another program, so no key release is sent with it.
    Inactive,
    Active
};

TEST(HeldKey, FollowsTheKeyWhereverItsEventsGo) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool down;
    } cases[] = {
        {"nothing pressed", {}, false},
        {"pressed", {Step::Press}, true},
        {"pressed and let go", {Step::Press, Step::Release}, false},
        {"held and repeating", {Step::Press, Step::Repeat}, true},
        {"between a repeat's release and its press", {Step::Press, Step::RepeatRelease}, true},
        {"another key pressed while held", {Step::Press, Step::OtherPress}, true},
        {"another key let go while held",
         {Step::Press, Step::OtherPress, Step::OtherRelease},
         true},
        {"another key alone", {Step::OtherPress}, false},
        {"let go in another program", {Step::Press, Step::Inactive}, false},
        {"back in the program without a press", {Step::Press, Step::Inactive, Step::Active}, false},
        {"pressed again once back", {Step::Press, Step::Inactive, Step::Active, Step::Press}, true},
    };
    QLineEdit field;
    QLineEdit other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new watcher for each case, since some cases end with the key still held and the next
        // must start from up.
        HeldKey key(Qt::Key_Delete);
        for (const Step step : c.steps) {
            switch (step) {
                case Step::Press:
                    QTest::keyPress(&field, Qt::Key_Delete);
                    break;
                case Step::Repeat:
                // Both steps send the marked release; only Repeat goes on to the press. QTest's
                // key calls don't set the auto-repeat mark, so these events are built by hand.
                case Step::RepeatRelease: {
                    // A held key repeats as a release and a press, both marked so.
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(),
                                      true);
                    QApplication::sendEvent(&other, &release);
                    if (step == Step::Repeat) {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(),
                                        true);
                        QApplication::sendEvent(&other, &press);
                    }
                    break;
                }
                case Step::Release:
                    // The release reaches another control than the press did.
                    QTest::keyRelease(&other, Qt::Key_Delete);
                    break;
                case Step::OtherPress:
                    QTest::keyPress(&field, Qt::Key_A);
                    break;
                case Step::OtherRelease:
                    QTest::keyRelease(&field, Qt::Key_A);
                    break;
                case Step::Inactive:
                case Step::Active: {
                    // The event is only delivered, so the application's real state stays as it
                    // was.
                    QApplicationStateChangeEvent event(
                        step == Step::Inactive ? Qt::ApplicationInactive : Qt::ApplicationActive);
                    QApplication::sendEvent(qApp, &event);
                    break;
                }
            }
        }
        // Checked once per case, so a state midway needs a shorter case of its own.
        EXPECT_EQ(key.isDown(), c.down);
    }
}

}  // namespace
}  // namespace lanewise
