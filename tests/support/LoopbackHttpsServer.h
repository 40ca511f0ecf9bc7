#pragma once
// An HTTPS server on the loopback address, in the test process, with a certificate made at
// test time. Clients trust it through their CA list with verification on. It answers each
// request from a table of paths and records what it was asked.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace lanewise::testing {

// Runs openssl with the arguments in the folder, feeding it the input; its standard output,
// or nothing when it fails.
std::optional<QByteArray> runOpenssl(const QStringList& arguments, const QString& folder,
                                     const QByteArray& input = {});

struct HttpRequest {
    QByteArray method;
    QByteArray path;  // as in the request line, query included
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;  // as announced by Content-Length
    // The value of the first header of that name (case ignored); nullopt when there is none.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Announce this length instead of the body's; -1: the body's own.
    qint64 announcedLength = -1;
    // Close the connection instead of answering.
    bool drop = false;
    // Answer this many milliseconds after the request has arrived; 0: at once.
    int delayMs = 0;
    // When set, the answer waits until the test calls what this is handed.
    std::function<void(std::function<void()> answer)> hold;
    // With hold: the head and this many bytes of the body go at once, the rest when the test
    // answers.
    qint64 sentBeforeHold = 0;
    // After the body, this many more bytes of filler, made as the connection takes them
    // rather than held whole, so an answer can be larger than the test could keep.
    qint64 fillerBytes = 0;
    char filler = 'x';
    // When set, the filler is these bytes over and over instead.
    QByteArray fillerPattern;
    // Sends the body in chunks and announces no length; each chunk at most chunkBytes long
    // (0: the body's pieces as they are written).
    bool chunked = false;
    qint64 chunkBytes = 0;
    // Closes the connection once the body is out (an answer without filler), whatever length
    // was announced.
    bool closeAfterBody = false;
    // Sent in place of the head made of the status and the headers, as it stands.
    QByteArray rawHead;
    // Answers nothing at all, the connection kept open (a server that stalls).
    bool silent = false;
    // The body goes a byte at a time, one every this many milliseconds (the head too, with
    // trickleHead), and the connection stays open once it is out.
    int trickleMs = 0;
    bool trickleHead = false;
};

// A self-signed certificate for 127.0.0.1 and localhost, and its key.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    bool isNull() const { return certificate.isNull() || key.isNull(); }
};
TestCertificate makeTestCertificate(const QString& folder);

class LoopbackHttpsServer : public QTcpServer {
    Q_OBJECT
public:
    // Makes its own certificate; isReady() says whether that and the listening worked. A
    // server made with tls false answers plain HTTP instead.
    explicit LoopbackHttpsServer(bool tls = true);
    bool isReady() const { return ready_; }

    const QSslCertificate& certificate() const { return certificate_.certificate; }
    // https://127.0.0.1:<port><path> (http:// for a plain server)
    QUrl url(const QString& path) const;

    // The answer for a path; a path without one gets 404.
    void serve(const QByteArray& path, HttpResponse response);
    // An answer computed per request, tried before the table.
    void setHandler(std::function<std::optional<HttpResponse>(const HttpRequest&)> handler) {
        handler_ = std::move(handler);
    }
    const std::vector<HttpRequest>& requests() const { return requests_; }
    // Body bytes handed to the connections so far, filler included: at most what a client
    // read plus what the connection's buffers hold.
    qint64 bodyBytesSent() const { return bodyBytesSent_; }
    // Some answer's filler is still going out on a connection that stands.
    bool filling() const { return filling_ > 0; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    HttpResponse answer(const HttpRequest& request) const;
    // Writes the head and the first `upTo` bytes of the body (-1: all of it and the filler).
    void sendHead(QSslSocket& socket, const HttpResponse& response, qint64 upTo);
    void sendBody(QSslSocket& socket, const HttpResponse& response, qint64 from);
    void writeBody(QSslSocket& socket, bool chunked, const QByteArray& bytes,
                   qint64 chunkBytes = 0);
    void trickle(QSslSocket& socket, const QByteArray& bytes, int everyMs);

    QTemporaryDir folder_;
    TestCertificate certificate_;
    bool ready_ = false;
    bool tls_ = true;
    std::map<QByteArray, HttpResponse> table_;
    std::function<std::optional<HttpResponse>(const HttpRequest&)> handler_;
    std::vector<HttpRequest> requests_;
    qint64 bodyBytesSent_ = 0;
    int filling_ = 0;
};

// The stalled servers a request must give up on, each a case with its address: one that never
// starts TLS (it takes the connection and says nothing), one silent after the handshake, and a
// head and a body trickling a byte every two seconds. The trickled answers carry `body`; their
// paths on `server` end in `suffix` (".xml", ".deb").
class StalledServers {
public:
    StalledServers(LoopbackHttpsServer& server, const QByteArray& body, const QString& suffix);
    bool isReady() const { return mute_.isListening(); }

    struct Case {
        const char* name;
        QUrl url;
    };
    const std::vector<Case>& cases() const { return cases_; }

private:
    QTcpServer mute_;
    std::vector<Case> cases_;
};

}  // namespace lanewise::testing
