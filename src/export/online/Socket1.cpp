#include "export/online/Socket1.h"

#include "export/online/OnlineSettings.h"
#include "platform/BoundedBody.h"
#include "platform/DebugLog.h"
#include "platform/Waits.h"

#include <QAuthenticator>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>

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
    QNetworkReply* reply = nullptr;
    BoundedBody* answer = nullptr;  // a child of the reply
};

}  // namespace detail

namespace {

// A wait turns the event loop in slices; the post's own deadline ends it.
constexpr qint64 kWaitSliceMicros = 100000;

// The body of a post, read once. Qt's network layer sends a request again when its connection
// drops before the answer, if it can rewind the body; the service may then hold a workout
// twice, and the resend's answer would pass for this post's. A body that cannot be rewound
// makes a dropped connection the post's error, and the post is sent once.
class OnceReadBody : public QIODevice {
public:
    OnceReadBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override {
        return bytes_.size() - read_ + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (read_ >= bytes_.size()) {
            return -1;
        }
        const qint64 n = std::min(maxSize, bytes_.size() - read_);
        std::memcpy(data, bytes_.constData() + read_, static_cast<std::size_t>(n));
        read_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 read_ = 0;
};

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
        // A connection that dropped before the answer: the post is not sent again.
        case QNetworkReply::ContentReSendError:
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
    // A redirect is an answer like any other: the account is never sent on elsewhere.
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    connect(&network_, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [this](const QNetworkProxy&, QAuthenticator*) { emit proxyAuthenticationRequired(); });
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

    QNetworkRequest request(data->outcome.url);
    request.setSslConfiguration(ssl_);
    request.setRawHeader("Authorization", authorization(account));
    request.setRawHeader("organization", "tessaline");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("Application/xml"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    // Unbuffered and with its length given, the body is streamed as it is rather than copied
    // into a buffer that could be sent again.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* once = new OnceReadBody(body, this);
    QNetworkReply* reply = network_.post(request, once);
    once->setParent(reply);
    data->reply = reply;
    data->answer = new BoundedBody(*reply, BodyBound{kAnswerBoundBytes, kAnswerKeptBytes, {}});
    inFlight_[reply] = data;
    connect(reply, &QNetworkReply::encrypted, this, [this] { emit connected(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });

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

void Socket1::finish(QNetworkReply* reply) {
    const auto found = inFlight_.find(reply);
    if (found == inFlight_.end()) {
        return;
    }
    const std::shared_ptr<detail::PostData> data = found->second;
    inFlight_.erase(found);
    data->reply = nullptr;
    reply->deleteLater();

    Outcome outcome;
    outcome.url = data->outcome.url;
    data->answer->readAvailable();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (data->endAs != Outcome::Kind::Waiting) {
        outcome.kind = data->endAs;
    } else if (data->answer->overflowed()) {
        qCDebug(lcLanewise).noquote()
            << QStringLiteral("answer of %1 dropped: longer than %2 bytes")
                   .arg(outcome.url.toString())
                   .arg(kAnswerBoundBytes);
        outcome.kind = Outcome::Kind::Error;
        outcome.errorCode = socketErrorCode(QNetworkReply::RemoteHostClosedError);
    } else if (status.isValid()) {
        outcome.kind = Outcome::Kind::Page;
        outcome.status = status.toInt();
        outcome.body = data->answer->kept();
    } else {
        outcome.kind = Outcome::Kind::Error;
        outcome.errorCode = socketErrorCode(reply->error());
    }
    data->answer = nullptr;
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
