// The main window's starting state, its computed properties and its network clients.
#include "hub/OnlineService.h"
#include "hub/Window1State.h"
#include "platform/Waits.h"

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QTcpServer>

#include <QAbstractSocket>

namespace lanewise {
namespace {

TEST(Window1State, ANewMainWindowStartsWithTheSystemsValues) {
    const Window1State s;
    EXPECT_EQ(s.UserNumber, 1);
    EXPECT_TRUE(s.Metric);
    EXPECT_EQ(s.Units(), "m");
    EXPECT_EQ(s.COM, 9999);
    EXPECT_EQ(s.StrokeType, 1);
    EXPECT_EQ(s.Selectedset, -1);
    EXPECT_TRUE(s.link.ChargeNormal);
    EXPECT_TRUE(s.rIvarEmailTrue);
    // The flags are joined into one condition, so a failure says that some flag starts out true
    // but not which one. Check them singly when this line fails.
    EXPECT_FALSE(s.link.PODCONNECT || s.link.Connected || s.link.Charging || s.link.Hot ||
                 s.link.LWLive || s.TestBool || s.exitexportbool || s.ManualCom ||
                 s.BootLoaderBoolean || s.LapChartIsZoomed || s.ProgChartIsZoomed ||
                 s.TechChartIsZoomed || s.zonebuttonpressed);
    EXPECT_EQ(s.yeararray.logCount(), 0);
    EXPECT_FALSE(s.drawlogdate.isValid());
    EXPECT_FALSE(s.CalenderYear.isValid());
    // The arrays run from zone 5 down to zone 1, in the same order as the expected limits, so
    // index 0 is the 200 of zone 5 and index 4 the 120 of zone 1.
    const double current[] = {s.Zone5UpperLimit, s.Zone4UpperLimit, s.Zone3UpperLimit,
                              s.Zone2UpperLimit, s.Zone1UpperLimit};
    const double user1[] = {s.Zone5User1, s.Zone4User1, s.Zone3User1, s.Zone2User1, s.Zone1User1};
    const double user3[] = {s.Zone5User3, s.Zone4User3, s.Zone3User3, s.Zone2User3, s.Zone1User3};
    const double expected[] = {200, 180, 160, 140, 120};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(current[i], expected[i]);
        EXPECT_EQ(user1[i], expected[i]);
        EXPECT_EQ(user3[i], expected[i]);
    }
    // Each buffer has one element more than a power of two, so the highest valid indexes are 2048,
    // 128, 256 and 131072.
    EXPECT_EQ(s.link.command.size(), 2049u);
    EXPECT_EQ(s.link.LogHeaders.size(), 129u);
    EXPECT_EQ(s.link.page.size(), 257u);
    EXPECT_EQ(s.link.szBuff.size(), 131073u);
}

TEST(Window1State, WeightsReadAndWriteInTheDisplayUnits) {
    Window1State s;
    s.mUser1m = 70;
    s.mUser2m = 65;
    EXPECT_EQ(s.User1m(), 70);
    s.Metric = false;
    EXPECT_EQ(s.Units(), "yds");
    EXPECT_EQ(s.RptUnits(), "yds");
    // The stored weight stays in kilograms and is converted on reading: 70 kg is shown as about
    // 154.32 pounds.
    EXPECT_DOUBLE_EQ(s.User1m(), 154.3235835294143);
    // The setter converts the other way before it stores: 154 × 0.45359237 = 69.85322498.
    s.setUser3m(154);
    EXPECT_DOUBLE_EQ(s.mUser3m, 69.85322498000001);
    const double shown = s.User2m();
    EXPECT_DOUBLE_EQ(shown, 143.30047042017043);
    // Writing back exactly what was shown must return the stored 65, so the two conversions have
    // to be inverses of each other.
    s.setUser2m(shown);
    EXPECT_DOUBLE_EQ(s.mUser2m, 65);
    // Switching units changes what is read, not what is stored.
    s.Metric = true;
    EXPECT_EQ(s.mUser1m, 70);
    EXPECT_EQ(s.User1m(), 70);
}

TEST(Window1State, TheTextSizeFollowsTheWindowHeight) {
    struct Case {
        int height;
        int size;
    };
    // The size is the height divided by 50 and rounded down: 699 gives 13, and 49 gives 0.
    for (const Case c : {Case{600, 12}, Case{49, 0}, Case{50, 1}, Case{699, 13}}) {
        EXPECT_EQ(Window1State::txtsize(c.height), c.size) << c.height;
    }
}

TEST(OnlineService, TheTcpClientStartsUnconnected) {
    OnlineService online;
    EXPECT_EQ(online.TCP.state(), QAbstractSocket::UnconnectedState);
}

TEST(OnlineService, APeerThatFloodsTheClientFillsOnlyItsBuffer) {
    QTcpServer server;
    // Port 0 lets the system pick a free port, which serverPort() then reports to the client.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    OnlineService online;
    online.TCP.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }, 5'000'000));
    // The server owns this socket as its parent, so the test does not delete it.
    QTcpSocket* peer = server.nextPendingConnection();
    // The flood has to be larger than the client's read buffer, or the limit would never be put to
    // the test.
    constexpr qint64 kFlood = 4 * 1024 * 1024;
    peer->write(QByteArray(kFlood, 'f'));
    // Nobody reads: the client takes its buffer's worth, and the rest waits with the system
    // and the peer.
    ASSERT_TRUE(waitUntil([&] { return online.TCP.bytesAvailable() > 0; }, 5'000'000));
    // This wait is meant to run out: the count must stay within the limit for the whole time. The
    // wait before it makes sure that data has begun to arrive, since an idle socket would pass as
    // well.
    EXPECT_FALSE(waitUntil(
        [&] { return online.TCP.bytesAvailable() > OnlineService::kReadBufferBytes; }, 300'000));
    EXPECT_LE(online.TCP.bytesAvailable(), OnlineService::kReadBufferBytes);
}

}  // namespace
}  // namespace lanewise
