#include "InotifyWatch.h"
#include "platform/Waits.h"
#include "support/HostileAnswers.h"
#include "support/LoopbackHttpsServer.h"
#include "support/LoopbackProxy.h"
#include "support/ScopedVariable.h"
#include "updater/UpdaterEngine.h"
#include "updater/UpdaterPrefs.h"
#include "updater/UpdaterTexts.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QSettings>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

namespace lanewise::updater {
namespace {

using lanewise::testing::HttpResponse;
using lanewise::testing::LoopbackHttpsServer;

struct RecordingView : UpdaterView {
    void showUpdaterMessage(const QString& text) override { messages.push_back(text); }
    void offerUpdate(const FeedOffer& offer, const QString& name) override {
        offers.push_back(offer);
        appname = name;
    }
    std::vector<QString> messages;
    std::vector<FeedOffer> offers;
    QString appname;
};

QByteArray feedWith(const char* version) {
    return QByteArray(
               "<rss><channel><item><title>t</title><pubDate>d</pubDate>"
               "<enclosure sparkle:version=\"") +
           version + "\" urlWin32=\"https://127.0.0.1/i.deb\" lengthWin32=\"10\"/>" +
           "</item></channel></rss>";
}

HttpResponse redirectTo(const QByteArray& location, int status = 302) {
    HttpResponse r;
    r.status = status;
    r.headers = {{"Location", location}};
    r.body = "moved";
    return r;
}

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isReady()) << "the loopback HTTPS server did not start";
        savedCa = updaterSslConfiguration().caCertificates();
        updaterSslConfiguration().setCaCertificates({server.certificate()});
        engine.setHostLookup([this](const QString& host, std::function<void(bool)> answer) {
            lookedUp.push_back(host);
            // Names resolve only while the test says the connection is up.
            QTimer::singleShot(0, qApp, [answer, up = online] { answer(up); });
        });
        setLastUpdateVersion(QStringLiteral("stale"));
    }
    void TearDown() override { updaterSslConfiguration().setCaCertificates(savedCa); }

    // Starts a check of the path and waits for its end.
    void check(const QString& path, bool manual = true) {
        engine.URL = server.url(path).toString();
        QEventLoop loop;
        QObject::connect(&engine, &UpdaterEngine::checkEnded, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        bool ended = false;
        QObject::connect(&engine, &UpdaterEngine::checkEnded, &loop, [&] { ended = true; });
        engine.SearchUpdate(manual);
        if (!ended) {
            loop.exec();
        }
        ASSERT_TRUE(ended) << "the check did not end";
    }

    // The machine's own HTTP proxy is not asked for the loopback server.
    const lanewise::testing::ScopedVariable noProxy{"http_proxy", ""};
    LoopbackHttpsServer server;
    RecordingView view;
    UpdaterEngine engine{view, QStringLiteral("2.0")};
    QList<QSslCertificate> savedCa;
    std::vector<QString> lookedUp;
    bool online = true;
};

TEST_F(UpdateCheck, FollowsFourRedirectsAndRefusesTheFifth) {
    for (int i = 0; i < 5; ++i) {
        server.serve("/r" + QByteArray::number(i), redirectTo("/r" + QByteArray::number(i + 1)));
    }
    server.serve("/r4", redirectTo("/feed.xml"));
    server.serve("/feed.xml", HttpResponse{200, {}, feedWith("2.1")});

    check(QStringLiteral("/r1"));  // r1..r4: four redirects, then the feed
    ASSERT_EQ(view.offers.size(), 1u);
    EXPECT_EQ(view.offers[0].version, QStringLiteral("2.1"));
    EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1"));
    EXPECT_TRUE(view.messages.empty());

    view.offers.clear();
    server.serve("/r0", redirectTo("/r1"));
    check(QStringLiteral("/r0"), false);  // a fifth redirect answer
    EXPECT_TRUE(view.offers.empty());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], updaterText(UpdaterText::kFailedToFindUpdate) +
                                    QStringLiteral("\n\nToo many redirects."));
    EXPECT_EQ(server.requests().back().path, QByteArray("/r4"));
}

TEST_F(UpdateCheck, ARelativeLocationIsResolvedAgainstTheRequest) {
    server.serve("/a/b/start", redirectTo("../feed.xml"));
    server.serve("/a/feed.xml", HttpResponse{200, {}, feedWith("3.0")});
    check(QStringLiteral("/a/b/start"));
    ASSERT_EQ(view.offers.size(), 1u);
    EXPECT_EQ(server.requests().back().path, QByteArray("/a/feed.xml"));
}

TEST_F(UpdateCheck, ManualMessagesForWhatTheFeedHeld) {
    struct Case {
        const char* name;
        HttpResponse answer;
        UpdaterText message;
    };
    const Case cases[] = {
        {"own version", {200, {}, feedWith("2.0")}, UpdaterText::kYouhavethecurrentversion},
        {"only older", {200, {}, feedWith("1.0")}, UpdaterText::kFailedToFindUpdate},
        {"not XML", {200, {}, "<html>oops"}, UpdaterText::kFailedToFindUpdate},
        {"a 404 is walked too", {404, {}, feedWith("2.0")}, UpdaterText::kYouhavethecurrentversion},
        {"a redirect without Location is walked",
         {302, {}, feedWith("2.0")},
         UpdaterText::kYouhavethecurrentversion},
    };
    for (const Case& c : cases) {
        view.messages.clear();
        server.serve("/m.xml", c.answer);
        check(QStringLiteral("/m.xml"));
        ASSERT_EQ(view.messages.size(), 1u) << c.name;
        EXPECT_EQ(view.messages[0], updaterText(c.message)) << c.name;
        EXPECT_TRUE(view.offers.empty()) << c.name;
        // The automatic check says nothing about the same answers.
        view.messages.clear();
        check(QStringLiteral("/m.xml"), false);
        EXPECT_TRUE(view.messages.empty()) << c.name;
    }
}

// A feed of any size is read up to the bound a feed can have; a longer answer ends the check
// once a little more than the bound has come, however much the server would send, and a check
// the user asked for says it failed.
TEST_F(UpdateCheck, TheFeedIsReadWithinItsBound) {
    constexpr qint64 kHuge = 256 * 1024 * 1024;
    // What the server gets out past the bound: the bound and what the connection's buffers
    // take (the system's receive buffer alone may grow to tens of MiB on the loopback).
    constexpr qint64 kStoppedWithin = kHuge / 2;
    const QByteArray feed = feedWith("2.1");
    struct Case {
        const char* name;
        qint64 blanks;  // after the feed, which stays well-formed
        bool chunked;
        bool offered;
    };
    const Case cases[] = {
        {"a long feed", kFeedBoundBytes - feed.size(), false, true},
        {"a long feed in chunks", kFeedBoundBytes - feed.size(), true, true},
        {"one byte past the bound", kFeedBoundBytes - feed.size() + 1, true, false},
        {"huge, announced", kHuge, false, false},
        {"huge, in chunks", kHuge, true, false},
    };
    for (const Case& c : cases) {
        HttpResponse r{200, {}, feed};
        r.fillerBytes = c.blanks;
        r.filler = ' ';
        r.chunked = c.chunked;
        server.serve("/big.xml", r);
        view.offers.clear();
        view.messages.clear();
        const qint64 sentBefore = server.bodyBytesSent();
        check(QStringLiteral("/big.xml"));
        EXPECT_EQ(view.offers.size(), c.offered ? 1u : 0u) << c.name;
        EXPECT_EQ(view.messages,
                  c.offered ? std::vector<QString>{}
                            : std::vector<QString>{updaterText(UpdaterText::kFailedToFindUpdate)})
            << c.name;
        if (!c.offered) {
            EXPECT_TRUE(waitUntil([this] { return !server.filling(); }, 20'000'000)) << c.name;
            EXPECT_LT(server.bodyBytesSent() - sentBefore, kStoppedWithin) << c.name;
        }
    }
}

// Whatever a server sends, the check ends soon with the process grown by little, reads
// nothing but https, and a check the user asked for says it failed: a head without end, an
// answer compressed a thousandfold (taken as it was sent, never inflated), a flood in an
// encoding without a mark, a redirect to a local file, a FIFO, a device or plain http.
TEST_F(UpdateCheck, AnAnswerTheCheckCannotTakeEndsItAndOpensNothing) {
    constexpr qint64 kMostGrowth = 64 * 1024 * 1024;
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QString feedFile = local.filePath(QStringLiteral("feed.xml"));
    QFile file(feedFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(feedWith("3.0"));
    file.close();
    const QString fifo = local.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    LoopbackHttpsServer plain(false);
    ASSERT_TRUE(plain.isReady());
    plain.serve("/feed.xml", HttpResponse{200, {}, feedWith("3.0")});
    QString flood = QStringLiteral("<rss a\u0122=\"\"");
    for (int i = 0; flood.size() < 480 * 1000; ++i) {
        flood += QStringLiteral(" a%1=\"\"").arg(i);
    }
    flood += QStringLiteral("><channel/></rss>");
    const lanewise::testing::InotifyWatch opens(local.path());
    ASSERT_TRUE(opens.isValid());

    struct Case {
        const char* name;
        HttpResponse answer;
    };
    const Case cases[] = {
        {"one endless header", lanewise::testing::endlessHead()},
        {"endless header lines", lanewise::testing::endlessHead(true)},
        {"endless trailer lines", lanewise::testing::endlessTrailer()},
        {"a chunk's endless extension", lanewise::testing::endlessChunkExtension()},
        {"256 MiB of zeros gzipped", lanewise::testing::gzipOfZerosAnswer(256LL << 20)},
        {"1 GiB of zeros gzipped", lanewise::testing::gzipOfZerosAnswer(1LL << 30)},
        {"an attribute flood in UTF-16 without a mark",
         {200, {}, QStringEncoder(QStringConverter::Utf16LE)(flood)}},
        {"a redirect to a local feed", redirectTo(QUrl::fromLocalFile(feedFile).toEncoded())},
        {"a redirect to a FIFO", redirectTo(QUrl::fromLocalFile(fifo).toEncoded())},
        {"a redirect to a device", redirectTo("file:///dev/zero")},
        {"a redirect to plain http",
         redirectTo(plain.url(QStringLiteral("/feed.xml")).toEncoded())},
    };
    for (const Case& c : cases) {
        server.serve("/hostile.xml", c.answer);
        for (const bool manual : {true, false}) {
            view.messages.clear();
            const lanewise::testing::MemoryGrowth growth;
            check(QStringLiteral("/hostile.xml"), manual);
            EXPECT_TRUE(view.offers.empty()) << c.name;
            EXPECT_EQ(view.messages,
                      manual ? std::vector<QString>{updaterText(UpdaterText::kFailedToFindUpdate)}
                             : std::vector<QString>{})
                << c.name;
            EXPECT_LT(growth.peakBytes(), kMostGrowth) << c.name;
        }
    }
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_EQ(opens.opened(), QStringList());
}

// An answer cut off after its head is a request that failed, however much of a feed came
// before the cut: the check ends without a word and offers nothing.
TEST_F(UpdateCheck, AnAnswerCutOffAfterItsHeadIsAFailedRequest) {
    const QByteArray feed = feedWith("3.0");
    HttpResponse closedEarly{200, {}, feed};
    closedEarly.announcedLength = feed.size() + 1000;
    closedEarly.closeAfterBody = true;
    HttpResponse badChunk;
    badChunk.rawHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    badChunk.body = QByteArray::number(feed.size(), 16) + "\r\n" + feed + "\r\nzz\r\n";
    struct Case {
        const char* name;
        HttpResponse answer;
    };
    const Case cases[] = {
        {"closed before its announced length", closedEarly},
        {"a chunk size that is none after the feed", badChunk},
    };
    for (const Case& c : cases) {
        server.serve("/cut.xml", c.answer);
        for (const bool manual : {true, false}) {
            check(QStringLiteral("/cut.xml"), manual);
            EXPECT_TRUE(view.offers.empty()) << c.name;
            EXPECT_TRUE(view.messages.empty()) << c.name;
        }
    }
}

// A check that ends before its answer has (the engine going with the program, or the next
// check taking its place) takes nothing of what had come: the answer was never whole.
TEST_F(UpdateCheck, ACheckEndedMidAnswerTakesNothingOfIt) {
    const QByteArray feed = feedWith("3.0");
    HttpResponse held{200, {}, feed + QByteArray(1000, ' ')};
    held.sentBeforeHold = feed.size();
    std::vector<std::function<void()>> rests;
    held.hold = [&rests](std::function<void()> rest) { rests.push_back(std::move(rest)); };
    server.serve("/held.xml", held);
    server.serve("/feed.xml", HttpResponse{200, {}, feedWith("3.1")});
    // Until the head and the whole feed are in; the rest never comes.
    const auto feedIsIn = [&] {
        EXPECT_TRUE(waitUntil([&] { return server.bodyBytesSent() >= feed.size(); }, 20'000'000));
        pause(300'000);
    };
    {
        UpdaterEngine going(view, QStringLiteral("2.0"));
        going.setHostLookup([](const QString&, std::function<void(bool)> answer) { answer(true); });
        going.URL = server.url(QStringLiteral("/held.xml")).toString();
        going.SearchUpdate(true);
        feedIsIn();
    }
    EXPECT_TRUE(view.offers.empty());
    EXPECT_TRUE(view.messages.empty());

    int ended = 0;
    QObject::connect(&engine, &UpdaterEngine::checkEnded, [&ended] { ++ended; });
    engine.URL = server.url(QStringLiteral("/held.xml")).toString();
    engine.SearchUpdate(true);
    feedIsIn();
    check(QStringLiteral("/feed.xml"));
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(view.offers.size(), 1u);
    EXPECT_EQ(view.offers[0].version, QStringLiteral("3.1"));
    EXPECT_TRUE(view.messages.empty());
}

// A feed that stalls ends the check at the request's bound, without a word even when the user
// asked: a server that never starts TLS, one silent after the handshake, a head or a feed
// trickling at under a byte a second.
TEST_F(UpdateCheck, AStalledFeedEndsTheCheckSilently) {
    engine.setStallBound(std::chrono::seconds(2));
    const lanewise::testing::StalledServers stalled(server, feedWith("3.0"), ".xml");
    ASSERT_TRUE(stalled.isReady());
    for (const auto& c : stalled.cases()) {
        view.messages.clear();
        engine.URL = c.url.toString();
        QEventLoop loop;
        bool ended = false;
        QObject::connect(&engine, &UpdaterEngine::checkEnded, &loop, [&] {
            ended = true;
            loop.quit();
        });
        QTimer::singleShot(12000, &loop, &QEventLoop::quit);
        engine.SearchUpdate(true);
        if (!ended) {
            loop.exec();
        }
        QObject::disconnect(&engine, &UpdaterEngine::checkEnded, &loop, nullptr);
        EXPECT_TRUE(ended) << c.name;
        EXPECT_TRUE(view.messages.empty()) << c.name;
        EXPECT_TRUE(view.offers.empty()) << c.name;
    }
}

// The feed goes through the system's HTTP proxy, also for a host its exceptions list names,
// whether the proxy is named by an IPv4 or an IPv6 address, with its zone or without; the proxy of
// https addresses is not the updater's.
TEST_F(UpdateCheck, TheFeedGoesThroughTheHttpProxyWhateverItsExceptions) {
    struct Case {
        const char* name;
        QHostAddress address;
        const char* written;  // the address as http_proxy gives it
    };
    const Case cases[] = {
        {"IPv4", QHostAddress(QHostAddress::LocalHost), "127.0.0.1"},
        {"IPv6", QHostAddress(QHostAddress::LocalHostIPv6), "[::1]"},
        {"IPv6 with its zone", QHostAddress(QHostAddress::LocalHostIPv6), "[::1%25lo]"},
    };
    for (const Case& c : cases) {
        lanewise::testing::LoopbackProxy proxy(c.address);
        ASSERT_TRUE(proxy.isReady()) << c.name;
        QTcpServer unused;
        ASSERT_TRUE(unused.listen(QHostAddress::LocalHost, 0));
        const lanewise::testing::ScopedVariable http(
            "http_proxy",
            QByteArray("http://") + c.written + ':' + QByteArray::number(proxy.serverPort()));
        const lanewise::testing::ScopedVariable https(
            "https_proxy", "http://127.0.0.1:" + QByteArray::number(unused.serverPort()));
        const lanewise::testing::ScopedVariable exceptions("no_proxy", "127.0.0.1,localhost");
        const lanewise::testing::ScopedVariable upperExceptions("NO_PROXY", "127.0.0.1,localhost");
        view.offers.clear();
        view.messages.clear();
        const std::size_t asked = server.requests().size();
        server.serve("/r1", redirectTo("/feed.xml"));
        server.serve("/feed.xml", HttpResponse{200, {}, feedWith("2.1")});
        check(QStringLiteral("/r1"));
        EXPECT_TRUE(view.messages.empty()) << c.name;
        ASSERT_EQ(view.offers.size(), 1u) << c.name;
        EXPECT_EQ(view.offers[0].version, QStringLiteral("2.1")) << c.name;
        // The redirect and the feed through the HTTP proxy's tunnel (one, or one each).
        const QByteArray tunnel =
            "CONNECT 127.0.0.1:" + QByteArray::number(server.serverPort()) + " HTTP/1.1";
        EXPECT_FALSE(proxy.requested().empty()) << c.name;
        for (const QByteArray& line : proxy.requested()) {
            EXPECT_EQ(line, tunnel) << c.name;
        }
        EXPECT_EQ(server.requests().size() - asked, 2u) << c.name;
        EXPECT_FALSE(unused.hasPendingConnections()) << c.name;
    }
}

TEST_F(UpdateCheck, NoConnectionSendsNothingAndEmptiesTheRemembered) {
    online = false;
    check(QStringLiteral("/feed.xml"), false);
    EXPECT_TRUE(view.messages.empty());
    check(QStringLiteral("/feed.xml"), true);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], updaterText(UpdaterText::kNoInternetConnection));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(LastUpdateVersion(), QString());
    EXPECT_EQ(lookedUp.back(), QStringLiteral("127.0.0.1"));
}

TEST_F(UpdateCheck, AFeedThatIsNotHttpsIsNotAsked) {
    engine.URL = QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(server.serverPort());
    engine.SearchUpdate(true);
    engine.URL.clear();
    engine.SearchUpdate(true);
    EXPECT_TRUE(lookedUp.empty());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(LastUpdateVersion(), QString());
}

TEST_F(UpdateCheck, AnUntrustedCertificateEndsTheCheckSilently) {
    updaterSslConfiguration().setCaCertificates({});
    server.serve("/feed.xml", HttpResponse{200, {}, feedWith("3.0")});
    check(QStringLiteral("/feed.xml"));
    EXPECT_TRUE(view.offers.empty());
    EXPECT_TRUE(view.messages.empty());
}

TEST(UpdaterStart, InitChecksOnlyWhenSwitchedOn) {
    RecordingView view;
    UpdaterEngine engine{view, QStringLiteral("2.0")};
    int lookups = 0;
    engine.setHostLookup([&](const QString&, std::function<void(bool)>) { ++lookups; });
    engine.Init(QStringLiteral("https://127.0.0.1:1/downloadz/appcast.xml"), QString());
    EXPECT_EQ(lookups, 0);
    EXPECT_TRUE(SecondLaunchFlag());
    EXPECT_EQ(engine.domainName, QStringLiteral("127.0.0.1:1"));
    EXPECT_FALSE(engine.appname.isEmpty());
    engine.setAutomaticallyCheckForUpdates(true);
    engine.Init(QStringLiteral("https://127.0.0.1:1/downloadz/appcast.xml"),
                QStringLiteral("LanewisePro"));
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(engine.appname, QStringLiteral("LanewisePro"));
}

TEST(UpdaterStart, TheFeedAddressIsASetting) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LanewisePro"),
                       QStringLiteral("LanewisePro"));
    settings.remove(QStringLiteral("UpdateFeedAddress"));
    settings.setValue(QStringLiteral("MakerAddress"), QStringLiteral("https://maker.example/"));
    settings.sync();
    EXPECT_EQ(updateFeedAddress(), QStringLiteral("https://maker.example/downloadz/appcast.xml"));
    settings.setValue(QStringLiteral("UpdateFeedAddress"), QString());
    settings.sync();
    EXPECT_EQ(updateFeedAddress(), QString());
    settings.remove(QStringLiteral("UpdateFeedAddress"));
    settings.remove(QStringLiteral("MakerAddress"));
}

}  // namespace
}  // namespace lanewise::updater
