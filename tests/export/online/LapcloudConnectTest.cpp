// The connection check: a TLS connection that comes up, one that is refused and one to a
// server whose certificate is not trusted, each told only to the debug log.
#include "export/online/LapcloudConnect.h"
#include "export/online/OnlineFixture.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <QTcpServer>

namespace lanewise::testing {
namespace {

using ::testing::ElementsAre;

class LapcloudConnectCheck : public OnlineFixture {};

TEST_F(LapcloudConnectCheck, ATrustedServerConnects) {
    LogCapture capture;
    EXPECT_TRUE(online::LapcloudConnect(QStringLiteral("127.0.0.1"), server.serverPort(),
                                        socket->sslConfiguration()));
    EXPECT_THAT(capture.lines(),
                ElementsAre("Beginning synchronous connection...", "Socket Connected"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LapcloudConnectCheck, ARefusedOrUntrustedConnectionFails) {
    // A port that was free a moment ago refuses.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    {
        LogCapture capture;
        EXPECT_FALSE(online::LapcloudConnect(QStringLiteral("127.0.0.1"), closedPort,
                                             socket->sslConfiguration()));
        EXPECT_THAT(capture.lines(), ElementsAre("Beginning synchronous connection...",
                                                 "Socket Error: 102", "Socket failed to connect"));
    }
    {
        LogCapture capture;
        EXPECT_FALSE(online::LapcloudConnect(QStringLiteral("127.0.0.1"), server.serverPort(),
                                             online::Socket1().sslConfiguration()));
        ASSERT_EQ(capture.lines().size(), 3);
        EXPECT_TRUE(capture.lines()[1].startsWith(QStringLiteral("Socket Error: ")));
        EXPECT_EQ(capture.lines()[2], QStringLiteral("Socket failed to connect"));
    }
}

}  // namespace
}  // namespace lanewise::testing
