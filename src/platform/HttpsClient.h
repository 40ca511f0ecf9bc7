#pragma once
// The program's one HTTPS client: every request to the online service and to the maker's
// update feed and installer goes through it. It is libcurl, driven from the event loop of the
// thread that owns the client (its sockets watched by notifiers, its time-outs by a timer), so
// nothing blocks and every answer is handled on that thread. What it holds of an answer is
// bounded whatever a server or a proxy sends: the head (a line at 100 KiB by libcurl itself, all
// its lines together here, with the proxy's and the trailer's), the body by a bound its owner
// chooses once the head is in, the scheme (https only, also for what a redirect names: nothing
// local is ever opened), and no coding is undone but the chunks, so a compressed answer is as
// long as it was sent. Every request is bounded in time too: a connection not made within the
// client's stall bound (its TLS handshake and a proxy's tunnel included), or an answer slower
// than a byte a second for that long once connected, ends it as timed out.
//
//   HttpsClient client;
//   HttpsRequest request{url};
//   request.plan = [](const HttpsReply& r) { return BodyBound{64 * 1024, 4 * 1024, {}}; };
//   HttpsReply* reply = client.send(std::move(request));
//   connect(reply, &HttpsReply::finished, ...);   // reply->status(), overflowed(), kept()

#include <QByteArray>
#include <QByteArrayView>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace lanewise {

class HttpsClient;
class HttpsReply;

// What of a body is taken: at most limit bytes (a body past it ends the request), the first
// keep of them kept, and every piece handed to take as it comes. A take that answers false
// cannot hold the piece (its file could not be written): the request ends there.
struct BodyBound {
    qint64 limit = 0;
    qint64 keep = 0;
    std::function<bool(QByteArrayView)> take;
};

struct HttpsRequest {
    QUrl url;
    // A POST of this body, sent once with its length; otherwise a GET.
    bool post = false;
    QByteArray body;
    // Sent as given, in this order, after the host; the client adds only the host and, for a
    // post, the body's length.
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // The authorities trusted: the CA list, or the system's when it is empty. The peer's
    // certificate and host are always checked, over TLS 1.2 or later.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // DefaultProxy: the system's proxy for the address, as Qt's own requests take it.
    QNetworkProxy proxy = QNetworkProxy(QNetworkProxy::DefaultProxy);
    // Chooses the body's bound once the final head is in (its status and headers may be
    // read). It and the bound's take run inside the transfer: they must not turn the event
    // loop nor end the request.
    std::function<BodyBound(const HttpsReply&)> plan;
};

class HttpsReply : public QObject {
    Q_OBJECT
public:
    ~HttpsReply() override;

    const QUrl& url() const { return url_; }
    // The final head's status: 0 until its status line has come.
    int status() const { return status_; }
    bool headEnded() const { return headEnded_; }
    // The value of the head's first header of that name (case ignored); empty when none.
    QByteArray header(QByteArrayView name) const;
    // The body's announced length; -1 when the head announced none.
    qint64 announcedLength() const { return announced_; }
    // The proxy's answer to the tunnel asked of it; 0 without a proxy.
    int proxyStatus() const { return proxyStatus_; }

    // How the request ended: NoError for a whole answer.
    QNetworkReply::NetworkError error() const { return error_; }
    QString errorString() const { return errorText_; }
    // The head or the body ran past its bound (or the body announced that it would): the
    // request was ended there.
    bool overflowed() const { return overflowed_; }
    // It was the body's own bound that was passed (or announced to be): not the head's, nor
    // that of what came beside the body.
    bool bodyOverflowed() const { return bodyOverflowed_; }
    // The bound's take refused a piece of the body: the request was ended there.
    bool bodyRefused() const { return bodyRefused_; }
    qint64 bytesRead() const { return read_; }
    const QByteArray& kept() const { return kept_; }
    bool isFinished() const { return told_; }

    // Ends the request; finished comes before this returns, as for Qt's own replies.
    void abort();

    // All the heads of an answer together (interim answers, the proxy's answer to the tunnel
    // and a chunked body's trailer included) may hold this much.
    static constexpr qint64 kHeadBoundBytes = 64 * 1024;
    // The proxy's answer to the tunnel is a status line and a few headers, which libcurl reads
    // a byte at a time on the window's thread: it may hold this much.
    static constexpr qint64 kTunnelHeadBoundBytes = 8 * 1024;
    // A chunked body comes with its framing, which libcurl reads past without a bound (a
    // chunk's extension may never end), byte by byte on the window's thread: what comes of a
    // body after its last body byte may hold this much. Small chunks make progress however
    // much of them is framing; an endless extension makes none.
    static constexpr qint64 kFramingBytes = 64 * 1024;

signals:
    // The connection is up, its TLS handshake done, and the request about to go.
    void connected();
    // Body bytes received so far, of the announced length (-1: none announced).
    void progress(qint64 received, qint64 total);
    // The request has ended, whatever the way; once.
    void finished();

private:
    friend class HttpsClient;
    struct Transfer;
    HttpsReply(HttpsClient& client, HttpsRequest request);

    // libcurl's callbacks, each inside a transfer.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onSend(char* data, std::size_t size, std::size_t count, void* self);
    static int onConnected(void* self, char*, char*, int, int);
    static int onTrace(void* easy, int type, char* data, std::size_t size, void* self);
    static int onProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);

    bool endHead();
    void ended(int curlCode);
    void detach();
    // Tells what changed from the event loop, never from inside a transfer.
    void changed();
    void tell();

    HttpsClient& client_;
    std::unique_ptr<Transfer> transfer_;
    QUrl url_;
    HttpsRequest request_;
    BodyBound bound_;
    int status_ = 0;
    bool headEnded_ = false;
    qint64 headBytes_ = 0;
    std::vector<std::pair<QByteArray, QByteArray>> headers_;
    qint64 announced_ = -1;
    int proxyStatus_ = 0;
    qint64 sent_ = 0;
    qint64 read_ = 0;
    QByteArray kept_;
    bool overflowed_ = false;
    bool bodyOverflowed_ = false;
    bool bodyRefused_ = false;
    // The body's bytes as they came, its chunks' framing included, and how many had come when
    // the last of the body itself was taken.
    qint64 arrived_ = 0;
    qint64 arrivedAtBody_ = 0;
    bool connected_ = false;
    bool ended_ = false;
    QNetworkReply::NetworkError error_ = QNetworkReply::NoError;
    QString errorText_;
    bool tellPending_ = false;
    bool toldConnected_ = false;
    qint64 toldRead_ = -1;
    bool told_ = false;
};

class HttpsClient : public QObject {
    Q_OBJECT
public:
    explicit HttpsClient(QObject* parent = nullptr);
    // Ends what is in flight; nobody is told.
    ~HttpsClient() override;

    // Starts the request; the reply is the client's child (its owner may delete it at any
    // time). An address that is not https fails at once, nothing opened.
    HttpsReply* send(HttpsRequest request);

    // A connection not made within this (the TLS handshake and a proxy's tunnel included), or
    // an answer that comes at under a byte a second for this long once connected, silent or
    // trickling, ends the request as timed out. Requests sent later take a new bound; at
    // least a second.
    static constexpr std::chrono::seconds kStallBound{60};
    void setStallBound(std::chrono::seconds bound);
    std::chrono::seconds stallBound() const { return stallBound_; }

private:
    friend class HttpsReply;
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    static int onSocket(void* easy, int socket, int what, void* self, void* socketData);
    static int onTimer(void* multi, long milliseconds, void* self);
    void act(int socket, int events);
    void collectEnded();
    void watch(int socket, int what);

    void* multi_ = nullptr;
    QTimer* timer_ = nullptr;
    std::chrono::seconds stallBound_ = kStallBound;
    std::map<int, Watch> watches_;
};

// A proxy as the transfer names it ("http://host:port", "socks5h://host:port"); "" for none or
// for a kind it cannot go through. An IPv6 address is written in its brackets, its zone, if
// any, as "%25zone".
QByteArray proxyAddressOf(const QNetworkProxy& proxy);

}  // namespace lanewise
