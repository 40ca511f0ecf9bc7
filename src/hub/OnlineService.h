#pragma once
// The main window's plain network client, for the parts that talk to a server over a raw
// TCP connection. The online service's client is the window's Socket1 (export/online).

#include <QTcpSocket>

namespace lanewise {

struct OnlineService {
    QTcpSocket TCP;
};

}  // namespace lanewise
