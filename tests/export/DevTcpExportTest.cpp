// The developer export's socket handlers against a loopback peer of the test's own: the
// document name, what the peer receives, the reply's debug entry and the notice.
#include "export/DevTcpExport.h"

#include "app/TextIds.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Waits.h"
#include "support/BuiltLanguage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

using namespace lanewise;
using namespace lanewise::exports;

namespace {

TEST(DevTcpExportName, SeparatorsTakenOut) {
    struct Case {
        const char* cell;
        const char* logTime;
        const char* name;
    };
    // The first two "/" of the cell and the first two ":" of the time are dropped, then the two
    // texts are joined: "1/2/3/4" gives "123/4", "5:6:7:8" gives "567:8".
    const Case cases[] = {
        {"A/B/C", "D:E:F", "ABCDEF"},
        {"19/12/2026", "07:30:09", "19122026073009"},
        {"19/12/2026", "07:30", "191220260730"},         // one ":" only
        {"1/2/3/4", "5:6:7:8", "123/4567:8"},            // the third of each stays
        {"19.12.2026", "07:30:09", "19.12.2026073009"},  // other separators stay
        {"12-19-26 ", "07:30:09", "12-19-26 073009"},
        {"", "", ""},
    };
    // The cell and time are streamed into the failure text, as a failed EXPECT does not end the
    // loop and would not say which row it came from.
    for (const Case& c : cases) {
        EXPECT_EQ(tcpDocumentName(QString::fromUtf8(c.cell), QString::fromUtf8(c.logTime)),
                  QString::fromUtf8(c.name))
            << c.cell << " " << c.logTime;
    }
}

TEST(DevTcpExportName, PasswordsAndReplies) {
    EXPECT_EQ(withoutPassword("<a><password>s3cret</password><b/></a>"),
              "<a><password></password><b/></a>");
    // Two elements are both emptied, and the text between the first closing tag and the second
    // opening tag stays.
    EXPECT_EQ(withoutPassword("<password>x</password>1<password>y</password>"),
              "<password></password>1<password></password>");
    EXPECT_EQ(withoutPassword("<a>no password element</a>"), "<a>no password element</a>");
    // With no closing tag the end of the password cannot be found, so all that follows the opening
    // tag goes.
    EXPECT_EQ(withoutPassword("<a><password>never closed"), "<a><password>");

    EXPECT_EQ(replyEntry(""), "Received '' (0 bytes)");
    // The count is of the bytes as received, nine here, while the text is longer: control bytes
    // are written as \x and two hex digits. The backslash is escaped too, so a reply that spells
    // out "\x0d" cannot be taken for a real carriage return.
    EXPECT_EQ(replyEntry("OK\r\n\x1b[2J\\"), "Received 'OK\\x0d\\x0a\\x1b[2J\\x5c' (9 bytes)");
    // The quoted text stops after 4096 bytes, but the count still gives the full 5000.
    const QString big = replyEntry(QByteArray(5000, 'z'));
    EXPECT_EQ(big, "Received '" + QString(4096, 'z') + "' (5000 bytes)");
}

// Gives each test an emptied data folder, a loopback server to act as the peer and a store with
// one log, whose date and time make the document name "19122026073009". Message boxes are answered
// Ok and their texts kept in shown.
class DevTcpExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(language_.loaded());
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
        previousSeam_ = setMessageSeam([this](const MessageRequest& r) {
            shown.push_back(r.text);
            return MessageAnswer::Ok;
        });
        // Without a port given the system picks a free one, which is why the tests connect to
        // serverPort().
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        Log log;
        log.LogTime = QStringLiteral("07:30:09");
        // The store is addressed by year and day of the year: 19 December 2026 is day 353.
        store.addLog(2026, QDate(2026, 12, 19).dayOfYear(), log);
    }
    // The seam holds a pointer to this fixture, so it has to be put back before the fixture goes.
    void TearDown() override { setMessageSeam(std::move(previousSeam_)); }

    // Connects the bound socket to the peer and lets the exchange run for a while.
    QByteArray exchange(const QByteArray& reply = {}) {
        DevTcpExport handlers(state);
        QTcpSocket socket;
        // Bound before connecting, so the handlers are in place for whatever the connection sets
        // off.
        handlers.bind(socket);
        socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
        EXPECT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }, 5000000));
        QTcpSocket* peer = server.nextPendingConnection();
        // A null peer means the wait above has already failed the test; returning here only avoids
        // using it. The server owns the peer, so nothing deletes it.
        if (peer == nullptr) {
            return {};
        }
        if (!reply.isEmpty()) {
            peer->write(reply);
        }
        QByteArray got;
        // The result is not checked. The wait ends early once a notice has been shown, a line
        // logged and, if a reply was sent, its entry seen; otherwise it runs out and the caller's
        // expectations judge what was received.
        waitUntil(
            [&] {
                got += peer->readAll();
                return !shown.empty() && lines().size() > 0 && (reply.isEmpty() || replyLogged());
            },
            1000000);
        // Picks up what arrived after the condition last read from the peer.
        got += peer->readAll();
        return got;
    }
    QStringList lines() const { return capture.lines(); }
    bool replyLogged() const {
        for (const QString& l : capture.lines()) {
            if (l.startsWith("Received '")) {
                return true;
            }
        }
        return false;
    }
    // A failed assertion ends this helper only, not the test that called it.
    void storeDocument(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(replaceFile(dataFile(name), bytes).ok());
    }

    lanewise::testing::ActiveLanguage language_;
    lanewise::testing::LogCapture capture;
    MessageSeam previousSeam_;
    std::vector<QString> shown;
    QTcpServer server;
    Store store;
    QDateTime drawlogdate{QDate(2026, 12, 19), QTime(0, 0)};
    int reallog = 0;
    std::optional<QString> cell = QStringLiteral("19/12/2026");
    // Declared after the members it is built from, since members are initialised in order of
    // declaration. The cell is asked for through a lambda, so a value set later by a test is the
    // one returned.
    DevTcpExportState state{store, drawlogdate, reallog, [this] { return cell; }};
};

TEST_F(DevTcpExportTest, ThePeerGetsTheDocumentWithoutItsPassword) {
    const QByteArray stored =
        "<lapcloudWorkout><email>a@b.c</email><password>hunter2</password><log/>"
        "</lapcloudWorkout>";
    storeDocument("19122026073009.xml", stored);
    const QByteArray got = exchange("THANKS\n");
    EXPECT_EQ(got,
              "<lapcloudWorkout><email>a@b.c</email><password></password><log/>"
              "</lapcloudWorkout>");
    EXPECT_EQ(shown, std::vector<QString>{languageText(texts::TcpSendComplete)});
    EXPECT_TRUE(lines().contains("Received 'THANKS\\x0a' (7 bytes)"))
        << lines().join("\n").toStdString();
    // The password must stay out of the debug log as well as out of what is sent.
    for (const QString& l : lines()) {
        EXPECT_FALSE(l.contains("hunter2"));
    }
}

TEST_F(DevTcpExportTest, NothingIsSentWithoutASafeDocument) {
    struct Case {
        const char* what;
        std::optional<QString> cell;
        QString logTime;
        int reallog;
    };
    // A document exists under the name of the valid date and time, so a row that differs from them
    // in one value is refused for that value and not for want of a file.
    storeDocument("19122026073009.xml", "<lapcloudWorkout/>");
    // The file the traversing name would reach.
    ASSERT_TRUE(QDir(dataFolder()).mkpath("19122026.."));
    // A time of "../secret" has no ":" to lose, so the joined name is "19122026../secret". The
    // folder "19122026.." makes that path a real one, and a handler that followed it would send
    // SECRET.
    ASSERT_TRUE(replaceFile(QDir(dataFolder()).filePath("19122026../secret.xml"), "SECRET").ok());
    const Case cases[] = {
        {"a LogTime that climbs out of the data folder", QStringLiteral("19/12/2026"),
         QStringLiteral("../secret"), 0},
        {"a backslash", QStringLiteral("19/12/2026"), QStringLiteral("07\\30"), 0},
        {"a name of dots only", QStringLiteral(".."), QString(), 0},
        {"no row in the log list", std::nullopt, QStringLiteral("07:30:09"), 0},
        {"no log at reallog", QStringLiteral("19/12/2026"), QStringLiteral("07:30:09"), 3},
        {"no stored document", QStringLiteral("20/12/2026"), QStringLiteral("07:30:09"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell = c.cell;
        reallog = c.reallog;
        // The day's single log is changed in place at index 0, whatever reallog says; a reallog of
        // 3 therefore points past the end.
        store.log({2026, QDate(2026, 12, 19).dayOfYear(), 0})->LogTime = c.logTime;
        QTcpSocket socket;
        DevTcpExport handlers(state);
        handlers.bind(socket);
        socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }, 5000000));
        QTcpSocket* peer = server.nextPendingConnection();
        // No bytes are expected, so running out of time is the normal outcome and its result is
        // ignored.
        waitUntil([&] { return peer->bytesAvailable() > 0; }, 200000);
        EXPECT_EQ(peer->readAll(), QByteArray());
        EXPECT_TRUE(shown.empty());
        ASSERT_FALSE(lines().isEmpty());
        EXPECT_TRUE(lines().last().startsWith("nothing sent:")) << lines().last().toStdString();
        EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);  // left open
    }
}

// The socket is not bound here: the test calls the handlers itself and so decides when the waiting
// bytes are read.
TEST_F(DevTcpExportTest, EveryArrivalIsOneEntry) {
    DevTcpExport handlers(state);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }, 5000000));
    QTcpSocket* peer = server.nextPendingConnection();
    // The server can have the connection pending before the client socket has reached its
    // connected state, so both sides are waited for.
    ASSERT_TRUE(
        waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000000));
    // Nothing waiting still gives its entry.
    handlers.TCP_DataAvailable(socket);
    ASSERT_FALSE(lines().isEmpty());
    EXPECT_EQ(lines().last(), "Received '' (0 bytes)");
    // Chunks that are all waiting come out as one entry, in order.
    peer->write("one,");
    peer->flush();
    peer->write("two");
    peer->flush();
    // Waits for all seven bytes, four of "one," and three of "two"; reading sooner could split
    // them over two entries.
    ASSERT_TRUE(waitUntil([&] { return socket.bytesAvailable() >= 7; }, 5000000));
    handlers.TCP_DataAvailable(socket);
    EXPECT_EQ(lines().last(), "Received 'one,two' (7 bytes)");
    // The notice whatever the flag says.
    handlers.TCP_SendComplete(socket, false);
    handlers.TCP_SendComplete(socket, true);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(DevTcpExportTest, APeerThatFloodsTheSocketIsReadAPieceAtATime) {
    DevTcpExport handlers(state);
    QTcpSocket socket;
    handlers.bind(socket);
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }, 5000000));
    QTcpSocket* peer = server.nextPendingConnection();
    constexpr qint64 kFlood = 4 * 1024 * 1024;
    // The write only queues the bytes; they go out while the wait below runs the event loop.
    peer->write(QByteArray(kFlood, 'f'));
    // Every byte is told, in entries of at most the socket's buffer each.
    qint64 told = 0;
    // Kept across calls of the condition, so a line already counted is not added to told again.
    qsizetype seen = 0;
    std::vector<qint64> entries;
    const QRegularExpression counted(QStringLiteral("^Received '(f*)' \\((\\d+) bytes\\)$"));
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList all = lines();
            for (; seen < all.size(); ++seen) {
                const QRegularExpressionMatch m = counted.match(all[seen]);
                if (m.hasMatch()) {
                    entries.push_back(m.captured(2).toLongLong());
                    told += entries.back();
                    // The quoted text is cut at kReplyEntryBytes, so the total is built from the
                    // number in the entry and not from the length of its text.
                    EXPECT_EQ(m.captured(1).size(), std::min(entries.back(), kReplyEntryBytes));
                }
            }
            return told >= kFlood;
        },
        20000000));
    EXPECT_EQ(told, kFlood);
    // Without a bound on the buffer, one entry could report all 4194304 bytes.
    for (const qint64 bytes : entries) {
        EXPECT_LE(bytes, kReplyBufferBytes);
    }
}

}  // namespace
