#include "platform/chartkit/PictureBuffers.h"

#include "platform/Parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lanewise::chartkit {

namespace {

struct Buffer {
    uchar* data = nullptr;
    qsizetype bytes = 0;
    bool mapped = false;  // made ahead, straight from the system's pages
};

// The system's page: what a buffer made ahead has unmapped on either side of it (see
// mapFresh), and what the maker writes one byte of to put each of its pages in place.
std::size_t pageBytes() {
    static const std::size_t page = std::size_t(std::max(4096L, ::sysconf(_SC_PAGESIZE)));
    return page;
}

void release(const Buffer& buffer) {
    if (buffer.mapped) {
        ::munmap(buffer.data - pageBytes(),
                 static_cast<std::size_t>(buffer.bytes) + 2 * pageBytes());
    } else {
        std::free(buffer.data);
    }
}

// A size whose buffers are to be made ahead, up to madeAhead(), in one word, so that the
// takers and the maker change it with no lock: the size, whether the maker is done with it,
// and the count of its buffers waiting and made but not yet taken in. Only the takers, under
// their lock, give a place a size (a free one, or one the maker is done with); only the maker
// marks one done, and only when the count it finds is enough, so that a buffer taken after
// that asks for it again.
struct AskedSize {
    std::atomic<std::uint64_t> state{0};  // 0: free
};
constexpr int kCountBits = 20;
constexpr std::uint64_t kCountMask = (std::uint64_t(1) << kCountBits) - 1;
constexpr std::uint64_t kDone = std::uint64_t(1) << kCountBits;
qsizetype sizeOf(std::uint64_t state) {
    return qsizetype(state >> (kCountBits + 1));
}
int countOf(std::uint64_t state) {
    return int(state & kCountMask);
}
std::uint64_t stateOf(qsizetype bytes, int count) {
    return (std::uint64_t(bytes) << (kCountBits + 1)) | std::uint64_t(count);
}
constexpr int kAskedSizes = 8;

// What a made buffer carries at its start until it is taken in with the waiting ones.
struct MadeHead {
    uchar* next;
    qsizetype bytes;
};
// Smaller pictures share the pages of the memory the program has already: they cost no fault.
constexpr qsizetype kSmallestMadeAhead = 4096;

struct Buffers {
    std::mutex mutex;
    std::deque<Buffer> waiting;  // the last given back first
    qsizetype waitingBytes = 0;
    qint64 reused = 0;
    qint64 made = 0;
    // Sizes a buffer has gone back out of the waiting ones for: those pictures come again.
    std::set<qsizetype> reusedSizes;
    bool makerStarted = false;

    // Between the takers and the maker, which runs at idle priority and so may lose its
    // processor for long at any moment: it takes no lock, and nothing here waits for it.
    std::array<AskedSize, kAskedSizes> asked;
    std::atomic<uchar*> handed{nullptr};  // buffers made ahead, linked by their MadeHead
    std::atomic<qsizetype> madeBytes{0};
    std::atomic<qsizetype> waitingBytesSeen{0};  // waitingBytes, as the takers left it
    std::atomic<unsigned> asks{0};               // counts the sizes given to AskedSize

    // Between the maker and the mapper: the bytes of the buffer the maker waits for (0: none
    // asked), and the mapping made for it (null: not yet; kNoMapping: the system had none).
    std::atomic<qsizetype> mapAsked{0};
    std::atomic<uchar*> mapped{nullptr};

    std::atomic<pthread_t> maker{};
    std::atomic<bool> makerToEnd{false};  // the process ends: nothing more is made
};
uchar* const kNoMapping = reinterpret_cast<uchar*>(std::uintptr_t(1));

std::atomic<MakerSeam> makerSeam{nullptr};
std::atomic<bool> makerKeepsPriority{false};

Buffers& buffers() {
    // Never destroyed: a picture may be let go of after the application's statics are.
    static auto* kept = new Buffers;
    return *kept;
}

int madeAhead();

// With the lock held, as every function here that takes a Buffers.
AskedSize* askedFor(Buffers& b, qsizetype bytes) {
    for (AskedSize& asked : b.asked) {
        const std::uint64_t state = asked.state.load();
        if (state != 0 && sizeOf(state) == bytes) {
            return &asked;
        }
    }
    return nullptr;
}

void ask(Buffers& b) {
    b.asks.fetch_add(1);
    b.asks.notify_one();
}

// A buffer of the size added (+1) or gone (-1); one taken of a size the maker is done with
// asks for it again when too few are left.
void counted(Buffers& b, qsizetype bytes, int change, bool mayAsk = true) {
    AskedSize* asked = askedFor(b, bytes);
    if (!asked) {
        return;
    }
    std::uint64_t state = asked->state.load();
    for (;;) {
        const int count = std::max(0, countOf(state) + change);
        const bool again = mayAsk && (state & kDone) && count < madeAhead();
        const std::uint64_t next = stateOf(bytes, count) | (again ? 0 : state & kDone);
        if (asked->state.compare_exchange_weak(state, next)) {
            if (again) {
                ask(b);
            }
            return;
        }
    }
}

// Those given back longest ago go beyond the budget.
void keepWithinBudget(Buffers& b) {
    while (b.waitingBytes > kPictureBufferBudget) {
        const Buffer last = b.waiting.back();
        b.waiting.pop_back();
        b.waitingBytes -= last.bytes;
        counted(b, last.bytes, -1, false);
        release(last);
    }
    b.waitingBytesSeen.store(b.waitingBytes);
}

// The buffers made ahead join the waiting ones at the back: those given back lately go first.
void takeInMade(Buffers& b) {
    uchar* next = b.handed.exchange(nullptr);
    if (!next) {
        return;
    }
    while (next) {
        uchar* const data = next;
        MadeHead head;
        std::memcpy(&head, data, sizeof head);
        std::memset(data, 0, sizeof head);
        next = head.next;
        b.waiting.push_back({data, head.bytes, true});
        b.waitingBytes += head.bytes;
        // Counted waiting before it stops counting as made, so the maker never sees room that
        // is not there.
        b.waitingBytesSeen.store(b.waitingBytes);
        b.madeBytes.fetch_sub(head.bytes);
    }
    keepWithinBudget(b);
}

void giveBack(void* info) {
    const Buffer buffer = *static_cast<Buffer*>(info);
    delete static_cast<Buffer*>(info);
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    takeInMade(b);
    b.waiting.push_front(buffer);
    b.waitingBytes += buffer.bytes;
    counted(b, buffer.bytes, +1);
    keepWithinBudget(b);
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
//
// At idle priority a thread beside a busy one gets its processor for moments now and then,
// and may lose it anywhere: one that held the takers' lock kept them waiting 120 ms. So the
// maker holds no lock at all, nor takes a page fault. Its pages come from the system itself,
// not from the allocator, whose locks the takers share, mapped and written for it by a thread of
// the takers' priority (mapFresh); each buffer is handed over on a list the takers take in as
// they next come, and the counts it goes by are atomics the takers keep.
//
// A step's strips are those of a picture of kStripsFrom to kParallelPoints points, no more
// than kFewWaitedForThreads: a stock made up to the pool's size instead stays above what the
// steps give back, so that the buffers made for one step are let go beyond the budget as the
// next gives its own back, and made again after it, a millisecond of the maker's faults in
// every such step. The largest charts' further strips take fresh pages.
int madeAhead() {
    static const int most = std::min(parallelThreads(), kFewWaitedForThreads) + 4;
    return most;
}
// A step takes its buffers and gives most of them back within a frame: what is missing is
// counted once it has.
constexpr auto kSettle = std::chrono::milliseconds(16);

int waitingOf(const Buffers& b, qsizetype bytes) {
    return int(std::count_if(b.waiting.begin(), b.waiting.end(),
                             [bytes](const Buffer& w) { return w.bytes == bytes; }));
}

// A fresh mapping of the size for a buffer, every page of it in place; null when the system has
// none. All that a page fault takes is done here, on the mapper, at the priority of the threads
// that take and give back pictures: the mapping itself, and a write to each of its pages, each
// fault under the process's memory map's lock (only kernels with a lock of each mapping's own,
// Linux 6.4 and later, spare it), which those threads' allocations need. At idle priority, a
// thread holding that lock, or handed it as it woke behind a taker growing the heap, keeps it,
// runnable, until it gets a processor (80 to 330 ms with every processor busy). A read would
// only map the zero page. An unmapped page on either side keeps the mapping from being merged
// with a neighbour, whose change would then wait for the mapping's own lock.
uchar* mapFresh(qsizetype bytes) {
    const std::size_t guard = pageBytes();
    const std::size_t inner = static_cast<std::size_t>(bytes);
    void* const region =
        ::mmap(nullptr, inner + 2 * guard, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        return nullptr;
    }
    uchar* const data = static_cast<uchar*>(region) + guard;
    if (::mprotect(data, inner, PROT_READ | PROT_WRITE) != 0) {
        ::munmap(region, inner + 2 * guard);
        return nullptr;
    }
    volatile uchar* const pages = data;
    for (std::size_t at = 0; at < inner; at += guard) {
        pages[at] = 0;
    }
    return data;
}

void mapLoop() {
    Buffers& b = buffers();
    for (;;) {
        const qsizetype bytes = b.mapAsked.load();
        if (bytes == 0) {
            b.mapAsked.wait(0);
            continue;
        }
        uchar* const data = mapFresh(bytes);
        b.mapAsked.store(0);
        b.mapped.store(data ? data : kNoMapping);
        b.mapped.notify_one();
    }
}

// A buffer of the size with its pages in place, made by the mapper; null when the system has
// none. The maker only waits meanwhile.
uchar* mapBuffer(Buffers& b, qsizetype bytes) {
    b.mapped.store(nullptr);
    b.mapAsked.store(bytes);
    b.mapAsked.notify_one();
    uchar* data = nullptr;
    while ((data = b.mapped.load()) == nullptr) {
        b.mapped.wait(nullptr);
    }
    return data == kNoMapping ? nullptr : data;
}

void tell(MakerMoment moment) {
    if (const MakerSeam seam = makerSeam.load()) {
        seam(moment);
    }
}

void makeAheadLoop() {
    // Started here, before this thread goes to idle priority, so that it keeps the takers'.
    std::thread(mapLoop).detach();
    if (!makerKeepsPriority.load()) {
#ifdef SCHED_IDLE
        sched_param lowest{};
        lowest.sched_priority = 0;
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);
#endif
        tell(MakerMoment::Idle);
    }
    Buffers& b = buffers();
    const auto making = [](const AskedSize& asked) {
        const std::uint64_t state = asked.state.load();
        return state != 0 && !(state & kDone);
    };
    for (;;) {
        const unsigned seen = b.asks.load();
        if (std::none_of(b.asked.begin(), b.asked.end(), making)) {
            tell(MakerMoment::Made);
            b.asks.wait(seen);
            continue;
        }
        std::this_thread::sleep_for(kSettle);
        for (AskedSize& asked : b.asked) {
            // Those given back and taken meanwhile count, through the takers. The place keeps
            // its size until it is marked done: takers give only free or done ones anew.
            for (std::uint64_t state = asked.state.load(); state != 0 && !(state & kDone);) {
                const qsizetype bytes = sizeOf(state);
                uchar* data = nullptr;
                if (!b.makerToEnd.load() && countOf(state) < madeAhead() &&
                    b.waitingBytesSeen.load() + b.madeBytes.load() + bytes <=
                        kPictureBufferBudget) {
                    data = mapBuffer(b, bytes);
                }
                if (!data) {
                    if (!asked.state.compare_exchange_weak(state, state | kDone)) {
                        continue;  // a buffer taken or given back meanwhile
                    }
                    break;
                }
                b.madeBytes.fetch_add(bytes);
                asked.state.fetch_add(1);
                MadeHead head{b.handed.load(), bytes};
                do {
                    std::memcpy(data, &head, sizeof head);
                } while (!b.handed.compare_exchange_weak(head.next, data));
                state = asked.state.load();
            }
        }
    }
}

// A process ends once every one of its threads has, the maker too, which needs a processor for
// that like any other: at idle priority, beside a busy thread on each processor it may run on,
// it waits seconds for one, and the process, its windows, files and port with it. So as the
// process ends, once the window's thread has written and closed all it had, the maker is given
// back the priority of the others, where the system lets a process do so (a privileged one, or
// one whose nice limit allows it); otherwise it may run on any of the machine's processors, so
// that one standing idle ends it at once. It makes nothing more either way.
void letTheMakerEnd() {
    Buffers& b = buffers();
    b.makerToEnd.store(true);
    const pthread_t maker = b.maker.load();
    rlimit nice{};
    if (::getrlimit(RLIMIT_NICE, &nice) == 0 && nice.rlim_cur < nice.rlim_max) {
        nice.rlim_cur = nice.rlim_max;
        ::setrlimit(RLIMIT_NICE, &nice);
    }
    sched_param normal{};
    normal.sched_priority = 0;
    if (pthread_setschedparam(maker, SCHED_OTHER, &normal) == 0) {
        return;
    }
    cpu_set_t every;
    CPU_ZERO(&every);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        CPU_SET(cpu, &every);
    }
    pthread_setaffinity_np(maker, sizeof every, &every);
}

// A 32-bit picture's rows, unpadded.
qsizetype bytesPerLineOf(QSize size) {
    return qsizetype(size.width()) * 4;
}
qsizetype bytesOf(QSize size) {
    return bytesPerLineOf(size) * size.height();
}

void makeAhead(Buffers& b, qsizetype bytes) {
    if (bytes < kSmallestMadeAhead || !b.reusedSizes.contains(bytes) || askedFor(b, bytes)) {
        return;  // not made ahead, or on their way (asked for again as they are taken)
    }
    const auto free = [](const AskedSize& asked) {
        const std::uint64_t state = asked.state.load();
        return state == 0 || (state & kDone);
    };
    const auto place = std::find_if(b.asked.begin(), b.asked.end(), free);
    if (place == b.asked.end()) {
        return;
    }
    // What the maker handed over for this size before it was done with it counts too.
    takeInMade(b);
    place->state.store(stateOf(bytes, waitingOf(b, bytes)));
    if (!b.makerStarted) {
        b.makerStarted = true;
        std::thread maker(makeAheadLoop);
        b.maker.store(maker.native_handle());
        maker.detach();
        std::atexit(letTheMakerEnd);
    }
    ask(b);
}

Buffer takeWaiting(qsizetype bytes) {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    takeInMade(b);
    const auto ofSize = [bytes](const Buffer& w) { return w.bytes == bytes; };
    Buffer taken{nullptr, bytes, false};
    if (const auto it = std::find_if(b.waiting.begin(), b.waiting.end(), ofSize);
        it != b.waiting.end()) {
        taken = *it;
        b.waitingBytes -= bytes;
        b.waitingBytesSeen.store(b.waitingBytes);
        b.waiting.erase(it);
        counted(b, bytes, -1);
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
    return taken;
}

}  // namespace

QImage newPicture(QSize size, QImage::Format format) {
    Q_ASSERT(QImage::toPixelFormat(format).bitsPerPixel() == 32);
    if (size.isEmpty()) {
        return QImage(size, format);
    }
    const qsizetype bytesPerLine = bytesPerLineOf(size);
    const qsizetype bytes = bytesOf(size);
    auto* buffer = new Buffer{takeWaiting(bytes)};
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
    takeInMade(b);
    return {b.waitingBytes, b.reused, b.made};
}

void releaseWaitingPictures() {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    takeInMade(b);
    for (const Buffer& w : b.waiting) {
        counted(b, w.bytes, -1, false);
        release(w);
    }
    b.waiting.clear();
    b.waitingBytes = 0;
    b.waitingBytesSeen.store(0);
}

int picturesMadeAhead() {
    return madeAhead();
}

void setPictureMakerSeam(MakerSeam seam) {
    makerSeam.store(seam);
}

void keepPictureMakerPriority(bool keep) {
    makerKeepsPriority.store(keep);
}

int waitingPictures(QSize size) {
    Buffers& b = buffers();
    const std::lock_guard lock(b.mutex);
    takeInMade(b);
    return waitingOf(b, bytesOf(size));
}

}  // namespace lanewise::chartkit
