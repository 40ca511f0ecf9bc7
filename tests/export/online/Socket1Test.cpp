// The online service's client against a loopback server: what each post sends, how each
// scripted answer ends it, and that every answer stays with the post it belongs to.
#include "export/online/OnlineFixture.h"
#include "export/online/OnlineSettings.h"

#include "app/userfile/PasswordKey.h"
#include "platform/Waits.h"
#include "support/HostileAnswers.h"

#include <gmock/gmock.h>

#include <QHostAddress>
#include <QSettings>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace lanewise::testing {
namespace {

using online::Outcome;
using online::Post;

const online::Account kAnn{QString::fromLatin1(kEmail), QString::fromLatin1(kPassword)};

struct AnswerCase {
    Script script;
    Outcome::Kind kind;
    int status;
    bool accepted;
};

class Socket1Answers : public OnlineFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Socket1Answers, EachScriptedAnswerEndsThePostAsItsOwn) {
    const AnswerCase& c = GetParam();
    answerWith(c.script);
    std::vector<quint64> told;
    QObject::connect(socket.get(), &online::Socket1::answered,
                     [&told](const Post& post) { told.push_back(post.id()); });

    const Post post = socket->postUpload("<lapcloudWorkout/>", kAnn, false);
    ASSERT_FALSE(post.refused());
    EXPECT_TRUE(socket->uploadInFlight());
    const Outcome& outcome = socket->wait(post);

    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.accepted(), c.accepted);
    EXPECT_THAT(told, ::testing::ElementsAre(post.id()));
    EXPECT_FALSE(socket->uploadInFlight());
    if (c.kind == Outcome::Kind::Error) {
        EXPECT_EQ(outcome.errorCode, 102);
    }

    ASSERT_GE(server.requests().size(), 1u);
    const HttpRequest& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/mobile/upload/xmlupload");
    EXPECT_EQ(request.header("Authorization"), QByteArray(kAnnAuthorization));
    EXPECT_EQ(request.header("organization"), QByteArray("tessaline"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("Application/xml"));
    EXPECT_EQ(request.body, "<lapcloudWorkout/>");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Socket1Answers,
    ::testing::Values(AnswerCase{Script::Ok, Outcome::Kind::Page, 200, true},
                      AnswerCase{Script::Created, Outcome::Kind::Page, 201, false},
                      AnswerCase{Script::Unauthorized, Outcome::Kind::Page, 401, false},
                      AnswerCase{Script::Unsupported, Outcome::Kind::Page, 415, false},
                      AnswerCase{Script::ServerError, Outcome::Kind::Page, 500, false},
                      AnswerCase{Script::Dropped, Outcome::Kind::Error, 0, false},
                      AnswerCase{Script::Late, Outcome::Kind::TimedOut, 0, false}),
    [](const auto& info) { return std::string(scriptName(info.param.script)); });

// A post whose connection or answer stalls past the client's bound, before the time setting
// has come, ends as timed out as it would at that setting: a server that never starts TLS, one
// silent once the post is in, an answer trickling.
TEST_F(OnlineFixture, AStalledPostEndsAsTimedOut) {
    setTimeoutSeconds(60);
    socket->setStallBound(std::chrono::seconds(2));
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    HttpResponse silent;
    silent.silent = true;
    HttpResponse trickled{200, {}, QByteArray(40, 'a')};
    trickled.trickleMs = 2000;
    trickled.trickleHead = true;
    struct Case {
        const char* name;
        std::optional<HttpResponse> answer;  // none: the mute server is asked
    };
    const Case cases[] = {
        {"silent", silent},
        {"trickling", trickled},
        {"never starts TLS", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.answer) {
            server.setHandler([&c](const HttpRequest&) { return c.answer; });
        } else {
            QSettings(programSettingsPath(), QSettings::IniFormat)
                .setValue(QLatin1String(online::kLapcloudHostName),
                          QStringLiteral("127.0.0.1:%1").arg(mute.serverPort()));
        }
        const Post post = socket->postUpload("<lapcloudWorkout/>", kAnn, false);
        const Outcome& outcome = socket->wait(post);
        EXPECT_EQ(outcome.kind, Outcome::Kind::TimedOut) << c.name;
    }
}

// Answers of any size: a service's page is kept to its first few KiB for the debug line,
// and one past the bound ends the post as a lost connection once a little more than the bound
// has come, however much the server would send.
using Socket1Bounds = OnlineFixture;

TEST_F(Socket1Bounds, AnAnswerIsReadWithinItsBound) {
    constexpr qint64 kHuge = 256 * 1024 * 1024;
    // Past the bound, the client stops reading long before the whole answer: what the
    // server gets out is the bound and what the connection's buffers take (the system's
    // receive buffer alone may grow to tens of MiB on the loopback).
    constexpr qint64 kStoppedWithin = kHuge / 2;
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer Qt's network thread can take so long to act on the abort
    // that it reads a chunked answer to its end (once in some thirty runs).
    constexpr bool kCountsWhatTheServerSent = false;
#else
    constexpr bool kCountsWhatTheServerSent = true;
#endif
    QByteArray page(60 * 1024, 'p');
    page.replace(0, 5, "first");
    struct Case {
        const char* name;
        QByteArray body;
        qint64 filler;
        bool chunked;
        bool accepted;
    };
    const Case cases[] = {
        {"a long page", page, 0, false, true},
        {"a long page in chunks", page, 0, true, true},
        {"at the bound", QByteArray(online::kAnswerBoundBytes, 'b'), 0, false, true},
        {"one byte past the bound", QByteArray(online::kAnswerBoundBytes + 1, 'b'), 0, true, false},
        {"huge, announced", "first", kHuge, false, false},
        {"huge, in chunks", "first", kHuge, true, false},
    };
    for (const Case& c : cases) {
        HttpResponse r{200, {}, c.body};
        r.fillerBytes = c.filler;
        r.chunked = c.chunked;
        server.setHandler([r](const HttpRequest&) { return std::optional<HttpResponse>(r); });
        const qint64 sentBefore = server.bodyBytesSent();
        const Post post = socket->postUpload("<lapcloudWorkout/>", kAnn, false);
        const Outcome& outcome = socket->wait(post);
        EXPECT_EQ(outcome.accepted(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(outcome.body.size(), std::min(c.body.size(), online::kAnswerKeptBytes))
                << c.name;
            EXPECT_TRUE(c.body.startsWith(outcome.body)) << c.name;
        } else {
            EXPECT_EQ(outcome.kind, Outcome::Kind::Error) << c.name;
            EXPECT_EQ(outcome.errorCode, 102) << c.name;
            EXPECT_TRUE(outcome.body.isEmpty()) << c.name;
            // Whatever the server still puts out before it sees the connection end counts too.
            EXPECT_TRUE(waitUntil([this] { return !server.filling(); }, 20'000'000)) << c.name;
            if (kCountsWhatTheServerSent) {
                EXPECT_LT(server.bodyBytesSent() - sentBefore, kStoppedWithin) << c.name;
            }
        }
        EXPECT_FALSE(socket->uploadInFlight()) << c.name;
    }
}

// A head that never ends, in one line or in many, ends the upload and the account test as a
// lost connection at once, with the process grown by little: the head is read within a bound
// as the body is.
TEST_F(Socket1Bounds, AnEndlessHeadEndsEveryPostAsALostConnection) {
    constexpr qint64 kMostGrowth = 64 * 1024 * 1024;
    struct Case {
        const char* name;
        bool manyLines;
        bool accountTest;
    };
    const Case cases[] = {
        {"one endless header, an upload", false, false},
        {"one endless header, an account test", false, true},
        {"endless header lines, an upload", true, false},
        {"endless header lines, an account test", true, true},
    };
    for (const Case& c : cases) {
        const HttpResponse endless = endlessHead(c.manyLines);
        server.setHandler([endless](const HttpRequest&) { return std::optional(endless); });
        const MemoryGrowth growth;
        const Post post = c.accountTest ? socket->postTest("TESTING", kAnn)
                                        : socket->postUpload("<lapcloudWorkout/>", kAnn, false);
        const Outcome& outcome = socket->wait(post);
        EXPECT_EQ(outcome.kind, Outcome::Kind::Error) << c.name;
        EXPECT_EQ(outcome.errorCode, 102) << c.name;
        EXPECT_LT(growth.peakBytes(), kMostGrowth) << c.name;
    }
}

using Socket1Posts = OnlineFixture;

// The post carries what the service is to read and what HTTP needs (the host and the body's
// length), nothing the client would add of its own.
TEST_F(Socket1Posts, APostCarriesItsOwnHeadersTheHostAndTheLengthAndNoOther) {
    answerWith(Script::Ok);
    EXPECT_TRUE(socket->wait(socket->postUpload("<lapcloudWorkout/>", kAnn, false)).accepted());
    ASSERT_EQ(server.requests().size(), 1u);
    const HttpRequest& request = server.requests().front();
    std::vector<QByteArray> names;
    for (const auto& [name, value] : request.headers) {
        names.push_back(name.toLower());
    }
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("host", "authorization", "organization",
                                                       "content-type", "content-length"));
    EXPECT_EQ(request.header("Host"), "127.0.0.1:" + QByteArray::number(server.serverPort()));
    EXPECT_EQ(request.header("Content-Length"), QByteArray("18"));
}

TEST_F(Socket1Posts, AnEmptyAccountStillSendsTheColon) {
    EXPECT_EQ(online::authorization({}), "Basic Og==");
    EXPECT_EQ(online::authorization(kAnn), kAnnAuthorization);
    const QString longEmail(300, QLatin1Char('a'));
    EXPECT_FALSE(online::authorization({longEmail, longEmail}).contains('\n'));

    answerWith(Script::Ok);
    const Post post = socket->postTest("TESTING", {});
    socket->wait(post);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].header("Authorization"), QByteArray("Basic Og=="));
    EXPECT_EQ(server.requests()[0].body, "TESTING");
}

TEST_F(Socket1Posts, AServerOutsideTheTrustedListGetsNoRequest) {
    const QSslConfiguration tls = online::Socket1().sslConfiguration();
    EXPECT_EQ(tls.peerVerifyMode(), QSslSocket::VerifyPeer);
    EXPECT_EQ(tls.protocol(), QSsl::TlsV1_2OrLater);

    answerWith(Script::Ok);
    online::Socket1 stranger;  // trusts the system's authorities only
    const Post post = stranger.postUpload("<lapcloudWorkout/>", kAnn, false);
    const Outcome& outcome = stranger.wait(post);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Error);
    EXPECT_FALSE(outcome.accepted());
    EXPECT_TRUE(server.requests().empty());
}

// A proxy that asks for credentials gets none: its refusal of the tunnel is the post's
// answer, with the proxy's status, and the service hears nothing.
TEST_F(Socket1Posts, AProxysRefusalIsThePostsAnswerWithItsStatus) {
    LoopbackHttpsServer proxy(false);
    ASSERT_TRUE(proxy.isReady());
    proxy.setHandler([](const HttpRequest&) {
        return std::optional<HttpResponse>(
            HttpResponse{407, {{"Proxy-Authenticate", "Basic realm=\"lan\""}}, {}});
    });
    const QByteArray saved = qgetenv("https_proxy");
    qputenv("https_proxy", "http://127.0.0.1:" + QByteArray::number(proxy.serverPort()));
    int asked = 0;
    QObject::connect(socket.get(), &online::Socket1::proxyAuthenticationRequired,
                     [&asked] { ++asked; });
    for (const bool accountTest : {true, false}) {
        const Post post = accountTest ? socket->postTest("TESTING", kAnn)
                                      : socket->postUpload("<lapcloudWorkout/>", kAnn, false);
        const Outcome& outcome = socket->wait(post);
        EXPECT_EQ(outcome.kind, Outcome::Kind::Page) << accountTest;
        EXPECT_EQ(outcome.status, 407) << accountTest;
    }
    qputenv("https_proxy", saved);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(proxy.requests().size(), 2u);
    EXPECT_EQ(proxy.requests()[0].method, "CONNECT");
    EXPECT_FALSE(proxy.requests()[0].header("Proxy-Authorization").has_value());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Socket1Posts, ATestAnsweredDuringAnUploadDoesNotEndItsWait) {
    server.setHandler([](const HttpRequest& request) {
        HttpResponse r = scripted(Script::Ok);
        if (request.body != "TESTING") {
            r = scripted(Script::Unauthorized);
            r.delayMs = 300;
        }
        return std::optional<HttpResponse>(r);
    });
    std::vector<quint64> told;
    QObject::connect(socket.get(), &online::Socket1::answered,
                     [&told](const Post& post) { told.push_back(post.id()); });

    const Post upload = socket->postUpload("<lapcloudWorkout/>", kAnn, true);
    const Post test = socket->postTest("TESTING", kAnn);
    EXPECT_TRUE(socket->testPending());
    const Outcome& outcome = socket->wait(upload);

    EXPECT_EQ(outcome.status, 401);
    EXPECT_EQ(test.outcome().status, 200);
    EXPECT_THAT(told, ::testing::ElementsAre(test.id(), upload.id()));
    EXPECT_TRUE(upload.lastOfExport());
    EXPECT_FALSE(socket->testPending());
}

TEST_F(Socket1Posts, OneUploadAtATimeAndAnAbortEndsTheWait) {
    answerWith(Script::Late);
    const Post first = socket->postUpload("<a/>", kAnn, false);
    const Post second = socket->postUpload("<b/>", kAnn, false);
    EXPECT_TRUE(second.refused());
    EXPECT_TRUE(socket->wait(second).kind == Outcome::Kind::Refused);

    QTimer::singleShot(50, socket.get(), [this, first] { socket->abort(first); });
    EXPECT_EQ(socket->wait(first).kind, Outcome::Kind::Aborted);
    EXPECT_FALSE(socket->uploadInFlight());
    // A new upload may go once the first has ended.
    answerWith(Script::Ok);
    EXPECT_TRUE(socket->wait(socket->postUpload("<c/>", kAnn, false)).accepted());
    for (const HttpRequest& request : server.requests()) {
        EXPECT_NE(request.body, "<b/>");
    }
}

TEST_F(Socket1Posts, AbortAllEndsEveryPost) {
    answerWith(Script::Late);
    const Post upload = socket->postUpload("<a/>", kAnn, false);
    const Post test = socket->postTest("TESTING", kAnn);
    QTimer::singleShot(50, socket.get(), [this] { socket->abortAll(); });
    EXPECT_EQ(socket->wait(upload).kind, Outcome::Kind::Aborted);
    EXPECT_EQ(test.outcome().kind, Outcome::Kind::Aborted);
    EXPECT_FALSE(socket->testPending());
}

TEST(OnlineSettings, TheHostIsASettingThatOnlyNamesAHost) {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    settings.remove(QLatin1String(online::kLapcloudHostName));
    EXPECT_EQ(online::uploadUrl().toString().toStdString(),
              "https://lapcloud.example/mobile/upload/xmlupload");
    EXPECT_EQ(online::registrationUrl().toString().toStdString(),
              "https://lapcloud.example/registration");
    EXPECT_EQ(online::requestTimeoutMs(), 60000);

    settings.setValue(QLatin1String(online::kLapcloudHostName),
                      QStringLiteral("http://user@service.example:8443/elsewhere?x=1"));
    settings.setValue(QLatin1String(online::kLapcloudTimeoutName), QStringLiteral("-3"));
    settings.sync();
    EXPECT_EQ(online::uploadUrl().toString().toStdString(),
              "https://service.example:8443/mobile/upload/xmlupload");
    EXPECT_EQ(online::requestTimeoutMs(), 60000);
    settings.remove(QLatin1String(online::kLapcloudHostName));
    settings.remove(QLatin1String(online::kLapcloudTimeoutName));
}

}  // namespace
}  // namespace lanewise::testing
