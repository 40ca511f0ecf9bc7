// The club mode windows through the running program's main window.
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "mainwindow/Window1.h"
#include "settings/club/ClubHelpWindows.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace lanewise::testing {
namespace {

using settings::club::ClubHelpWin;
using settings::club::ClubHelpWin2;

// Opens the first help window by the main window's command and the second by the first one's
// button, then checks identity, texts and geometry. instance() holds each window apart from the
// main window, and find() gives the open window or null. A closed window is gone once flush() has
// run, so checks on a closed window come after one.
class ClubWindowsTest : public AppFixture {
protected:
    Window1* open() {
        Window1* w = openMainWindow();
        messages.clear();  // the start's own messages are not the test's
        return w;
    }
    void TearDown() override {
        // Closing the main window does not close these two, so one left open here would still be
        // found by the next test.
        ClubHelpWin::instance().close();
        ClubHelpWin2::instance().close();
        flush();
        AppFixture::TearDown();
    }
};

TEST_F(ClubWindowsTest, TheHelpWindowsOpenOnceEachWithTheirTextsAndOutliveTheMainWindow) {
    Window1* w = open();
    w->runCommand("ClubsWhatisclubmode");
    // A QPointer turns null when its window is destroyed, so the checks after the main window
    // closes can tell a living window from a deleted one.
    QPointer<ClubHelpWin> help = ClubHelpWin::instance().find();
    ASSERT_TRUE(help);
    w->runCommand("ClubsWhatisclubmode");
    EXPECT_EQ(ClubHelpWin::instance().find(), help.data());
    EXPECT_EQ(help->windowTitle(), languageText(texts::ClubHelpTitle));
    EXPECT_EQ(help->Label1()->text(), languageText(texts::ClubHelpText));
    EXPECT_EQ(help->PushButton1()->text(), QStringLiteral("Help"));

    QTest::mouseClick(help->PushButton1(), Qt::LeftButton);
    QPointer<ClubHelpWin2> steps = ClubHelpWin2::instance().find();
    ASSERT_TRUE(steps);
    QTest::mouseClick(help->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(ClubHelpWin2::instance().find(), steps.data());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(steps->windowTitle(), languageText(texts::ClubHelp2Title));

    // From top to bottom: labels 1, 2, 7, 3, 4, 5, 6.
    const TextId expected[] = {texts::ClubHelpStep1,    texts::ClubHelpStep1Record,
                               texts::ClubHelpEditName, texts::ClubHelpStep2,
                               texts::ClubHelpStep3,    texts::ClubHelpStep4,
                               texts::ClubHelpNote};
    QList<QLabel*> labels;
    for (int n = 1; n <= 7; ++n) {
        labels << steps->label(n);
    }
    // The order goes by position, not by number: label 7, at y 53 in the widening test, comes
    // before label 6 at y 195. Labels at an equal y keep their number order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(labels[i]->text(), languageText(expected[i])) << i;
    }

    // Reopening the main window for another member leaves both open.
    app().closeMainWindow();
    app().showMainWindow();
    flush();
    EXPECT_TRUE(help);
    EXPECT_TRUE(steps);
    EXPECT_TRUE(ClubHelpWin::instance().find());

    // Closing one leaves the other; a closed one comes back new.
    help->close();
    flush();
    EXPECT_TRUE(ClubHelpWin2::instance().find());
    steps->close();
    flush();
    // The null pointer shows that closing destroyed the window, so the one opened next has to fill
    // its labels anew.
    EXPECT_TRUE(steps.isNull());
    app().mainWindow()->runCommand("ClubsWhatisclubmode");
    QTest::mouseClick(ClubHelpWin::instance().find()->PushButton1(), Qt::LeftButton);
    ASSERT_TRUE(ClubHelpWin2::instance().find());
    EXPECT_EQ(ClubHelpWin2::instance().find()->label(1)->text(),
              languageText(texts::ClubHelpStep1));
}

TEST_F(ClubWindowsTest, WideningAHelpWindowWidensOnlyItsLabels) {
    Window1* w = open();
    w->runCommand("ClubsWhatisclubmode");
    ClubHelpWin* help = ClubHelpWin::instance().find();
    ASSERT_TRUE(help);
    help->resize(622, 226);
    flush();
    // The button keeps its place and size, while the label keeps 20 px on each side: 622 - 2 x 20
    // = 582.
    EXPECT_EQ(help->PushButton1()->geometry(), QRect(333, 195, 80, 22));
    EXPECT_EQ(help->Label1()->geometry(), QRect(20, 14, 582, 156));

    QTest::mouseClick(help->PushButton1(), Qt::LeftButton);
    ClubHelpWin2* steps = ClubHelpWin2::instance().find();
    ASSERT_TRUE(steps);
    steps->resize(710, 258);
    flush();
    // Both labels are 40 px narrower than the window whatever their x. Label 6 ends 20 px from the
    // right edge, and label 7, starting at 23, ends at 693, 17 px from it.
    EXPECT_EQ(steps->label(6)->geometry(), QRect(20, 195, 670, 43));
    EXPECT_EQ(steps->label(7)->geometry(), QRect(23, 53, 670, 14));
}

}  // namespace
}  // namespace lanewise::testing
