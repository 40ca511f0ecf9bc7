#pragma once
// The main window's client of the online service. Every upload and every account test is a
// post of its own, with its own reply: an answer always belongs to the request it answers.
//
// How an export uses it:
//   Post post = socket.postUpload(document, {email, password}, lastOfExport);
//   if (post.refused()) ...;             // another upload is in flight: nothing was sent
//   const Outcome& answer = socket.wait(post);   // inside the window's Busy guard
//   answer.accepted()  -> status 200: keep the marker
//   answer.kind        -> Page (status), Error (errorCode), TimedOut, Aborted
// socket.abort(post) ends a post and its wait (a Cancel button); abortAll() ends every post
// (the main window closing). The main window's answered handler reports each answer with
// reportFor(post) (OnlineAnswers.h) while the wait is still inside waitUntil, as the
// service's messages come before the upload reads its outcome.

#include "platform/HttpsClient.h"

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <map>
#include <memory>

class QTimer;

namespace lanewise::online {

// The account a post is made for. The password goes only into the Authorization header
// (and into the workout document the caller hands over).
struct Account {
    QString email;
    QString password;
};

// The service answers a post with a status and a line or a short page, which only the debug
// log shows: that much of it is kept, and an answer longer than any page of a service ends
// the post as a connection lost before its answer.
inline constexpr qint64 kAnswerKeptBytes = 4 * 1024;
inline constexpr qint64 kAnswerBoundBytes = 64 * 1024;

// "Basic " and the Base64 of email:password, on one line.
QByteArray authorization(const Account& account);

enum class PostKind { Upload, Test };

struct Outcome {
    enum class Kind {
        Waiting,   // no answer yet
        Page,      // the service (or a proxy refusing the tunnel) answered with an HTTP status
        Error,     // the connection failed before an answer came
        TimedOut,  // no whole answer within the time setting
        Aborted,   // abandoned: Cancel, or the main window closing
        Refused,   // not sent: another upload was in flight
    };
    Kind kind = Kind::Waiting;
    int status = 0;     // Page: the HTTP status
    int errorCode = 0;  // Error: the code the error message shows
    QByteArray body;    // Page: the first kAnswerKeptBytes of what the service sent back
    QUrl url;           // where the post went
    // Error: not sent at all, as no host of the service is set.
    bool hostNotSet = false;

    bool finished() const { return kind != Kind::Waiting; }
    bool accepted() const { return kind == Kind::Page && status == 200; }
    // Nothing more will come of the post: it was abandoned, or never sent.
    bool givenUp() const { return kind == Kind::Aborted || kind == Kind::Refused; }
};

namespace detail {
struct PostData;
}

// One post; a cheap handle that stays valid after the post has ended.
class Post {
public:
    Post() = default;
    bool isNull() const { return !d_; }
    PostKind kind() const;
    // The post is the last of an export: its accepted answer completes that export.
    bool lastOfExport() const;
    const Outcome& outcome() const;
    bool finished() const { return outcome().finished(); }
    bool refused() const { return outcome().kind == Outcome::Kind::Refused; }
    quint64 id() const;

private:
    friend class Socket1;
    explicit Post(std::shared_ptr<detail::PostData> d) : d_(std::move(d)) {}
    std::shared_ptr<detail::PostData> d_;
};

class Socket1 : public QObject {
    Q_OBJECT
public:
    explicit Socket1(QObject* parent = nullptr);
    ~Socket1() override;

    // The TLS set-up of this client's requests: TLS 1.2 or later, the peer's certificate and
    // host checked. Tests add their own certificate to its CA list.
    QSslConfiguration& sslConfiguration() { return ssl_; }
    // A connection or an answer stalled this long ends a post as timed out even before the
    // time setting does.
    void setStallBound(std::chrono::seconds bound) { network_.setStallBound(bound); }

    // Posts a workout document for an upload. One upload at a time: while one is in flight
    // a second is refused at once (its outcome says Refused, no signal follows).
    Post postUpload(const QByteArray& document, const Account& account, bool lastOfExport);
    // Posts an account test with the body given; tests do not wait and may overlap uploads.
    Post postTest(const QByteArray& body, const Account& account);

    // Turns the event loop until the post has its outcome, and returns it. Every post ends:
    // with an answer, an error, the time setting or an abort.
    const Outcome& wait(const Post& post);

    void abort(const Post& post);
    void abortAll();

    bool uploadInFlight() const;
    // An account test has no outcome yet.
    bool testPending() const;

signals:
    // The connection to the service is up (its TLS handshake done).
    void connected();
    // A post has its outcome (never for a refused one). Handlers run before the wait returns.
    void answered(const lanewise::online::Post& post);
    // A proxy asked for credentials; none are given.
    void proxyAuthenticationRequired();

private:
    Post send(PostKind kind, const QByteArray& body, const Account& account, bool last);
    void finish(HttpsReply* reply);
    void end(const std::shared_ptr<detail::PostData>& data, Outcome outcome);

    HttpsClient network_;
    QSslConfiguration ssl_;
    std::map<HttpsReply*, std::shared_ptr<detail::PostData>> inFlight_;
    quint64 nextId_ = 1;
};

// The code an error message shows for a failed connection: the socket codes the service's
// users know (102 lost connection, 103 name not found), Qt's own number otherwise.
int socketErrorCode(int qtNetworkError);

}  // namespace lanewise::online
