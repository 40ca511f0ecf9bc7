#include "platform/HttpsClient.h"

#include <curl/curl.h>

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace lanewise {

namespace {

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

void initLibrary() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    static_cast<void>(ready);
}

bool isHttps(const QUrl& url) {
    return url.isValid() &&
           url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

// The proxy as libcurl names it; "" for none, which also keeps libcurl from the environment's.
QByteArray proxyAddress(const HttpsRequest& request, QNetworkProxy& chosen) {
    chosen = request.proxy;
    if (chosen.type() == QNetworkProxy::DefaultProxy) {
        const QList<QNetworkProxy> found =
            QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(request.url));
        chosen = found.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : found.front();
    }
    return proxyAddressOf(chosen);
}

QNetworkReply::NetworkError errorOf(CURLcode code, bool viaProxy) {
    switch (code) {
        case CURLE_OK:
            return QNetworkReply::NoError;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return QNetworkReply::ProtocolUnknownError;
        case CURLE_COULDNT_RESOLVE_HOST:
            return QNetworkReply::HostNotFoundError;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return QNetworkReply::ProxyNotFoundError;
        case CURLE_COULDNT_CONNECT:
            return viaProxy ? QNetworkReply::ProxyConnectionRefusedError
                            : QNetworkReply::ConnectionRefusedError;
        case CURLE_OPERATION_TIMEDOUT:
            return QNetworkReply::TimeoutError;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return QNetworkReply::SslHandshakeFailedError;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        // A post whose connection dropped before its answer is not sent again.
        case CURLE_SEND_FAIL_REWIND:
            return QNetworkReply::RemoteHostClosedError;
        default:
            return QNetworkReply::ProtocolFailure;
    }
}

// The CA list in PEM, for libcurl to trust in place of the system's.
QByteArray authorities(const QSslConfiguration& tls) {
    QByteArray pem;
    for (const QSslCertificate& certificate : tls.caCertificates()) {
        pem += certificate.toPem();
    }
    return pem;
}

}  // namespace

struct HttpsReply::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool attached = false;
    bool viaProxy = false;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

HttpsReply::HttpsReply(HttpsClient& client, HttpsRequest request)
    : QObject(&client),
      client_(client),
      transfer_(std::make_unique<Transfer>()),
      url_(request.url),
      request_(std::move(request)) {}

HttpsReply::~HttpsReply() {
    detach();
}

QByteArray HttpsReply::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

std::size_t HttpsReply::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& reply = *static_cast<HttpsReply*>(self);
    const std::size_t n = size * count;
    // libcurl keeps every line it hands over here until the request ends, the proxy's answer
    // to the tunnel and a chunked body's trailer too: all of them count against the bound.
    reply.headBytes_ += qint64(n);
    if (reply.headBytes_ > (reply.connected_ ? kHeadBoundBytes : kTunnelHeadBoundBytes)) {
        reply.overflowed_ = true;
        return 0;
    }
    if (reply.headEnded_ || !reply.connected_) {
        return n;  // a trailer, or the proxy's answer: not read
    }
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new head: an interim answer's is forgotten.
        reply.headers_.clear();
        const QList<QByteArray> parts = line.split(' ');
        reply.status_ = parts.size() > 1 ? parts[1].toInt() : 0;
    } else if (line.isEmpty()) {
        if (reply.status_ >= 200 && !reply.endHead()) {
            return 0;
        }
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        reply.headers_.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    reply.changed();
    return n;
}

bool HttpsReply::endHead() {
    headEnded_ = true;
    bool known = false;
    const qint64 length = header("Content-Length").toLongLong(&known);
    announced_ = known && length >= 0 ? length : -1;
    if (request_.plan) {
        bound_ = request_.plan(*this);
    }
    if (announced_ > bound_.limit) {
        overflowed_ = true;
        bodyOverflowed_ = true;
        return false;
    }
    return true;
}

std::size_t HttpsReply::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& reply = *static_cast<HttpsReply*>(self);
    const auto n = qint64(size * count);
    if (!reply.headEnded_ && !reply.endHead()) {
        return 0;
    }
    if (n > reply.bound_.limit - reply.read_) {
        reply.read_ += n;
        reply.overflowed_ = true;
        reply.bodyOverflowed_ = true;
        return 0;
    }
    reply.read_ += n;
    reply.arrivedAtBody_ = reply.arrived_;
    const qint64 room = reply.bound_.keep - reply.kept_.size();
    if (room > 0) {
        reply.kept_.append(data, std::min(room, n));
    }
    if (reply.bound_.take && !reply.bound_.take(QByteArrayView(data, n))) {
        reply.bodyRefused_ = true;
        return 0;
    }
    reply.changed();
    return std::size_t(n);
}

std::size_t HttpsReply::onSend(char* data, std::size_t size, std::size_t count, void* self) {
    auto& reply = *static_cast<HttpsReply*>(self);
    const QByteArray& body = reply.request_.body;
    const qint64 n = std::min(qint64(size * count), body.size() - reply.sent_);
    std::memcpy(data, body.constData() + reply.sent_, std::size_t(n));
    reply.sent_ += n;
    return std::size_t(n);
}

int HttpsReply::onConnected(void* self, char*, char*, int, int) {
    auto& reply = *static_cast<HttpsReply*>(self);
    reply.connected_ = true;
    reply.changed();
    return CURL_PREREQFUNC_OK;
}

int HttpsReply::onTrace(void*, int type, char*, std::size_t size, void* self) {
    if (type == CURLINFO_DATA_IN) {
        static_cast<HttpsReply*>(self)->arrived_ += qint64(size);
    }
    return 0;
}

int HttpsReply::onProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
    auto& reply = *static_cast<HttpsReply*>(self);
    // Framing is bounded since the last body byte, not beside the whole body: a body of small
    // chunks is mostly framing and still makes progress.
    if (reply.arrived_ - reply.arrivedAtBody_ > kFramingBytes) {
        reply.overflowed_ = true;
        return 1;
    }
    return 0;
}

void HttpsReply::ended(int curlCode) {
    detach();
    ended_ = true;
    if (transfer_->easy) {
        long tunnel = 0;
        curl_easy_getinfo(transfer_->easy, CURLINFO_HTTP_CONNECTCODE, &tunnel);
        proxyStatus_ = int(tunnel);
    }
    const auto code = CURLcode(curlCode);
    if (overflowed_) {
        // An answer past its bound is taken for a connection lost before its whole answer.
        error_ = QNetworkReply::RemoteHostClosedError;
        errorText_ = QStringLiteral("answer longer than its bound");
    } else if (bodyRefused_) {
        error_ = QNetworkReply::UnknownContentError;
        errorText_ = QStringLiteral("body not taken");
    } else if (code == CURLE_OUT_OF_MEMORY && !headEnded_) {
        // libcurl refuses a head's line past its own bound so.
        overflowed_ = true;
        error_ = QNetworkReply::RemoteHostClosedError;
        errorText_ = QStringLiteral("answer's head longer than its bound");
    } else {
        error_ = errorOf(code, transfer_->viaProxy);
        errorText_ = transfer_->error[0] ? QString::fromUtf8(transfer_->error)
                                         : QString::fromUtf8(curl_easy_strerror(code));
    }
    changed();
}

void HttpsReply::detach() {
    if (transfer_ && transfer_->attached) {
        transfer_->attached = false;
        curl_multi_remove_handle(multiOf(client_.multi_), transfer_->easy);
    }
}

void HttpsReply::abort() {
    if (!ended_) {
        ended_ = true;
        detach();
        error_ = QNetworkReply::OperationCanceledError;
        errorText_ = QStringLiteral("aborted");
    }
    tell();
}

void HttpsReply::changed() {
    if (tellPending_ || told_) {
        return;
    }
    tellPending_ = true;
    QMetaObject::invokeMethod(this, &HttpsReply::tell, Qt::QueuedConnection);
}

void HttpsReply::tell() {
    tellPending_ = false;
    if (told_) {
        return;
    }
    const QPointer<HttpsReply> alive(this);
    if (connected_ && !toldConnected_) {
        toldConnected_ = true;
        emit connected();
        if (!alive) {
            return;
        }
    }
    if (headEnded_ && read_ != toldRead_) {
        toldRead_ = read_;
        emit progress(read_, announced_);
        if (!alive) {
            return;
        }
    }
    if (ended_ && !told_) {
        told_ = true;
        emit finished();
    }
}

HttpsClient::HttpsClient(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    initLibrary();
    CURLM* multi = curl_multi_init();
    multi_ = multi;
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    if (!multi) {
        return;
    }
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &HttpsClient::onSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &HttpsClient::onTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
}

HttpsClient::~HttpsClient() {
    // The replies go first: each leaves the multi handle it is attached to.
    for (HttpsReply* reply : findChildren<HttpsReply*>(Qt::FindDirectChildrenOnly)) {
        reply->disconnect();
        delete reply;
    }
    if (multi_) {
        curl_multi_cleanup(multiOf(multi_));
    }
}

HttpsReply* HttpsClient::send(HttpsRequest request) {
    auto* reply = new HttpsReply(*this, std::move(request));
    const HttpsRequest& r = reply->request_;
    HttpsReply::Transfer& t = *reply->transfer_;
    t.easy = multi_ && isHttps(r.url) ? curl_easy_init() : nullptr;
    if (!t.easy) {
        reply->ended(isHttps(r.url) ? CURLE_FAILED_INIT : CURLE_UNSUPPORTED_PROTOCOL);
        return reply;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.toEncoded().constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A request ended while its host name is looked up leaves the lookup's thread to finish
    // alone, rather than waiting for the system's resolver on the window's thread.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    // Set explicitly, libcurl asks for a timer for the connection's bound; its own default
    // is only looked at when something else wakes the transfer, which may be never.
    const auto bound = stallBound_;
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     long(std::chrono::duration_cast<std::chrono::milliseconds>(bound).count()));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(bound.count()));
    curl_easy_setopt(e, CURLOPT_PRIVATE, reply);

    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray pem = authorities(r.tls);
    if (!pem.isEmpty()) {
        curl_blob blob{const_cast<char*>(pem.constData()), std::size_t(pem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }

    QNetworkProxy proxy;
    const QByteArray proxyName = proxyAddress(r, proxy);
    t.viaProxy = !proxyName.isEmpty();
    curl_easy_setopt(e, CURLOPT_PROXY, proxyName.constData());
    // The proxy chosen here is the one used: libcurl would otherwise pass it by for the hosts
    // the environment's no_proxy names.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "");
    if (t.viaProxy && !proxy.user().isEmpty()) {
        curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxy.user().toUtf8().constData());
        curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, proxy.password().toUtf8().constData());
    }

    // Nothing is decoded but the chunks, and nothing is asked for that the request does not
    // name: libcurl's own Accept and, for a long post, Expect are left out.
    curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    for (const auto& [name, value] : r.headers) {
        t.headers = curl_slist_append(t.headers, (name + ": " + value).constData());
    }
    t.headers = curl_slist_append(t.headers, "Accept:");
    if (r.post) {
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
        // Read once and never rewound: a connection that drops is the post's error, and the
        // post is not sent again.
        curl_easy_setopt(e, CURLOPT_READFUNCTION, &HttpsReply::onSend);
        curl_easy_setopt(e, CURLOPT_READDATA, reply);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpsReply::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, reply);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpsReply::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, reply);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &HttpsReply::onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, reply);
    // What comes of the body is counted as it comes (the trace writes nothing anywhere), and
    // the progress ends a transfer that has taken in more than its bound allows.
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &HttpsReply::onTrace);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, reply);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &HttpsReply::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, reply);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
        reply->ended(CURLE_FAILED_INIT);
        return reply;
    }
    t.attached = true;
    return reply;
}

void HttpsClient::setStallBound(std::chrono::seconds bound) {
    stallBound_ = std::max(bound, std::chrono::seconds(1));
}

int HttpsClient::onSocket(void*, int socket, int what, void* self, void*) {
    static_cast<HttpsClient*>(self)->watch(socket, what);
    return 0;
}

int HttpsClient::onTimer(void*, long milliseconds, void* self) {
    auto& client = *static_cast<HttpsClient*>(self);
    // Never acted on from inside libcurl: the timer fires from the event loop.
    if (milliseconds < 0) {
        client.timer_->stop();
    } else {
        client.timer_->start(int(std::min<long>(milliseconds, 24L * 3600 * 1000)));
    }
    return 0;
}

void HttpsClient::watch(int socket, int what) {
    Watch& w = watches_[socket];
    const auto set = [this, socket](QSocketNotifier*& notifier, QSocketNotifier::Type type,
                                    bool on) {
        if (on && !notifier) {
            notifier = new QSocketNotifier(qintptr(socket), type, this);
            const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
            connect(notifier, &QSocketNotifier::activated, this,
                    [this, socket, events] { act(socket, events); });
        }
        if (notifier) {
            notifier->setEnabled(on);
        }
    };
    if (what == CURL_POLL_REMOVE) {
        // This may run inside the notifier's own signal: it goes once that has returned.
        for (QSocketNotifier* notifier : {w.read, w.write}) {
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
        watches_.erase(socket);
        return;
    }
    set(w.read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    set(w.write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void HttpsClient::act(int socket, int events) {
    int running = 0;
    curl_multi_socket_action(multiOf(multi_), curl_socket_t(socket), events, &running);
    collectEnded();
}

void HttpsClient::collectEnded() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        char* self = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &self);
        const CURLcode code = message->data.result;
        if (auto* reply = reinterpret_cast<HttpsReply*>(self)) {
            reply->ended(code);
        }
    }
}

QByteArray proxyAddressOf(const QNetworkProxy& proxy) {
    if (proxy.hostName().isEmpty()) {
        return {};
    }
    // An address literal is written as an address (an IPv6 one in its brackets, the "%" before
    // its zone written as in an address, "%25"); only a host name goes through its ASCII form,
    // which has none for "::1".
    QHostAddress literal(proxy.hostName());
    QByteArray host;
    if (literal.isNull()) {
        host = QUrl::toAce(proxy.hostName());
    } else if (literal.protocol() == QAbstractSocket::IPv6Protocol) {
        const QString zone = literal.scopeId();
        literal.setScopeId(QString());
        host = '[' + literal.toString().toLatin1() +
               (zone.isEmpty() ? QByteArray() : "%25" + QUrl::toPercentEncoding(zone)) + ']';
    } else {
        host = literal.toString().toLatin1();
    }
    const QByteArray hostPort = host + ':' + QByteArray::number(proxy.port());
    switch (proxy.type()) {
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::HttpCachingProxy:
            return "http://" + hostPort;
        case QNetworkProxy::Socks5Proxy:
            return "socks5h://" + hostPort;
        default:
            return {};
    }
}

}  // namespace lanewise
