#pragma once
// The body of a network answer, read as it arrives under a bound that fits what the answer
// carries (a service's short reply, an update feed, an installer of a known length). The
// reply's own buffer is held to one piece, so neither Qt nor the reader ever holds more of a
// body than the reader keeps; a body that runs past its bound, or announces that it will,
// ends the answer, which its owner then reports as a failed transfer.
//
//   auto* body = new BoundedBody(*reply, {64 * 1024, 4 * 1024, {}});   // a child of reply
//   on finished: body->readAvailable(); if (body->overflowed()) ...; body->kept() ...

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <functional>
#include <vector>

class QNetworkReply;

namespace lanewise {

struct BodyBound {
    qint64 limit = 0;  // the most bytes the body may have
    qint64 keep = 0;   // how many of its first bytes kept() holds; the rest are dropped
    // Every piece of the body as it arrives, past none of the bound.
    std::function<void(QByteArrayView)> take;
};

class BoundedBody : public QObject {
public:
    // How much Qt buffers of the body before it waits for a read, and the size of each read.
    static constexpr qint64 kPieceBytes = 64 * 1024;

    // The bound is chosen once the answer's head is in, so that plan may read the status and
    // the headers; it is asked once per reply.
    BoundedBody(QNetworkReply& reply, std::function<BodyBound()> plan);
    BoundedBody(QNetworkReply& reply, BodyBound bound);

    // Reads what has arrived. The reply's finished handler calls it first, for the last piece.
    void readAvailable();

    // The body ran past its bound, or announced that it would: the reply was aborted.
    bool overflowed() const { return overflowed_; }
    qint64 bytesRead() const { return read_; }
    const QByteArray& kept() const { return kept_; }

private:
    void planOnce();
    void overflow();

    QNetworkReply& reply_;
    std::function<BodyBound()> plan_;
    BodyBound bound_;
    bool planned_ = false;
    bool overflowed_ = false;
    bool reading_ = false;
    qint64 read_ = 0;
    QByteArray kept_;
    std::vector<char> piece_;
};

}  // namespace lanewise
