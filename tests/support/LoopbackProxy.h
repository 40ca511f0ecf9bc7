#pragma once
// An HTTP proxy on the loopback address, in the test process: it takes CONNECT requests,
// records them, and tunnels each to the address it names on the loopback.

#include <QByteArray>
#include <QTcpServer>
#include <vector>

namespace lanewise::testing {

class LoopbackProxy : public QTcpServer {
    Q_OBJECT
public:
    LoopbackProxy();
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
