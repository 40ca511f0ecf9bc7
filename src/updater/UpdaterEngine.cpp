/*
 * Checks the update feed and passes a newer version to the view, and holds the network helpers the
 * installer download shares. SearchUpdate looks the host up first, then request fetches the feed,
 * pageReceived sorts out failures and redirects, and GotXML walks the document. The stages are
 * asynchronous: checkNumber_ rejects the lookup of an older check and updatesocket_ the reply of a
 * dropped request. Manually decides whether a failed lookup, a refused answer or a feed without an
 * offer is told to the user. Listeners learn of the end through checkEnded.
 */
#include "updater/UpdaterEngine.h"

#include "app/userfile/PasswordKey.h"
#include "platform/DebugLog.h"
#include "settings/HelpAddresses.h"
#include "updater/ProxyWalk.h"
#include "updater/UpdaterPrefs.h"
#include "updater/UpdaterRules.h"
#include "updater/UpdaterTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkReply>
#include <QSettings>

namespace lanewise::updater {

namespace {

// The answer comes later, from the event loop. The context is qApp and not the engine, so it can
// arrive after the engine is gone; SearchUpdate's guard covers that.
void systemLookup(const QString& host, std::function<void(bool)> answer) {
    QHostInfo::lookupHost(host, qApp, [answer = std::move(answer)](const QHostInfo& info) {
        answer(info.error() == QHostInfo::NoError && !info.addresses().isEmpty());
    });
}

}  // namespace

QString updateFeedAddress() {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    const QString feed = QString::fromLatin1(kUpdateFeedAddressName);
    // A stored address wins even when it is blank: it is trimmed to an empty string, and
    // SearchUpdate then ends without asking anything.
    if (settings.contains(feed)) {
        return settings.value(feed).toString().trimmed();
    }
    return settings::makerAddress() + QStringLiteral("/downloadz/appcast.xml");
}

QString displayErrorText(const QString& detail) {
    return updaterText(UpdaterText::kFailedToFindUpdate) + QStringLiteral("\n\n") + detail;
}

// Folds the lookup and connection errors into two codes and passes any other Qt value through. A
// redirect away from https in the installer download is reported as ProtocolUnknownError, so the
// user sees 301.
int networkErrorCode(int qtError) {
    switch (QNetworkReply::NetworkError(qtError)) {
        case QNetworkReply::HostNotFoundError:
            return 103;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::TimeoutError:
            return 102;
        default:
            return qtError;
    }
}

// Built once, at the first call, and returned by reference: a change made through it affects every
// later request for the feed or the installer.
QSslConfiguration& updaterSslConfiguration() {
    static QSslConfiguration config = [] {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setPeerVerifyMode(QSslSocket::VerifyPeer);
        c.setProtocol(QSsl::TlsV1_2OrLater);
        return c;
    }();
    return config;
}

// NoProxy is set explicitly, because a default-constructed QNetworkProxy would fall back to the
// application's proxy. The port becomes 80 when the walk found none.
QNetworkProxy updaterProxy(const SocketProxy& proxy) {
    if (proxy.host.isEmpty()) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    return QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host,
                         quint16(proxy.port > 0 ? proxy.port : 80));
}

RedirectStep redirectStep(const HttpsReply& reply, int& redirectCount) {
    constexpr int kRedirectLimit = 5;
    const int status = reply.status();
    RedirectStep step;
    if (status < 300 || status > 399) {
        return step;
    }
    // Every 3xx answer counts, with a Location or without. Starting from 0, the first four can be
    // followed and the fifth gives TooMany. The count belongs to the caller, since one call sees a
    // single answer.
    ++redirectCount;
    if (redirectCount >= kRedirectLimit) {
        step.kind = RedirectStep::TooMany;
        return step;
    }
    const QByteArray location = reply.header("Location");
    if (location.isEmpty()) {
        // The kind stays as it was constructed, so the caller goes on to treat the body as the
        // final answer.
        step.noLocation = true;
        return step;
    }
    step.next = reply.url().resolved(QUrl::fromEncoded(location));
    step.kind = step.next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                    ? RedirectStep::Follow
                    : RedirectStep::Leaves;
    return step;
}

UpdaterEngine::UpdaterEngine(UpdaterView& view, QString shortVersion, QObject* parent)
    : QObject(parent), view_(view), shortVersion_(std::move(shortVersion)), lookup_(systemLookup) {}

UpdaterEngine::~UpdaterEngine() {
    dropRequest();
}

void UpdaterEngine::dropRequest() {
    // Taken out first, so that what it answers as it ends is heard by nobody.
    if (HttpsReply* reply = updatesocket_) {
        updatesocket_ = nullptr;
        reply->abort();
    }
}

void UpdaterEngine::Init(const QString& feedAddress, const QString& applicationName) {
    URL = feedAddress;
    domainName = findDomainName(feedAddress);
    appname = applicationName;
    // With no name given, the executable's file name supplies the one shown in the offer.
    if (appname.isEmpty()) {
        appname =
            appNameFromExecutable(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }
    setSecondLaunchFlag(true);
    if (SecondLaunchFlag() && automaticallyCheckForUpdates()) {
        SearchUpdate(false);
    }
}

void UpdaterEngine::SearchUpdate(bool manual) {
    Manually = manual;
    // GotXML hands the stored version to the feed walk, so a search clears what an earlier offer
    // left there.
    setLastUpdateVersion(QString());
    const QUrl feed(URL);
    // Only a feed over TLS is asked: what it names is what gets downloaded.
    if (URL.isEmpty() || feed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        feed.host().isEmpty()) {
        emit checkEnded();
        return;
    }
    // Two quick searches take numbers 1 and 2. When the lookup for 1 answers, checkNumber_ is 2
    // and it is dropped without a checkEnded; only the second goes on.
    const int check = ++checkNumber_;
    lookup_(feed.host(), [this, guard = QPointer<UpdaterEngine>(this), check, feed](bool found) {
        // The guard has to be tested first, as checkNumber_ is read through this.
        if (!guard || check != checkNumber_) {
            return;
        }
        if (!found) {
            if (Manually) {
                view_.showUpdaterMessage(updaterText(UpdaterText::kNoInternetConnection));
            }
            emit checkEnded();
            return;
        }
        // An earlier check may still be loading its feed; its reply is let go before the new one
        // takes updatesocket_.
        dropRequest();
        // Reset here and not in request, which also runs for each redirect and would otherwise
        // never let the count reach its limit.
        RedirectCount = 0;
        // Each check's socket is new: it starts from no proxy.
        feedProxy_ = SocketProxy{};
        SetSocketProxy(feedProxy_, systemNetworkConfig());
        request(feed);
    });
}

void UpdaterEngine::request(const QUrl& url) {
    HttpsRequest req;
    req.url = url;
    req.tls = updaterSslConfiguration();
    req.proxy = updaterProxy(feedProxy_);
    // A redirect's body is dropped, and one without a Location is walked as the feed: every
    // answer is kept up to the feed's bound.
    req.plan = [](const HttpsReply&) { return BodyBound{kFeedBoundBytes, kFeedBoundBytes, {}}; };
    HttpsReply* reply = network_.send(std::move(req));
    updatesocket_ = reply;
    connect(reply, &HttpsReply::finished, this, [this, reply] { pageReceived(reply); });
}

// The reason goes only to the debug log; a manual check gets the general failure message.
void UpdaterEngine::answerRefused(const char* why) {
    qCDebug(lcLanewise) << "update feed answer not taken:" << why;
    if (Manually) {
        view_.showUpdaterMessage(updaterText(UpdaterText::kFailedToFindUpdate));
    }
    emit checkEnded();
}

void UpdaterEngine::pageReceived(HttpsReply* reply) {
    // Deletion is deferred because this runs inside the reply's own finished signal. It comes
    // before the test below so that a dropped reply is freed too.
    reply->deleteLater();
    if (reply != updatesocket_) {
        return;
    }
    // Tested before the general failure, so that a manual check is told of an answer that is too
    // long instead of ending silently.
    if (reply->overflowed()) {
        answerRefused("longer than its bound");
        return;
    }
    if (!reply->headEnded() || reply->error() != QNetworkReply::NoError) {
        // No whole answer (none at all, or one cut off after its head): the check ends
        // without a word, as for a connection that failed.
        qCDebug(lcLanewise) << "update feed request failed:" << reply->errorString();
        emit checkEnded();
        return;
    }
    const RedirectStep step = redirectStep(*reply, RedirectCount);
    if (step.kind == RedirectStep::TooMany) {
        DisplayError(updaterText(UpdaterText::TooManyRedirects));
        emit checkEnded();
        return;
    }
    if (step.kind == RedirectStep::Leaves) {
        answerRefused("a redirect away from https");
        return;
    }
    if (step.kind == RedirectStep::Follow) {
        // No checkEnded yet: the check goes on with the new request, under the same proxy and
        // redirect count.
        request(step.next);
        return;
    }
    GotXML(reply->kept());
    emit checkEnded();
}

void UpdaterEngine::GotXML(const QByteArray& body) {
    const std::optional<FeedNode> document = parseFeed(body);
    if (document) {
        FoundUpdate = false;
        FoundCurrentVersion = false;
        const FeedWalk walk = WalkXML(*document, shortVersion_, LastUpdateVersion(),
                                      updaterText(UpdaterText::kLanguage));
        FoundCurrentVersion = walk.foundCurrentVersion;
        if (walk.offer) {
            FoundUpdate = true;
            // Stored before the view is called, so that a clearing by the window or the download
            // comes after it and lasts.
            setLastUpdateVersion(walk.offer->version);
            view_.offerUpdate(*walk.offer, appname);
            return;
        }
    }
    // A manual check without an offer still gets an answer: up to date if the walk met the running
    // version, otherwise that no update could be found.
    if (Manually && !FoundUpdate) {
        view_.showUpdaterMessage(updaterText(FoundCurrentVersion
                                                 ? UpdaterText::kYouhavethecurrentversion
                                                 : UpdaterText::kFailedToFindUpdate));
    }
}

void UpdaterEngine::DisplayError(const QString& detail) {
    view_.showUpdaterMessage(displayErrorText(detail));
}

}  // namespace lanewise::updater
