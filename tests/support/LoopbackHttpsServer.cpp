/*
 * Accepts connections on the loopback address, gathers the bytes of each into whole requests,
 * records them and writes back the configured answers. The read handler set up per connection
 * drives this: it parses a head, waits for the body, has the answer chosen and passes it to the
 * head and body writers, at once or later. Slow, held and endless answers run from timers and
 * socket signals, so the thread's event loop has to turn for them to move. Such work belongs to
 * its socket or watches it through a guarded pointer, and ends when the connection does.
 */
#include "support/LoopbackHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace lanewise::testing {

namespace {

// A status outside the list still gets a phrase, so 503 goes out as "HTTP/1.1 503 Status".
QByteArray reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 201:
            return "Created";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 415:
            return "Unsupported Media Type";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Takes the head without its closing blank line. Lines are split at '\n' and the trimming takes
// off the '\r' left behind. Nullopt makes the caller close the connection.
std::optional<HttpRequest> parseHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    const QList<QByteArray> first = lines.front().trimmed().split(' ');
    if (first.size() < 2) {
        return std::nullopt;
    }
    HttpRequest request;
    request.method = first[0];
    request.path = first[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            request.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
    }
    return request;
}

QByteArray headBytes(const HttpResponse& response) {
    // A raw head goes out with nothing added, so it has to bring its own blank line for a client
    // to see where it ends.
    if (!response.rawHead.isEmpty()) {
        return response.rawHead;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     reasonOf(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
    }
    if (response.chunked) {
        out += "Transfer-Encoding: chunked\r\n";
    } else {
        // Zero counts as an announced length; only a negative one falls back to the real size. A
        // body of 10 bytes with 100 of filler then announces 110.
        const qint64 length = response.announcedLength >= 0
                                  ? response.announcedLength
                                  : response.body.size() + response.fillerBytes;
        out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    out += "Connection: keep-alive\r\n\r\n";
    return out;
}

// The filler is made as the connection drains, a piece at a time, while at most this much
// waits in the socket's own buffer.
constexpr qint64 kFillerPiece = 64 * 1024;
constexpr qint64 kFillerQueued = 256 * 1024;

}  // namespace

std::optional<QByteArray> HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

// Blocks the caller, up to 10 seconds for the start and 60 for the end. A crash and a nonzero exit
// code both give nothing.
std::optional<QByteArray> runOpenssl(const QStringList& arguments, const QString& folder,
                                     const QByteArray& input) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000)) {
        return std::nullopt;
    }
    process.write(input);
    // Closing the channel gives a command that reads its standard input the end of file it waits
    // for.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// The key is written without a passphrase, so it can be read back without one. The alternative
// names matter because clients check the host they connect to against them. On failure both
// members stay null, which isNull() reports.
TestCertificate makeTestCertificate(const QString& folder) {
    TestCertificate made;
    if (!runOpenssl(
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
             QStringLiteral("server-key.pem"), QStringLiteral("-out"),
             QStringLiteral("server-cert.pem"), QStringLiteral("-days"), QStringLiteral("1"),
             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")},
            folder)) {
        return made;
    }
    QFile cert(QDir(folder).filePath(QStringLiteral("server-cert.pem")));
    QFile key(QDir(folder).filePath(QStringLiteral("server-key.pem")));
    if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
        made.certificate = QSslCertificate(cert.readAll(), QSsl::Pem);
        made.key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
    }
    return made;
}

LoopbackHttpsServer::LoopbackHttpsServer(bool tls) : tls_(tls) {
    if (!tls_) {
        // Port 0 lets the system pick a free port, which url() then reads from serverPort().
        ready_ = listen(QHostAddress::LocalHost, 0);
        return;
    }
    if (!folder_.isValid() || !QSslSocket::supportsSsl()) {
        return;
    }
    certificate_ = makeTestCertificate(folder_.path());
    // The certificate comes before listening, so no connection can arrive while there is none to
    // present.
    ready_ = !certificate_.isNull() && listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackHttpsServer::url(const QString& path) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(serverPort())
                    .arg(path));
}

// A second answer for the same path replaces the first. The key is compared with the whole request
// path, so "/a?x=1" and "/a" are separate entries.
void LoopbackHttpsServer::serve(const QByteArray& path, HttpResponse response) {
    table_[path] = std::move(response);
}

HttpResponse LoopbackHttpsServer::answer(const HttpRequest& request) const {
    // A handler that returns nullopt leaves the request to the table, so it can override single
    // requests and let the rest through.
    if (handler_) {
        if (auto computed = handler_(request)) {
            return *computed;
        }
    }
    const auto found = table_.find(request.path);
    if (found != table_.end()) {
        return found->second;
    }
    HttpResponse missing;
    missing.status = 404;
    missing.body = "not here";
    return missing;
}

void LoopbackHttpsServer::writeBody(QSslSocket& socket, bool chunked, const QByteArray& bytes,
                                    qint64 chunkBytes) {
    // An empty chunk would be read as the end of a chunked body, so nothing is written for no
    // bytes.
    if (bytes.isEmpty()) {
        return;
    }
    bodyBytesSent_ += bytes.size();
    if (!chunked) {
        socket.write(bytes);
        return;
    }
    // Ten bytes with a chunk size of 4 become chunks of 4, 4 and 2. Sizes are written in
    // hexadecimal, as the framing demands, and the framing is left out of the byte count.
    const qint64 step = chunkBytes > 0 ? chunkBytes : bytes.size();
    QByteArray framed;
    for (qint64 at = 0; at < bytes.size(); at += step) {
        const QByteArray chunk = bytes.mid(at, step);
        framed += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    socket.write(framed);
}

void LoopbackHttpsServer::trickle(QSslSocket& socket, const QByteArray& bytes, int everyMs) {
    auto left = std::make_shared<QByteArray>(bytes);
    // The timer is the socket's child and dies with it, which keeps the socket reference in the
    // callback valid. The first byte leaves after one interval, not at once.
    auto* timer = new QTimer(&socket);
    connect(timer, &QTimer::timeout, &socket, [this, &socket, timer, left] {
        if (left->isEmpty()) {
            timer->stop();
            return;
        }
        socket.write(left->left(1));
        left->remove(0, 1);
        ++bodyBytesSent_;
    });
    timer->start(everyMs);
}

void LoopbackHttpsServer::sendHead(QSslSocket& socket, const HttpResponse& response, qint64 upTo) {
    // Trickling takes precedence: upTo is ignored and sendBody() isn't reached from here.
    if (response.trickleMs > 0) {
        if (response.trickleHead) {
            trickle(socket, headBytes(response) + response.body, response.trickleMs);
        } else {
            socket.write(headBytes(response));
            trickle(socket, response.body, response.trickleMs);
        }
        return;
    }
    socket.write(headBytes(response));
    if (upTo < 0) {
        sendBody(socket, response, 0);
        return;
    }
    // Only the opening part goes out now. The caller has to follow with sendBody() from the same
    // offset, or the answer stays unfinished.
    writeBody(socket, response.chunked, response.body.left(upTo), response.chunkBytes);
}

void LoopbackHttpsServer::sendBody(QSslSocket& socket, const HttpResponse& response, qint64 from) {
    writeBody(socket, response.chunked, response.body.mid(from), response.chunkBytes);
    // The count is shared because the socket's signals go on using it after this call has
    // returned.
    auto left = std::make_shared<qint64>(response.fillerBytes);
    const bool chunked = response.chunked;
    // A piece of filler, whole patterns long.
    QByteArray piece(kFillerPiece, response.filler);
    // Whole patterns keep the sequence unbroken from piece to piece. A 10-byte pattern is repeated
    // 6553 times, giving 65530 bytes; one longer than a piece is used once.
    if (!response.fillerPattern.isEmpty()) {
        piece = response.fillerPattern.repeated(
            std::max<qsizetype>(1, kFillerPiece / response.fillerPattern.size()));
    }
    auto topUp = std::make_shared<std::function<void()>>();
    QPointer<QSslSocket> guarded(&socket);
    *topUp = [this, guarded, left, chunked, piece] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        // Plain bytes and encrypted bytes still queued both count towards the limit. With just
        // under 256 KiB waiting one more piece is let in, so the queue can pass the limit by about
        // a piece.
        while (*left > 0 &&
               guarded->bytesToWrite() + guarded->encryptedBytesToWrite() < kFillerQueued) {
            const qint64 n = std::min(*left, qint64(piece.size()));
            writeBody(*guarded, chunked, piece.left(n));
            *left -= n;
            // The closing chunk has to follow the last filler, and the count reaches zero just
            // once.
            if (*left == 0 && chunked) {
                guarded->write("0\r\n\r\n");
            }
        }
    };
    if (response.fillerBytes > 0) {
        // Held by the connection for as long as it lasts, or until its filler is all out.
        auto* feeder = new QObject(&socket);
        ++filling_;
        // The feeder is destroyed either when its filler is out or along with its socket, so the
        // count falls in both cases.
        connect(feeder, &QObject::destroyed, this, [this] { --filling_; });
        auto feed = [topUp, left, feeder] {
            (*topUp)();
            if (*left == 0) {
                // Deletion is deferred because this can run inside a signal delivered to the
                // feeder itself.
                feeder->deleteLater();
            }
        };
        // An encrypted socket reports what leaves for the network through the first signal, a
        // plain one through the second.
        connect(&socket, &QSslSocket::encryptedBytesWritten, feeder, feed);
        connect(&socket, &QSslSocket::bytesWritten, feeder, feed);
        feed();
    } else if (chunked) {
        socket.write("0\r\n\r\n");
    }
    // Disconnecting lets the bytes already queued go out before the connection closes.
    if (response.closeAfterBody && response.fillerBytes == 0) {
        socket.disconnectFromHost();
    }
}

void LoopbackHttpsServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate_.certificate);
    socket->setPrivateKey(certificate_.key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Shared between calls of the read handler, since a request can come in several pieces and one
    // read can hold several requests.
    auto buffer = std::make_shared<QByteArray>();
    // A request whose head has come and whose body is still on its way.
    auto pending = std::make_shared<std::optional<HttpRequest>>();
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer, pending] {
        buffer->append(socket->readAll());
        // Goes round once per complete request, so requests sent back to back are handled without
        // waiting for another read signal.
        for (;;) {
            if (!*pending) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0) {
                    return;
                }
                const QByteArray head = buffer->left(end);
                buffer->remove(0, end + 4);
                *pending = parseHead(head);
                if (!*pending) {
                    socket->disconnectFromHost();
                    return;
                }
            }
            HttpRequest& request = **pending;
            // A missing or unreadable length counts as 0, and the request is then complete with
            // its head.
            const qsizetype length = request.header("Content-Length").value_or("0").toLongLong();
            if (buffer->size() < length) {
                return;
            }
            request.body = buffer->left(length);
            buffer->remove(0, length);
            // Recorded before the answer is chosen, so requests that get silence or a dropped
            // connection are listed too.
            requests_.push_back(request);
            const HttpResponse response = answer(request);
            // The request is a reference into this, so the reset waits until the answer has been
            // computed. After it the loop looks for a new head.
            pending->reset();
            if (response.silent) {
                continue;
            }
            if (response.drop) {
                socket->abort();
                return;
            }
            if (response.hold) {
                QPointer<QSslSocket> later(socket);
                // Held to the body's size: asking for 100 bytes of a 30-byte body sends 30, and
                // the later call starts at 30.
                const qint64 first = std::min(response.sentBeforeHold, response.body.size());
                sendHead(*socket, response, first);
                // The callback carries its own copy of the answer and can be called at a later
                // time; it does nothing if the connection has gone by then.
                response.hold([this, later, response, first] {
                    if (later) {
                        sendBody(*later, response, first);
                    }
                });
                continue;
            }
            if (response.delayMs > 0) {
                QPointer<QSslSocket> later(socket);
                QTimer::singleShot(response.delayMs, this, [this, later, response] {
                    if (later) {
                        sendHead(*later, response, -1);
                    }
                });
                continue;
            }
            sendHead(*socket, response, -1);
        }
    });
    // Deleting the socket also takes its trickle timers and feeders with it.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::errorOccurred, socket,
            [socket](QAbstractSocket::SocketError) { socket->disconnectFromHost(); });
    // Comes last, when the certificate, the key and the handlers are in place. Without it the
    // socket passes plain bytes through the same handlers.
    if (tls_) {
        socket->startServerEncryption();
    }
}

// If the mute listener can't start, nothing is served and the list of cases stays empty.
StalledServers::StalledServers(LoopbackHttpsServer& server, const QByteArray& body,
                               const QString& suffix) {
    if (!mute_.listen(QHostAddress::LocalHost, 0)) {
        return;
    }
    HttpResponse silent;
    silent.silent = true;
    HttpResponse trickledHead;
    trickledHead.body = body;
    // At this pace a 30-byte body takes a minute, while bytes keep arriving often enough to look
    // like progress.
    trickledHead.trickleMs = 2000;
    trickledHead.trickleHead = true;
    HttpResponse trickledBody = trickledHead;
    trickledBody.trickleHead = false;
    const QString silentPath = QStringLiteral("/silent") + suffix;
    const QString headPath = QStringLiteral("/head") + suffix;
    const QString bodyPath = QStringLiteral("/body") + suffix;
    server.serve(silentPath.toUtf8(), silent);
    server.serve(headPath.toUtf8(), trickledHead);
    server.serve(bodyPath.toUtf8(), trickledBody);
    // The first address points at the bare listener, where nothing replies to the client's opening
    // TLS message; the others go to the given server.
    cases_ = {
        {"never starts TLS",
         QUrl(QStringLiteral("https://127.0.0.1:%1/i%2").arg(mute_.serverPort()).arg(suffix))},
        {"silent after the handshake", server.url(silentPath)},
        {"a head trickling", server.url(headPath)},
        {"a body trickling", server.url(bodyPath)},
    };
}

}  // namespace lanewise::testing
