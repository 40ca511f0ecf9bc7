#pragma once
// A connection check with the online service: opens a TLS connection to the host on port
// 1056 and waits, at most the request time setting, until it is up or has failed. It sends
// nothing and tells only the debug log.

#include <QSslConfiguration>
#include <QString>

namespace lanewise::online {

inline constexpr quint16 kConnectPort = 1056;

// True when the connection came up (its certificate and host checked).
bool LapcloudConnect(const QString& host, quint16 port, const QSslConfiguration& ssl);

}  // namespace lanewise::online
