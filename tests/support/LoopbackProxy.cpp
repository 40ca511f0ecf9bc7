/*
 * Reads a client's request up to the blank line, opens a second socket to the port it names and
 * then copies bytes both ways until either end closes or fails. The second socket's state tells
 * the phases apart: while it is unconnected, incoming bytes belong to the request head, and
 * afterwards to the tunnel. One shared closing function ties the two sockets' lifetimes together.
 */
#include "support/LoopbackProxy.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace lanewise::testing {

LoopbackProxy::LoopbackProxy(const QHostAddress& address) {
    ready_ = listen(address, 0);
}

void LoopbackProxy::incomingConnection(qintptr descriptor) {
    auto* client = new QTcpSocket(this);
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    auto* target = new QTcpSocket(this);
    // Both ends go together, once, their signals cut first so that none comes from a socket
    // on its way out.
    auto closed = std::make_shared<bool>(false);
    const auto close = [client, target, closed] {
        if (*closed) {
            return;
        }
        *closed = true;
        for (QTcpSocket* socket : {client, target}) {
            socket->disconnect();
            socket->abort();
            // Deferred because this runs from the sockets' own signals.
            socket->deleteLater();
        }
    };
    auto head = std::make_shared<QByteArray>();
    connect(client, &QTcpSocket::disconnected, this, close);
    connect(client, &QTcpSocket::errorOccurred, this, close);
    connect(target, &QTcpSocket::disconnected, this, close);
    connect(target, &QTcpSocket::errorOccurred, this, close);
    connect(client, &QTcpSocket::readyRead, this, [this, client, target, head, close] {
        // While the target is still connecting, the bytes stay in the client's buffer for the
        // connected handler to pick up.
        if (target->state() != QAbstractSocket::UnconnectedState) {
            // The tunnel stands: what the client sends goes on.
            if (target->state() == QAbstractSocket::ConnectedState) {
                target->write(client->readAll());
            }
            return;
        }
        head->append(client->readAll());
        const qsizetype end = head->indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QByteArray line = head->left(head->indexOf("\r\n"));
        // Recorded before it is checked, so refused requests are listed too.
        requested_.push_back(line);
        const QList<QByteArray> parts = line.split(' ');
        // The last colon is taken, so "[::1]:443" also yields port 443.
        const qsizetype colon = parts.size() > 1 ? parts[1].lastIndexOf(':') : -1;
        if (parts.size() < 3 || parts[0] != "CONNECT" || colon < 0) {
            client->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            // Closing aborts the socket and discards unsent bytes, so the refusal is pushed out
            // first.
            client->flush();
            close();
            return;
        }
        // A client may send tunnel data right behind its head; these bytes must reach the target
        // ahead of later ones.
        const QByteArray early = head->mid(end + 4);
        connect(target, &QTcpSocket::connected, this, [client, target, early] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (!early.isEmpty()) {
                target->write(early);
            }
            // What came meanwhile.
            if (client->bytesAvailable() > 0) {
                target->write(client->readAll());
            }
        });
        connect(target, &QTcpSocket::readyRead, this,
                [client, target] { client->write(target->readAll()); });
        // Only the loopback is reached, whatever host the request names.
        target->connectToHost(QHostAddress::LocalHost, parts[1].mid(colon + 1).toUShort());
    });
}

}  // namespace lanewise::testing
