#include "support/LoopbackProxy.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

namespace lanewise::testing {

LoopbackProxy::LoopbackProxy() {
    ready_ = listen(QHostAddress::LocalHost, 0);
}

void LoopbackProxy::incomingConnection(qintptr descriptor) {
    auto* client = new QTcpSocket(this);
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    auto head = std::make_shared<QByteArray>();
    const QPointer<QTcpSocket> guardedClient(client);
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QTcpSocket::readyRead, this, [this, client, head, guardedClient] {
        head->append(client->readAll());
        const qsizetype end = head->indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        disconnect(client, &QTcpSocket::readyRead, this, nullptr);
        const QByteArray line = head->left(head->indexOf("\r\n"));
        requested_.push_back(line);
        const QList<QByteArray> parts = line.split(' ');
        const qsizetype colon = parts.size() > 1 ? parts[1].lastIndexOf(':') : -1;
        if (parts.size() < 3 || parts[0] != "CONNECT" || colon < 0) {
            client->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        // Only the loopback is reached, whatever host the request names.
        auto* target = new QTcpSocket(client);
        const QByteArray early = head->mid(end + 4);
        const QPointer<QTcpSocket> guardedTarget(target);
        connect(target, &QTcpSocket::connected, client, [client, target, early] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (!early.isEmpty()) {
                target->write(early);
            }
        });
        connect(target, &QTcpSocket::readyRead, client,
                [client, target] { client->write(target->readAll()); });
        connect(client, &QTcpSocket::readyRead, target,
                [client, target] { target->write(client->readAll()); });
        connect(target, &QTcpSocket::disconnected, client, [guardedClient] {
            if (guardedClient) {
                guardedClient->disconnectFromHost();
            }
        });
        connect(client, &QTcpSocket::disconnected, target, [guardedTarget] {
            if (guardedTarget) {
                guardedTarget->abort();
            }
        });
        connect(target, &QTcpSocket::errorOccurred, client, [guardedClient] {
            if (guardedClient) {
                guardedClient->disconnectFromHost();
            }
        });
        target->connectToHost(QHostAddress::LocalHost, parts[1].mid(colon + 1).toUShort());
    });
}

}  // namespace lanewise::testing
