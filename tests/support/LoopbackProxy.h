#pragma once
// An HTTP proxy on a loopback address (IPv4's unless another is given), in the test process: it
// takes CONNECT requests, records them, and tunnels each to the port it names on 127.0.0.1.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <vector>

namespace lanewise::testing {

class LoopbackProxy : public QTcpServer {
    Q_OBJECT
public:
    explicit LoopbackProxy(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    bool isReady() const { return ready_; }
    // The request line of every tunnel asked for ("CONNECT 127.0.0.1:443 HTTP/1.1").
    const std::vector<QByteArray>& requested() const { return requested_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    bool ready_ = false;
    std::vector<QByteArray> requested_;
};

}  // namespace lanewise::testing
