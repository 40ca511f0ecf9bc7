#include "platform/chartkit/PictureBuffers.h"

#include "platform/Parallel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include <pthread.h>
#include <sched.h>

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
    // Sizes a buffer has gone back out of the waiting ones for: those pictures come again.
    std::set<qsizetype> reusedSizes;
    // Sizes whose waiting buffers are to be made up to madeAhead().
    std::set<qsizetype> ahead;
    std::condition_variable wake;
    bool makerStarted = false;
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

// A buffer handed out afresh is paid for with a fault and a zeroed page for every 4 KB of it as
// it is first painted, on the painting threads at once, which wait on each other in the
// system's memory map: thousands of them for a picture and its strips at 1500 x 950, 1.5 to
// 4 ms. As the charts' own caches fill over the first steps after a start, a step keeps a
// buffer or two more than it gives back, and one that paints static layers anew keeps three.
// So when fewer buffers of a size that is used again are left waiting than one step takes of
// it (a picture, its strips and static layers' three), a thread of its own, running only on
// processors nothing else wants, makes them up to that once the step is over, with their
// pages in place, within the budget, for the next step to take.
int madeAhead() {
    static const int most = parallelThreads() + 4;
    return most;
}
// A step takes its buffers and gives most of them back within a frame: what is missing is
// counted once it has.
constexpr auto kSettle = std::chrono::milliseconds(16);

// With the lock held.
int waitingOf(const Buffers& b, qsizetype bytes) {
    return int(std::count_if(b.waiting.begin(), b.waiting.end(),
                             [bytes](const Buffer& w) { return w.bytes == bytes; }));
}

void makeAheadLoop() {
#ifdef SCHED_IDLE
    sched_param lowest{};
    lowest.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);
#endif
    Buffers& b = buffers();
    std::unique_lock lock(b.mutex);
    for (;;) {
        b.wake.wait(lock, [&] { return !b.ahead.empty(); });
        lock.unlock();
        std::this_thread::sleep_for(kSettle);
        lock.lock();
        // A size stays asked for until its buffers are made, so that one taken again
        // meanwhile asks for no more; those given back meanwhile count.
        while (!b.ahead.empty()) {
            const qsizetype bytes = *b.ahead.begin();
            if (waitingOf(b, bytes) >= madeAhead()) {
                b.ahead.erase(bytes);
                continue;
            }
            uchar* data = nullptr;
            if (b.waitingBytes + bytes <= kPictureBufferBudget) {
                lock.unlock();
                data = static_cast<uchar*>(std::calloc(static_cast<std::size_t>(bytes), 1));
                if (data) {
                    // A write to every page puts it in place; a read would only map the zero
                    // page.
                    volatile uchar* pages = data;
                    for (qsizetype at = 0; at < bytes; at += 4096) {
                        pages[at] = 0;
                    }
                }
                lock.lock();
            }
            if (!data || b.waitingBytes + bytes > kPictureBufferBudget) {
                std::free(data);
                b.ahead.erase(bytes);
                continue;
            }
            // At the back: the buffers given back lately go first, and these after them.
            b.waiting.push_back({data, bytes});
            b.waitingBytes += bytes;
        }
    }
}

// A 32-bit picture's rows, unpadded.
qsizetype bytesPerLineOf(QSize size) {
    return qsizetype(size.width()) * 4;
}
qsizetype bytesOf(QSize size) {
    return bytesPerLineOf(size) * size.height();
}

// With the lock held.
void makeAhead(Buffers& b, qsizetype bytes) {
    if (!b.reusedSizes.contains(bytes)) {
        return;
    }
    if (!b.ahead.insert(bytes).second) {
        return;  // on their way
    }
    if (!b.makerStarted) {
        b.makerStarted = true;
        std::thread(makeAheadLoop).detach();
    }
    b.wake.notify_one();
}

uchar* takeWaiting(qsizetype bytes) {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    const auto ofSize = [bytes](const Buffer& w) { return w.bytes == bytes; };
    uchar* data = nullptr;
    if (const auto it = std::find_if(b.waiting.begin(), b.waiting.end(), ofSize);
        it != b.waiting.end()) {
        data = it->data;
        b.waitingBytes -= bytes;
        b.waiting.erase(it);
        ++b.reused;
        // A window resized step by step makes pictures of sizes never seen again.
        constexpr std::size_t kMostSizes = 64;
        if (b.reusedSizes.size() >= kMostSizes) {
            b.reusedSizes.clear();
        }
        b.reusedSizes.insert(bytes);
    }
    if (waitingOf(b, bytes) < madeAhead()) {
        makeAhead(b, bytes);
    }
    return data;
}

}  // namespace

QImage newPicture(QSize size, QImage::Format format) {
    Q_ASSERT(QImage::toPixelFormat(format).bitsPerPixel() == 32);
    if (size.isEmpty()) {
        return QImage(size, format);
    }
    const qsizetype bytesPerLine = bytesPerLineOf(size);
    const qsizetype bytes = bytesOf(size);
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
    const qsizetype line = bytesPerLineOf(picture.size());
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

void releaseWaitingPictures() {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    for (const Buffer& w : b.waiting) {
        std::free(w.data);
    }
    b.waiting.clear();
    b.waitingBytes = 0;
}

int picturesMadeAhead() {
    return madeAhead();
}

int waitingPictures(QSize size) {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    return waitingOf(b, bytesOf(size));
}

}  // namespace lanewise::chartkit
