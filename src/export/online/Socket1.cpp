#include "export/online/Socket1.h"

#include "export/online/OnlineSettings.h"
#include "platform/DebugLog.h"
#include "platform/Waits.h"

#include <QNetworkReply>
#include <QTimer>

namespace lanewise::online {

namespace detail {

struct PostData {
    quint64 id = 0;
    PostKind kind = PostKind::Upload;
    bool last = false;
    Outcome outcome;
    // How an abandoned reply ends: set before the reply is aborted.
    Outcome::Kind endAs = Outcome::Kind::Waiting;
    QTimer* deadline = nullptr;
    HttpsReply* reply = nullptr;
};

}  // namespace detail

namespace {

// A wait turns the event loop in slices; the post's own deadline ends it.
constexpr qint64 kWaitSliceMicros = 100000;

const Outcome& noOutcome() {
    static const Outcome aborted{Outcome::Kind::Aborted, 0, 0, {}, {}};
    return aborted;
}

}  // namespace

QByteArray authorization(const Account& account) {
    return QByteArrayLiteral("Basic ") +
           (account.email + QLatin1Char(':') + account.password).toUtf8().toBase64();
}

int socketErrorCode(int qtNetworkError) {
    switch (QNetworkReply::NetworkError(qtNetworkError)) {
        case QNetworkReply::HostNotFoundError:
            return 103;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ConnectionRefusedError:
            return 102;
        default:
            return qtNetworkError;
    }
}

PostKind Post::kind() const {
    return d_ ? d_->kind : PostKind::Upload;
}

bool Post::lastOfExport() const {
    return d_ && d_->last;
}

const Outcome& Post::outcome() const {
    return d_ ? d_->outcome : noOutcome();
}

quint64 Post::id() const {
    return d_ ? d_->id : 0;
}

Socket1::Socket1(QObject* parent) : QObject(parent) {
    ssl_ = QSslConfiguration::defaultConfiguration();
    ssl_.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ssl_.setProtocol(QSsl::TlsV1_2OrLater);
}

Socket1::~Socket1() {
    // The waits end and nobody is told: the window that owns this client is going.
    const auto posts = inFlight_;
    inFlight_.clear();
    for (const auto& [reply, data] : posts) {
        data->outcome.kind = Outcome::Kind::Aborted;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

Post Socket1::postUpload(const QByteArray& document, const Account& account, bool lastOfExport) {
    if (uploadInFlight()) {
        auto data = std::make_shared<detail::PostData>();
        data->id = nextId_++;
        data->kind = PostKind::Upload;
        data->last = lastOfExport;
        data->outcome.kind = Outcome::Kind::Refused;
        return Post(data);
    }
    return send(PostKind::Upload, document, account, lastOfExport);
}

Post Socket1::postTest(const QByteArray& body, const Account& account) {
    return send(PostKind::Test, body, account, false);
}

Post Socket1::send(PostKind kind, const QByteArray& body, const Account& account, bool last) {
    auto data = std::make_shared<detail::PostData>();
    data->id = nextId_++;
    data->kind = kind;
    data->last = last;
    data->outcome.url = uploadUrl();
    if (!uploadHostSet()) {
        // Nothing goes out to the reserved address; the post ends as a failed connection
        // would, once the caller waits on it.
        Outcome notSent;
        notSent.kind = Outcome::Kind::Error;
        notSent.errorCode = socketErrorCode(QNetworkReply::HostNotFoundError);
        notSent.hostNotSet = true;
        notSent.url = data->outcome.url;
        QTimer::singleShot(0, this, [this, data, notSent] { end(data, notSent); });
        return Post(data);
    }

    // A redirect is an answer like any other: the account is never sent on elsewhere. The
    // body goes once, streamed as it is, with its length.
    HttpsRequest request;
    request.url = data->outcome.url;
    request.post = true;
    request.body = body;
    request.headers = {{"Authorization", authorization(account)},
                       {"organization", "tessaline"},
                       {"Content-Type", "Application/xml"}};
    request.tls = ssl_;
    request.plan = [](const HttpsReply&) {
        return BodyBound{kAnswerBoundBytes, kAnswerKeptBytes, {}};
    };
    HttpsReply* reply = network_.send(std::move(request));
    data->reply = reply;
    inFlight_[reply] = data;
    connect(reply, &HttpsReply::connected, this, [this] { emit connected(); });
    connect(reply, &HttpsReply::finished, this, [this, reply] { finish(reply); });

    data->deadline = new QTimer(reply);
    data->deadline->setSingleShot(true);
    connect(data->deadline, &QTimer::timeout, this, [data] {
        if (data->reply && !data->outcome.finished()) {
            data->endAs = Outcome::Kind::TimedOut;
            data->reply->abort();
        }
    });
    data->deadline->start(requestTimeoutMs());
    return Post(data);
}

void Socket1::finish(HttpsReply* reply) {
    const auto found = inFlight_.find(reply);
    if (found == inFlight_.end()) {
        return;
    }
    const std::shared_ptr<detail::PostData> data = found->second;
    inFlight_.erase(found);
    data->reply = nullptr;
    reply->deleteLater();

    if (reply->proxyStatus() == 407) {
        emit proxyAuthenticationRequired();
    }
    Outcome outcome;
    outcome.url = data->outcome.url;
    if (data->endAs != Outcome::Kind::Waiting) {
        outcome.kind = data->endAs;
    } else if (reply->error() == QNetworkReply::TimeoutError) {
        // The client's own stall bound came before the time setting (or with it): a post
        // without its answer in time, whichever ended it.
        outcome.kind = Outcome::Kind::TimedOut;
    } else if (reply->overflowed()) {
        qCDebug(lcLanewise).noquote()
            << QStringLiteral("answer of %1 dropped: longer than its bound")
                   .arg(outcome.url.toString());
        outcome.kind = Outcome::Kind::Error;
        outcome.errorCode = socketErrorCode(QNetworkReply::RemoteHostClosedError);
    } else if (reply->headEnded()) {
        outcome.kind = Outcome::Kind::Page;
        outcome.status = reply->status();
        outcome.body = reply->kept();
    } else if (const int tunnel = reply->proxyStatus(); tunnel >= 300) {
        // The proxy refused the tunnel (no credentials are given it): its refusal is the
        // post's answer, with the proxy's status.
        outcome.kind = Outcome::Kind::Page;
        outcome.status = tunnel;
    } else {
        outcome.kind = Outcome::Kind::Error;
        outcome.errorCode = socketErrorCode(reply->error());
    }
    end(data, std::move(outcome));
}

void Socket1::end(const std::shared_ptr<detail::PostData>& data, Outcome outcome) {
    data->outcome = std::move(outcome);
    emit answered(Post(data));
}

const Outcome& Socket1::wait(const Post& post) {
    if (post.isNull()) {
        return noOutcome();
    }
    while (!post.finished()) {
        waitUntil([&post] { return post.finished(); }, kWaitSliceMicros);
    }
    return post.outcome();
}

void Socket1::abort(const Post& post) {
    if (post.isNull() || post.finished() || !post.d_->reply) {
        return;
    }
    post.d_->endAs = Outcome::Kind::Aborted;
    post.d_->reply->abort();
}

void Socket1::abortAll() {
    std::vector<Post> posts;
    for (const auto& entry : inFlight_) {
        posts.push_back(Post(entry.second));
    }
    for (const Post& post : posts) {
        abort(post);
    }
}

bool Socket1::uploadInFlight() const {
    for (const auto& entry : inFlight_) {
        if (entry.second->kind == PostKind::Upload) {
            return true;
        }
    }
    return false;
}

bool Socket1::testPending() const {
    for (const auto& entry : inFlight_) {
        if (entry.second->kind == PostKind::Test) {
            return true;
        }
    }
    return false;
}

}  // namespace lanewise::online
