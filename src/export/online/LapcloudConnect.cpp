#include "export/online/LapcloudConnect.h"

#include "export/online/OnlineSettings.h"
#include "platform/DebugLog.h"
#include "platform/Waits.h"

#include <QSslSocket>

namespace lanewise::online {

namespace {

int connectErrorCode(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::HostNotFoundError:
            return 103;
        case QAbstractSocket::ConnectionRefusedError:
        case QAbstractSocket::RemoteHostClosedError:
            return 102;
        default:
            return static_cast<int>(error);
    }
}

}  // namespace

bool LapcloudConnect(const QString& host, quint16 port, const QSslConfiguration& ssl) {
    QSslSocket socket;
    socket.setSslConfiguration(ssl);
    bool failed = false;
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &socket,
                     [&failed](QAbstractSocket::SocketError) { failed = true; });
    qCDebug(lcLanewise) << "Beginning synchronous connection...";
    socket.connectToHostEncrypted(host, port);
    const bool ended = waitUntil([&] { return socket.isEncrypted() || failed; },
                                 qint64(requestTimeoutMs()) * 1000);
    const bool connected = socket.isEncrypted();
    if (!connected) {
        const int code = failed || !ended ? connectErrorCode(socket.error()) : 0;
        qCDebug(lcLanewise).noquote() << QStringLiteral("Socket Error: %1").arg(code);
        qCDebug(lcLanewise) << "Socket failed to connect";
        socket.abort();
        return false;
    }
    qCDebug(lcLanewise) << "Socket Connected";
    socket.disconnectFromHost();
    return true;
}

}  // namespace lanewise::online
