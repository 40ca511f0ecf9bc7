#pragma once
// The main window's plain network client, for the parts that talk to a server over a raw
// TCP connection. The online service's client is the window's Socket1 (export/online).

#include <QTcpSocket>

namespace lanewise {

struct OnlineService {
    // What a peer sends waits in at most this much until a handler reads it: the socket
    // carries short exchanges, and the system's buffers hold back the rest.
    static constexpr qint64 kReadBufferBytes = 64 * 1024;

    OnlineService() { TCP.setReadBufferSize(kReadBufferBytes); }

    QTcpSocket TCP;
};

}  // namespace lanewise
