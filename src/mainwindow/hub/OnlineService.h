#pragma once
// The main window's network clients, which the upload and the exports to the online service
// work through. The main window owns one and gives it to the parts that talk to a server.

#include <QNetworkAccessManager>
#include <QTcpSocket>

namespace lanewise {

struct OnlineService {
    // The HTTPS client. Requests made through it use Qt's default TLS configuration: TLS 1.2
    // or later, the peer's certificate and host name verified.
    QNetworkAccessManager Socket1;
    QTcpSocket TCP;
};

}  // namespace lanewise
