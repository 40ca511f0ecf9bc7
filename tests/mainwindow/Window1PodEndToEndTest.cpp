// The program started end to end, in real time, by a user whose language is stored: the main
// window's open event finds podsim-cli through a link in the port folder, opens it with the
// real serial transport, finds the watch and sets its clock to today; closing the window lets
// go of the port.
#include "PodAppFixture.h"
#include "support/LogCapture.h"

#include "platform/Clock.h"

#include <QDate>
#include <QLabel>

namespace lanewise::testing {
namespace {

using Window1PodEndToEnd = PodAppFixture;

TEST_F(Window1PodEndToEnd, StartFindsThePodSetsTheWatchClockAndCloseLetsGoOfThePort) {
    ASSERT_TRUE(sim.running());
    LogCapture log;
    QPointer<Window1> w = openOnPod(true);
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
