#include "platform/chartkit/PictureBuffers.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>

namespace lanewise::chartkit {

namespace {

struct Buffer {
    uchar* data = nullptr;
    qsizetype bytes = 0;
};

struct Buffers {
    std::mutex mutex;
    std::deque<Buffer> waiting;  // the last given back first
    qsizetype waitingBytes = 0;
    qint64 reused = 0;
    qint64 made = 0;
};

Buffers& buffers() {
    // Never destroyed: a picture may be let go of after the application's statics are.
    static auto* kept = new Buffers;
    return *kept;
}

// The buffer waits first; those given back longest ago go beyond the budget.
void giveBack(void* info) {
    const Buffer buffer = *static_cast<Buffer*>(info);
    delete static_cast<Buffer*>(info);
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    b.waiting.push_front(buffer);
    b.waitingBytes += buffer.bytes;
    while (b.waitingBytes > kPictureBufferBudget) {
        b.waitingBytes -= b.waiting.back().bytes;
        std::free(b.waiting.back().data);
        b.waiting.pop_back();
    }
}

uchar* takeWaiting(qsizetype bytes) {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    for (auto it = b.waiting.begin(); it != b.waiting.end(); ++it) {
        if (it->bytes == bytes) {
            uchar* data = it->data;
            b.waitingBytes -= bytes;
            b.waiting.erase(it);
            ++b.reused;
            return data;
        }
    }
    return nullptr;
}

}  // namespace

QImage newPicture(QSize size, QImage::Format format) {
    Q_ASSERT(QImage::toPixelFormat(format).bitsPerPixel() == 32);
    if (size.isEmpty()) {
        return QImage(size, format);
    }
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    auto* buffer = new Buffer{takeWaiting(bytes), bytes};
    if (!buffer->data) {
        // Zeroed, so that no pixel of a picture is ever undefined; the system's fresh pages
        // are zeroed as they are first touched.
        buffer->data = static_cast<uchar*>(std::calloc(static_cast<std::size_t>(bytes), 1));
        if (!buffer->data) {
            delete buffer;
            return QImage(size, format);  // null when the system has no memory either
        }
        Buffers& b = buffers();
        const std::lock_guard lock(b.mutex);
        ++b.made;
    }
    return QImage(buffer->data, size.width(), size.height(), bytesPerLine, format, giveBack,
                  buffer);
}

namespace {

// A picture on a kept buffer of the 32-bit picture's size and format, with its resolution,
// pixel ratio, offset and texts, as QImage::copy() keeps them; its pixels are the buffer's.
// Null when the system has no memory.
QImage pictureLike(const QImage& picture) {
    QImage like = newPicture(picture.size(), picture.format());
    if (like.isNull()) {
        return like;
    }
    like.setDotsPerMeterX(picture.dotsPerMeterX());
    like.setDotsPerMeterY(picture.dotsPerMeterY());
    like.setDevicePixelRatio(picture.devicePixelRatio());
    like.setOffset(picture.offset());
    const QStringList keys = picture.textKeys();
    for (const QString& key : keys) {
        like.setText(key, picture.text(key));
    }
    return like;
}

}  // namespace

QImage filledPicture(QImage picture, const QColor& colour) {
    if (!picture.isDetached() && picture.depth() == 32) {
        if (QImage blank = pictureLike(picture); !blank.isNull()) {
            picture = std::move(blank);
        }
    }
    picture.fill(colour);
    return picture;
}

QImage copyPicture(const QImage& picture) {
    if (picture.isNull() || picture.depth() != 32) {
        return picture.copy();
    }
    QImage copy = pictureLike(picture);
    if (copy.isNull()) {
        return picture.copy();
    }
    const qsizetype line = qsizetype(picture.width()) * 4;
    if (picture.bytesPerLine() == copy.bytesPerLine()) {
        std::memcpy(copy.bits(), picture.constBits(),
                    static_cast<std::size_t>(line) * copy.height());
    } else {
        for (int y = 0; y < picture.height(); ++y) {
            std::memcpy(copy.scanLine(y), picture.constScanLine(y), static_cast<std::size_t>(line));
        }
    }
    return copy;
}

PictureBufferUse pictureBufferUse() {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    return {b.waitingBytes, b.reused, b.made};
}

}  // namespace lanewise::chartkit
