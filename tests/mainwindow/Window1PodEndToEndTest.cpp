// The program started end to end, in real time, by a user whose language is stored: the main
// window's open event finds podsim-cli through a link in the port folder, opens it with the
// real serial transport, finds the watch and sets its clock to today; closing the window lets
// go of the port.
#include "support/AppFixture.h"
#include "support/LogCapture.h"

#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/serial/PortList.h"
#include "support/PatientClock.h"
#include "support/PodsimCli.h"

#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace lanewise::testing {
namespace {

class Window1PodEndToEnd : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        qputenv(kPortDirVariable, dir.path().toLocal8Bit());
    }
    void TearDown() override {
        AppFixture::TearDown();
        qunsetenv(kPortDirVariable);
    }

    QString linkPath() const { return dir.filePath(QStringLiteral("VEZEZ3410-sim")); }

    PatientClock clock;
    QTemporaryDir dir;
    // Stops after TearDown has closed the window on its port, and before dir goes.
    PodsimCli sim{{QStringLiteral("--link"), linkPath()}};
};

TEST_F(Window1PodEndToEnd, StartFindsThePodSetsTheWatchClockAndCloseLetsGoOfThePort) {
    ASSERT_TRUE(sim.running());
    storeLanguage("7");
    LogCapture log;

    app().Event_Open();
    QPointer<Window1> w = app().mainWindow();
    ASSERT_NE(w, nullptr);
    const DeviceLinkState& pod = w->state().link;
    // The step settles for 2 s after opening the port; a loaded machine may take far longer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w && pod.PODCONNECT && pod.Connected; }, 60000));
    ASSERT_NE(w, nullptr);

    EXPECT_EQ(w->transport().portName(), linkPath());
    EXPECT_TRUE(w->transport().isOpen());
    EXPECT_EQ(log.count(QStringLiteral("New pod")), 1);
    // The watch was found, and its battery wants charging.
    EXPECT_EQ(w->controls().PodConnectLabel()->text(),
              QStringLiteral("Watch connected and charging"));
    EXPECT_TRUE(w->controls().ChargeLoopTimer()->isActive());

    const QByteArray date = acceptedClockDate(log.lines());
    ASSERT_EQ(date.size(), 3);
    EXPECT_EQ(QDate(2000 + static_cast<quint8>(date[2]), date[1], date[0]), today());

    w->close();
    EXPECT_FALSE(w->transport().isOpen());
    EXPECT_FALSE(w->controls().ChargeLoopTimer()->isActive());
    flush();
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(app().mainWindow(), nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

}  // namespace
}  // namespace lanewise::testing
