// The watch set-up command of the running program, end to end in real time: podsim-cli plays
// the pod and the watch on a pseudo-terminal, the menu command opens the one watch set-up
// window with the watch's settings, and Set Watch writes them back. Without a pod the window
// opens all the same, says that the watch did not answer and keeps the watch buttons off.
#include "support/AppFixture.h"
#include "support/PatientClock.h"
#include "support/PodsimCli.h"

#include "app/LanguageTable.h"
#include "mainwindow/Window1.h"
#include "platform/serial/PortList.h"
#include "platform/widgets/DigitField.h"
#include "platform/widgets/PressButtons.h"
#include "platform/widgets/TabPanel.h"
#include "watch/WatchCore.h"
#include "watch/WatchWindow.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace lanewise::testing {
namespace {

class WatchSetUpMenu : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        qputenv(kPortDirVariable, dir.path().toLocal8Bit());
        storeLanguage("7");
    }
    void TearDown() override {
        AppFixture::TearDown();
        qunsetenv(kPortDirVariable);
    }
    QString linkPath() const { return dir.filePath(QStringLiteral("VEZEZ3410-sim")); }

    PatientClock clock;
    QTemporaryDir dir;
};

class WatchSetUpWithPod : public WatchSetUpMenu {
protected:
    // Stops after TearDown has closed the window on its port, and before dir goes.
    PodsimCli sim{{QStringLiteral("--link"), linkPath()}};
};

TEST_F(WatchSetUpWithPod, TheMenuCommandShowsTheWatchAndSetWatchWritesIt) {
    ASSERT_TRUE(sim.running());
    app().Event_Open();
    QPointer<Window1> w = app().mainWindow();
    ASSERT_NE(w, nullptr);
    const DeviceLinkState& pod = w->state().link;
    ASSERT_TRUE(QTest::qWaitFor([&] { return w && pod.PODCONNECT && pod.Connected; }, 60000));
    app().state.Users[0].Age = 99;  // the watch holds the factory users

    w->runCommand(QStringLiteral("WatchSetUp"));
    QPointer<watch::WatchWindow> watchWindow = w->watchWindow();
    ASSERT_NE(watchWindow, nullptr);
    EXPECT_TRUE(watchWindow->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(watchWindow->TabPanel1()->value(), 0);
    EXPECT_EQ(app().state.Users[0].Age, 30);
    EXPECT_EQ(watchWindow->TextAge()->text(), QStringLiteral("30"));
    EXPECT_EQ(watchWindow->TextWeight()->text(), QStringLiteral("65"));
    EXPECT_TRUE(watchWindow->LoadWatch()->isEnabled());
    EXPECT_TRUE(watchWindow->SetWatch()->isEnabled());

    // The command again: the same window, read from the watch once more.
    app().state.Users[0].Age = 99;
    w->runCommand(QStringLiteral("WatchSetUp"));
    EXPECT_EQ(w->watchWindow(), watchWindow.data());
    EXPECT_EQ(app().state.Users[0].Age, 30);

    watchWindow->TextAge()->setText(QStringLiteral("44"));
    QTest::mouseClick(watchWindow->SetWatch(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(messages, QStringList{watch::writeMessage(watch::WriteOutcome::Written)});
    EXPECT_EQ(app().state.Users[0].Age, 44);
    // What went out reads back.
    app().state.Users[0].Age = 0;
    QTest::mouseClick(watchWindow->LoadWatch(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(app().state.Users[0].Age, 44);

    // The window goes with the main window, which holds the link it uses.
    w->close();
    flush();
    EXPECT_EQ(watchWindow, nullptr);
}

TEST_F(WatchSetUpMenu, WithoutAPodTheWindowOpensAndSaysTheWatchDidNotAnswer) {
    app().Event_Open();
    QPointer<Window1> w = app().mainWindow();
    ASSERT_NE(w, nullptr);
    app().state.Users[1].Age = 61;
    w->runCommand(QStringLiteral("WatchSetUp"));
    watch::WatchWindow* watchWindow = w->watchWindow();
    ASSERT_NE(watchWindow, nullptr);
    EXPECT_TRUE(watchWindow->isVisible());
    EXPECT_EQ(messages, QStringList{watch::readMessage(watch::ReadOutcome::NoAnswer)});
    EXPECT_EQ(app().state.Users[1].Age, 61);
    EXPECT_FALSE(watchWindow->LoadWatch()->isEnabled());
    EXPECT_FALSE(watchWindow->SetWatch()->isEnabled());
    // Closing it saves nothing; the next command makes a new window.
    watchWindow->close();
    flush();
    EXPECT_EQ(w->watchWindow(), nullptr);
    w->runCommand(QStringLiteral("WatchSetUp"));
    EXPECT_NE(w->watchWindow(), nullptr);
}

}  // namespace
}  // namespace lanewise::testing
