/*
 * Drains a network reply in pieces as data arrives and counts each byte against a limit. The bound
 * is settled when the headers come in, or at the first read if that happens sooner. A piece within
 * the limit feeds the kept prefix first and then the callback; passing the limit aborts the reply,
 * after which further reads do nothing.
 */
#include "platform/BoundedBody.h"

#include <QNetworkReply>
#include <QPointer>

#include <algorithm>

namespace lanewise {

BoundedBody::BoundedBody(QNetworkReply& reply, std::function<BodyBound()> plan)
    : QObject(&reply), reply_(reply), plan_(std::move(plan)) {
    reply_.setReadBufferSize(kPieceBytes);
    connect(&reply_, &QNetworkReply::metaDataChanged, this, [this] {
        planOnce();
        const QVariant announced = reply_.header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > bound_.limit) {
            overflow();
        }
    });
    connect(&reply_, &QNetworkReply::readyRead, this, &BoundedBody::readAvailable);
}

BoundedBody::BoundedBody(QNetworkReply& reply, BodyBound bound)
    : BoundedBody(reply, [bound] { return bound; }) {}

void BoundedBody::planOnce() {
    if (planned_) {
        return;
    }
    planned_ = true;
    if (plan_) {
        bound_ = plan_();
    }
}

void BoundedBody::readAvailable() {
    // An abort from inside a read finishes the reply at once, and its handler reads again.
    if (overflowed_ || reading_) {
        return;
    }
    planOnce();
    reading_ = true;
    piece_.resize(std::size_t(kPieceBytes));
    while (reply_.bytesAvailable() > 0) {
        const qint64 n = reply_.read(piece_.data(), kPieceBytes);
        if (n <= 0) {
            break;
        }
        // Comparing with the remaining room lets a body of exactly the limit pass: with limit 100
        // and 90 read, 10 more bytes fit and 11 abort. The crossing piece is counted, but neither
        // kept nor handed on.
        if (n > bound_.limit - read_) {
            read_ += n;
            reading_ = false;
            overflow();
            return;
        }
        read_ += n;
        const qint64 room = bound_.keep - kept_.size();
        if (room > 0) {
            kept_.append(piece_.data(), std::min(room, n));
        }
        if (bound_.take) {
            bound_.take(QByteArrayView(piece_.data(), n));
        }
    }
    reading_ = false;
}

void BoundedBody::overflow() {
    if (overflowed_) {
        return;
    }
    // Set before abort(), so that a finished handler run from inside it already sees the overflow.
    overflowed_ = true;
    piece_ = {};
    reply_.abort();
}

}  // namespace lanewise
