// The HTTPS client against a loopback server and a loopback proxy that never end what they
// send, and against a host name whose lookup takes its time.
#include "platform/HttpsClient.h"
#include "platform/Waits.h"
#include "support/HostileAnswers.h"
#include "support/LoopbackHttpsServer.h"
#include "support/LoopbackProxy.h"
#include "support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>

#include <atomic>
#include <cstring>

namespace {

// The lookup of this name (a reserved one, never resolved anywhere) takes its time and finds
// nothing; every other name is the system's.
constexpr const char* kSlowName = "slow-lookup.test";
constexpr unsigned kSlowLookupSeconds = 3;
std::atomic<int> slowLookupsEnded{0};

}  // namespace

// libcurl's lookup thread calls the system's getaddrinfo; this program's own comes first.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result) {
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto system = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, kSlowName) == 0) {
        sleep(kSlowLookupSeconds);
        ++slowLookupsEnded;
        return EAI_NONAME;
    }
    return system(node, service, hints, result);
}

namespace lanewise {
namespace {

using testing::HttpResponse;
using testing::LoopbackHttpsServer;

// Waits for the reply to end, at most the limit; false when it has not.
bool waitForEnd(const QPointer<HttpsReply>& reply, qint64 limitMicros = 20'000'000) {
    return waitUntil([&] { return !reply || reply->isFinished(); }, limitMicros);
}

// 100,000 bytes of body in 4-byte chunks, and then a chunk whose extension never ends.
HttpResponse extensionAfterSmallChunks() {
    HttpResponse r = testing::endlessChunkExtension();
    QByteArray chunks;
    for (int i = 0; i < 100'000 / 4; ++i) {
        chunks += "4\r\nbody\r\n";
    }
    r.rawHead.insert(r.rawHead.indexOf("\r\n\r\n") + 4, chunks);
    return r;
}

// Whatever a server or a proxy sends, what the client reads of it is bounded, also where it is
// neither the head nor the body: libcurl keeps every line of a proxy's answer to the tunnel and
// of a chunked body's trailer, so they count against the head's bound as the head's own lines
// do, and it reads a chunk's framing past without a bound, so that counts beside the body.
TEST(HttpsClient, WhatComesBesideTheHeadAndTheBodyIsBoundedToo) {
    constexpr qint64 kMostGrowth = 64 * 1024 * 1024;
    LoopbackHttpsServer server;
    LoopbackHttpsServer proxy(false);
    ASSERT_TRUE(server.isReady() && proxy.isReady());
    struct Case {
        const char* name;
        HttpResponse answer;  // of the server, or of the proxy to the tunnel
        bool viaProxy;
    };
    const Case cases[] = {
        {"endless trailer lines", testing::endlessTrailer(), false},
        {"the proxy's endless header lines", testing::endlessHead(true), true},
        {"a chunk's endless extension", testing::endlessChunkExtension(), false},
        {"a chunk's endless extension after small chunks", extensionAfterSmallChunks(), false},
    };
    for (const Case& c : cases) {
        (c.viaProxy ? proxy : server).setHandler([&c](const testing::HttpRequest&) {
            return std::optional<HttpResponse>(c.answer);
        });
        HttpsClient client;
        HttpsRequest request{server.url(QStringLiteral("/feed.xml"))};
        request.tls.setCaCertificates({server.certificate()});
        request.proxy = c.viaProxy ? QNetworkProxy(QNetworkProxy::HttpProxy,
                                                   QStringLiteral("127.0.0.1"), proxy.serverPort())
                                   : QNetworkProxy(QNetworkProxy::NoProxy);
        request.plan = [](const HttpsReply&) { return BodyBound{1024 * 1024, 0, {}}; };
        const testing::MemoryGrowth growth;
        const QPointer<HttpsReply> reply = client.send(std::move(request));
        const bool ended = waitForEnd(reply, 5'000'000);
        EXPECT_TRUE(ended) << c.name;
        ASSERT_TRUE(reply) << c.name;
        EXPECT_TRUE(reply->overflowed()) << c.name;
        EXPECT_NE(reply->error(), QNetworkReply::NoError) << c.name;
        EXPECT_LT(growth.peakBytes(), kMostGrowth) << c.name;
        reply->abort();
    }
}

// A chunked body is mostly framing when its chunks are small, and it is taken whole as long as
// it stays within its bound: only framing that makes no progress of the body is refused.
TEST(HttpsClient, ABodyInSmallChunksIsTakenWhole) {
    LoopbackHttpsServer server;
    ASSERT_TRUE(server.isReady());
    struct Case {
        qint64 bytes;
        qint64 chunk;
    };
    for (const Case& c : {Case{400'000, 16}, Case{100'000, 4}, Case{100'000, 1}}) {
        QByteArray body;
        for (qint64 i = 0; i < c.bytes; ++i) {
            body += char('a' + i % 23);
        }
        HttpResponse answer{200, {}, body};
        answer.chunked = true;
        answer.chunkBytes = c.chunk;
        server.serve("/chunks", answer);
        HttpsClient client;
        HttpsRequest request{server.url(QStringLiteral("/chunks"))};
        request.tls.setCaCertificates({server.certificate()});
        request.plan = [](const HttpsReply&) { return BodyBound{1024 * 1024, 1024 * 1024, {}}; };
        const QPointer<HttpsReply> reply = client.send(std::move(request));
        ASSERT_TRUE(waitForEnd(reply)) << c.chunk;
        EXPECT_EQ(reply->error(), QNetworkReply::NoError)
            << c.chunk << reply->errorString().toStdString();
        EXPECT_FALSE(reply->overflowed()) << c.chunk;
        EXPECT_EQ(reply->kept(), body) << c.chunk;
    }
}

// A request gives up a connection not made within the client's bound (a server that takes the
// connection and never starts TLS, a proxy that never answers the tunnel) and an answer that
// comes at under a byte a second for that long (silent after the handshake, a head or a body
// trickling): each ends as timed out, soon after its bound.
TEST(HttpsClient, AStalledRequestEndsAtItsBound) {
    constexpr std::chrono::seconds kBound{2};
    constexpr qint64 kEndedWithin = 12'000'000;
    LoopbackHttpsServer server;
    ASSERT_TRUE(server.isReady());
    // Takes connections and never says a word.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    HttpResponse silent;
    silent.silent = true;
    HttpResponse trickledHead{200, {}, QByteArray(40, 'h')};
    trickledHead.trickleMs = 2000;
    trickledHead.trickleHead = true;
    HttpResponse trickledBody{200, {}, QByteArray(40, 'b')};
    trickledBody.trickleMs = 2000;
    server.serve("/silent", silent);
    server.serve("/head", trickledHead);
    server.serve("/body", trickledBody);
    const QUrl muteUrl(QStringLiteral("https://127.0.0.1:%1/feed.xml").arg(mute.serverPort()));
    struct Case {
        const char* name;
        QUrl url;
        bool viaMuteProxy;
    };
    const Case cases[] = {
        {"a server that never starts TLS", muteUrl, false},
        {"a proxy that never answers the tunnel", server.url(QStringLiteral("/silent")), true},
        {"a server silent after the handshake", server.url(QStringLiteral("/silent")), false},
        {"a head trickling", server.url(QStringLiteral("/head")), false},
        {"a body trickling", server.url(QStringLiteral("/body")), false},
    };
    for (const Case& c : cases) {
        HttpsClient client;
        client.setStallBound(kBound);
        HttpsRequest request{c.url};
        request.tls.setCaCertificates({server.certificate()});
        request.proxy = c.viaMuteProxy
                            ? QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                            mute.serverPort())
                            : QNetworkProxy(QNetworkProxy::NoProxy);
        request.plan = [](const HttpsReply&) { return BodyBound{1024, 1024, {}}; };
        QElapsedTimer clock;
        clock.start();
        const QPointer<HttpsReply> reply = client.send(std::move(request));
        const bool ended = waitForEnd(reply, kEndedWithin);
        EXPECT_TRUE(ended) << c.name;
        if (!ended) {
            continue;
        }
        EXPECT_GE(clock.elapsed(), 1500) << c.name;
        EXPECT_EQ(reply->error(), QNetworkReply::TimeoutError)
            << c.name << ": " << reply->errorString().toStdString();
        EXPECT_FALSE(reply->overflowed()) << c.name;
    }
}

// The proxy a request names is the one it goes through, whatever hosts the environment's
// no_proxy lists.
TEST(HttpsClient, AnExplicitProxyIsUsedForEveryHost) {
    LoopbackHttpsServer server;
    testing::LoopbackProxy proxy;
    ASSERT_TRUE(server.isReady() && proxy.isReady());
    server.serve("/ok", HttpResponse{200, {}, "ok"});
    const testing::ScopedVariable lower("no_proxy", "127.0.0.1,localhost");
    const testing::ScopedVariable upper("NO_PROXY", "127.0.0.1,localhost");
    HttpsClient client;
    HttpsRequest request{server.url(QStringLiteral("/ok"))};
    request.tls.setCaCertificates({server.certificate()});
    request.proxy =
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort());
    request.plan = [](const HttpsReply&) { return BodyBound{1024, 1024, {}}; };
    const QPointer<HttpsReply> reply = client.send(std::move(request));
    ASSERT_TRUE(waitForEnd(reply));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(reply->kept(), "ok");
    EXPECT_EQ(proxy.requested(),
              std::vector<QByteArray>{
                  "CONNECT 127.0.0.1:" + QByteArray::number(server.serverPort()) + " HTTP/1.1"});
}

// The proxy as the transfer is told it: an IPv6 address in its brackets, its zone as an
// address writes it; a host name in its ASCII form; only the kinds a transfer can go through.
TEST(HttpsClient, AProxyIsNamedAsAnAddressWritesIt) {
    const struct {
        QNetworkProxy::ProxyType type;
        const char* host;
        const char* written;
    } cases[] = {
        {QNetworkProxy::HttpProxy, "127.0.0.1", "http://127.0.0.1:3128"},
        {QNetworkProxy::HttpProxy, "::1", "http://[::1]:3128"},
        {QNetworkProxy::HttpProxy, "fe80::1%eth0", "http://[fe80::1%25eth0]:3128"},
        {QNetworkProxy::Socks5Proxy, "fe80::1%2", "socks5h://[fe80::1%252]:3128"},
        {QNetworkProxy::HttpCachingProxy, "b\u00fccher.example",
         "http://xn--bcher-kva.example:3128"},
        {QNetworkProxy::HttpProxy, "", ""},
        {QNetworkProxy::FtpCachingProxy, "127.0.0.1", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proxyAddressOf(QNetworkProxy(c.type, QString::fromUtf8(c.host), 3128)),
                  QByteArray(c.written))
            << c.host;
    }
}

// A host name is looked up off the window's thread, and the server it names is asked.
TEST(HttpsClient, AHostNameIsLookedUpAndAsked) {
    LoopbackHttpsServer server;
    ASSERT_TRUE(server.isReady());
    server.serve("/ok", HttpResponse{200, {}, "ok"});
    HttpsClient client;
    HttpsRequest byName{QUrl(QStringLiteral("https://localhost:%1/ok").arg(server.serverPort()))};
    byName.tls.setCaCertificates({server.certificate()});
    byName.plan = [](const HttpsReply&) { return BodyBound{1024, 1024, {}}; };
    const QPointer<HttpsReply> answered = client.send(std::move(byName));
    ASSERT_TRUE(waitForEnd(answered));
    EXPECT_EQ(answered->status(), 200);
    EXPECT_EQ(answered->error(), QNetworkReply::NoError);
    EXPECT_EQ(answered->kept(), "ok");
}

// A request ended while its host name is still being looked up (the user's Cancel, a time
// limit, the window closing) ends at once: the lookup finishes on its own thread, unwaited.
TEST(HttpsClient, ARequestEndedDuringItsLookupDoesNotWaitForIt) {
    const int endedBefore = slowLookupsEnded;
    for (const bool deleted : {false, true}) {
        auto client = std::make_unique<HttpsClient>();
        const QPointer<HttpsReply> reply =
            client->send(HttpsRequest{QUrl(QStringLiteral("https://%1/feed.xml").arg(kSlowName))});
        // The lookup is under way once the transfer has had a turn of the event loop.
        pause(100'000);
        ASSERT_TRUE(reply && !reply->isFinished()) << deleted;
        if (deleted) {
            client.reset();
        } else {
            reply->abort();
            EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
        }
        EXPECT_EQ(slowLookupsEnded, endedBefore) << "the end waited for the lookup; " << deleted;
    }
}

}  // namespace
}  // namespace lanewise
