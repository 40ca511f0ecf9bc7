#pragma once
// The update check: the feed's address, the connection test, the feed request with its
// redirects, and what the walk found. It tells its view what to show; the window and the
// message box are the gui's.

#include "platform/HttpsClient.h"
#include "updater/Feed.h"
#include "updater/ProxyWalk.h"

#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>
#include <functional>

namespace lanewise::updater {

class UpdaterView {
public:
    virtual ~UpdaterView() = default;
    // A plain message with OK.
    virtual void showUpdaterMessage(const QString& text) = 0;
    // Opens the update window for the offer.
    virtual void offerUpdate(const FeedOffer& offer, const QString& appname) = 0;
};

// The feed's address: the setting "UpdateFeedAddress" of the program's configuration file
// when present (an empty one checks nothing), else "/downloadz/appcast.xml" on the maker's
// address (the help pages' setting).
inline constexpr const char* kUpdateFeedAddressName = "UpdateFeedAddress";
QString updateFeedAddress();

// A feed of this program's releases is a few KiB; this holds hundreds of items with their
// notes. A longer answer ends the check as one it cannot take.
inline constexpr qint64 kFeedBoundBytes = 1024 * 1024;

// The failure text with a detail line, as shown for redirects.
QString displayErrorText(const QString& detail);

// Qt's network errors as the codes the messages name.
int networkErrorCode(int qtError);

// The TLS set-up of the updater's requests (certificates checked); tests add their CA.
QSslConfiguration& updaterSslConfiguration();

// The proxy a socket carries, as the client takes it: its host on its port (80 when it has
// none), or no proxy when it has no host.
QNetworkProxy updaterProxy(const SocketProxy& socket);

// What a finished answer asks of the updater's requests. A 3xx answer counts one more
// redirect: at the limit it is one too many, else it names the next address when it carries a
// Location, which must be https as well (Leaves: another scheme, never asked). Any other
// answer, or a 3xx without a Location, is read as it is.
struct RedirectStep {
    enum Kind { Read, TooMany, Follow, Leaves } kind = Read;
    QUrl next;
    bool noLocation = false;  // a 3xx answer that named no next address
};
RedirectStep redirectStep(const HttpsReply& reply, int& redirectCount);

class UpdaterEngine : public QObject {
    Q_OBJECT
public:
    UpdaterEngine(UpdaterView& view, QString shortVersion, QObject* parent = nullptr);
    ~UpdaterEngine() override;

    void Init(const QString& feedAddress, const QString& applicationName);
    bool automaticallyCheckForUpdates() const { return automaticallyCheckForUpdates_; }
    void setAutomaticallyCheckForUpdates(bool on) { automaticallyCheckForUpdates_ = on; }
    void SearchUpdate(bool manual);
    // The Update menu's entry; checks are made at start.
    void CheckForUpdates() {}
    void GotXML(const QByteArray& body);
    void DisplayError(const QString& detail);

    // Answers whether the host name resolves; the default asks the system's resolver.
    using HostLookup = std::function<void(const QString& host, std::function<void(bool)> answer)>;
    void setHostLookup(HostLookup lookup) { lookup_ = std::move(lookup); }
    // The feed's request gives up a connection or an answer stalled for this long.
    void setStallBound(std::chrono::seconds bound) { network_.setStallBound(bound); }

    QString URL;
    QString domainName;
    QString appname;
    bool Manually = false;
    bool FoundUpdate = false;
    bool FoundCurrentVersion = false;

signals:
    // The latest check has ended, whatever its outcome (tests wait on it).
    void checkEnded();

private:
    void request(const QUrl& url);
    // Ends the request in flight, if any, unheard.
    void dropRequest();
    void pageReceived(HttpsReply* reply);
    // The check got an answer it cannot take: it failed, which a check the user asked for
    // says.
    void answerRefused(const char* why);

    UpdaterView& view_;
    QString shortVersion_;
    bool automaticallyCheckForUpdates_ = false;
    HostLookup lookup_;
    HttpsClient network_;
    QPointer<HttpsReply> updatesocket_;
    // The proxy of this check's feed socket, which its redirects keep.
    SocketProxy feedProxy_;
    int RedirectCount = 0;
    int checkNumber_ = 0;
};

}  // namespace lanewise::updater
