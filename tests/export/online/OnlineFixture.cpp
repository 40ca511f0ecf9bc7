#include "export/online/OnlineFixture.h"

#include "app/userfile/PasswordKey.h"
#include "export/online/OnlineSettings.h"

#include <QSettings>

namespace lanewise::testing {

HttpResponse scripted(Script script) {
    HttpResponse r;
    r.body = "answer";
    switch (script) {
        case Script::Ok:
            r.status = 200;
            break;
        case Script::Created:
            r.status = 201;
            break;
        case Script::Unauthorized:
            r.status = 401;
            break;
        case Script::Unsupported:
            r.status = 415;
            break;
        case Script::ServerError:
            r.status = 500;
            break;
        case Script::Dropped:
            r.drop = true;
            break;
        case Script::Late:
            // Well past the short limit answerWith sets for it.
            r.status = 200;
            r.delayMs = 4000;
            break;
    }
    return r;
}

const char* scriptName(Script script) {
    switch (script) {
        case Script::Ok:
            return "ok";
        case Script::Created:
            return "created";
        case Script::Unauthorized:
            return "unauthorized";
        case Script::Unsupported:
            return "unsupported";
        case Script::ServerError:
            return "server_error";
        case Script::Dropped:
            return "dropped";
        case Script::Late:
            return "late";
    }
    return "?";
}

LoopbackService::LoopbackService() {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    settings.setValue(QLatin1String(online::kLapcloudHostName),
                      QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
    settings.remove(QLatin1String(online::kLapcloudTimeoutName));
}

LoopbackService::~LoopbackService() {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    settings.remove(QLatin1String(online::kLapcloudHostName));
    settings.remove(QLatin1String(online::kLapcloudTimeoutName));
}

void LoopbackService::answerWith(Script script) {
    server.setHandler([script](const HttpRequest&) { return scripted(script); });
    // Only the late answer meets a short limit: any other must not fail on a slow machine.
    if (script == Script::Late) {
        setTimeoutSeconds(0.5);
    } else {
        QSettings(programSettingsPath(), QSettings::IniFormat)
            .remove(QLatin1String(online::kLapcloudTimeoutName));
    }
}

void LoopbackService::setTimeoutSeconds(double seconds) {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    settings.setValue(QLatin1String(online::kLapcloudTimeoutName), seconds);
}

void OnlineFixture::SetUp() {
    ASSERT_TRUE(server.isReady()) << "the loopback server needs openssl and TLS";
    socket = std::make_unique<online::Socket1>();
    socket->sslConfiguration().setCaCertificates({server.certificate()});
}

void OnlineFixture::TearDown() {
    socket.reset();
}

}  // namespace lanewise::testing
