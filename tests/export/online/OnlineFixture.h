#pragma once
// A loopback HTTPS server standing in for the online service, and a client that trusts its
// certificate alone. The upload host setting points at the server for the test's life.

#include "export/online/Socket1.h"
#include "support/LoopbackHttpsServer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>

namespace lanewise::testing {

// The account the cases post with, and its Authorization header.
inline constexpr const char* kEmail = "ann@example.com";
inline constexpr const char* kPassword = "pw1";
inline constexpr const char* kAnnAuthorization = "Basic YW5uQGV4YW1wbGUuY29tOnB3MQ==";

// Scripted answers by name, as the cases' tables give them.
enum class Script { Ok, Created, Unauthorized, Unsupported, ServerError, Dropped, Late };
HttpResponse scripted(Script script);
const char* scriptName(Script script);

// The server, with the upload host setting pointing at it while the object lives.
class LoopbackService {
public:
    LoopbackService();
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    // Every request is answered as the script says. The late answer comes with a short
    // request time limit; every other script with the default one.
    void answerWith(Script script);
    // The request timeout setting, in seconds.
    static void setTimeoutSeconds(double seconds);

    LoopbackHttpsServer server;
};

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void answerWith(Script script) { service.answerWith(script); }
    static void setTimeoutSeconds(double seconds) { LoopbackService::setTimeoutSeconds(seconds); }

    LoopbackService service;
    LoopbackHttpsServer& server = service.server;
    std::unique_ptr<online::Socket1> socket;
};

}  // namespace lanewise::testing
