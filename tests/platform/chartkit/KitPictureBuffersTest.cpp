// Pictures on kept pixel buffers: a buffer goes to the next picture of its size only when no
// picture holds it, the waiting buffers stay within their budget, the buffers made ahead come
// with no page fault taken at idle priority, and a copy is the picture QImage::copy() makes.
#include "platform/chartkit/PictureBuffers.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QPainter>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace lanewise::chartkit {
namespace {

// The longest a test waits for the maker: only so that a maker that never comes to it ends the
// test, with a message, within the test's own time.
constexpr auto kMakerHangGuard = std::chrono::seconds(90);

TEST(KitPictureBuffers, ABufferGoesToTheNextPictureOfItsSizeOnceNoPictureHoldsIt) {
    const QSize size(333, 77);
    const uchar* first = nullptr;
    {
        QImage picture = newPicture(size);
        picture.fill(Qt::red);
        first = picture.constBits();
        // A copy shares the buffer: the buffer is still held when the picture goes.
        const QImage shared = picture;
        picture = QImage();
        const QImage meanwhile = newPicture(size);
        EXPECT_NE(meanwhile.constBits(), first);
        EXPECT_EQ(shared.pixel(5, 5), QColor(Qt::red).rgba());
    }
    const QImage otherSize = newPicture(QSize(334, 77));
    EXPECT_NE(otherSize.constBits(), first);
    // A new buffer holds no pixel left undefined: it is transparent.
    int transparent = 0;
    for (int y = 0; y < otherSize.height(); ++y) {
        for (int x = 0; x < otherSize.width(); ++x) {
            transparent += otherSize.pixel(x, y) == 0;
        }
    }
    EXPECT_EQ(transparent, 334 * 77);
    const qint64 reusedBefore = pictureBufferUse().reused;
    QImage again = newPicture(size);
    EXPECT_EQ(pictureBufferUse().reused, reusedBefore + 1);
    EXPECT_EQ(again.size(), size);
    EXPECT_EQ(again.format(), QImage::Format_ARGB32_Premultiplied);
    // Painted into as any picture is, without a copy of its own.
    const uchar* bits = again.constBits();
    {
        QPainter p(&again);
        p.fillRect(again.rect(), Qt::blue);
    }
    EXPECT_EQ(again.constBits(), bits);
    EXPECT_EQ(again.pixel(332, 76), QColor(Qt::blue).rgba());
}

TEST(KitPictureBuffers, ACopyIsThePictureQImageCopyMakes) {
    QImage picture(41, 23, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qPremultiply(qRgba(x * 6, y * 11, x ^ y, (x * y) % 256)));
        }
    }
    picture.setDotsPerMeterX(5000);
    picture.setDotsPerMeterY(4000);
    picture.setDevicePixelRatio(2);
    picture.setOffset(QPoint(3, 4));
    picture.setText(QStringLiteral("Title"), QStringLiteral("Laps"));
    for (const QImage& from : {picture, picture.convertedTo(QImage::Format_RGB32)}) {
        const QImage plain = from.copy();
        const QImage copy = copyPicture(from);
        EXPECT_EQ(copy, plain);
        EXPECT_EQ(copy.format(), plain.format());
        EXPECT_EQ(copy.dotsPerMeterX(), plain.dotsPerMeterX());
        EXPECT_EQ(copy.dotsPerMeterY(), plain.dotsPerMeterY());
        EXPECT_EQ(copy.devicePixelRatio(), plain.devicePixelRatio());
        EXPECT_EQ(copy.offset(), plain.offset());
        EXPECT_EQ(copy.text(QStringLiteral("Title")), QStringLiteral("Laps"));
        EXPECT_NE(copy.constBits(), from.constBits());
    }
}

// Painted all over, alone or shared: the pixels and the resolution painting the whole picture
// makes, the picture it shared its pixels with as it was, and a shared one's pixels not copied
// first but taken from a waiting buffer.
TEST(KitPictureBuffers, AFilledPictureIsThePicturePaintedAllOver) {
    struct Case {
        QImage::Format format;
        QColor colour;
        bool shared;
    };
    const Case cases[] = {
        {QImage::Format_ARGB32_Premultiplied, Qt::transparent, true},
        {QImage::Format_ARGB32_Premultiplied, QColor(10, 200, 30, 128), true},
        {QImage::Format_RGB32, Qt::white, true},
        {QImage::Format_ARGB32_Premultiplied, Qt::transparent, false},
        {QImage::Format_RGB32, Qt::white, false},
    };
    for (const Case& c : cases) {
        const QSize size(57, 31);
        QImage picture = newPicture(size, c.format);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                picture.setPixel(x, y, qPremultiply(qRgba(x * 4, y * 8, x ^ y, 255 - x)));
            }
        }
        picture.setDotsPerMeterX(5000);
        picture.setDotsPerMeterY(4000);
        picture.setDevicePixelRatio(2);
        QImage painted = picture.copy();
        {
            QPainter p(&painted);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(painted.rect(), c.colour);
        }
        const QImage before = picture.copy();
        const QImage backdrop = c.shared ? picture : QImage();
        const uchar* bits = picture.constBits();
        // One buffer of the size waiting, for a shared picture to take.
        (void)newPicture(size, c.format);
        const qint64 reusedBefore = pictureBufferUse().reused;
        const QImage filled = filledPicture(std::move(picture), c.colour);
        EXPECT_EQ(filled, painted) << c.colour.name(QColor::HexArgb).toStdString();
        EXPECT_EQ(filled.format(), c.format);
        EXPECT_EQ(filled.dotsPerMeterX(), 5000);
        EXPECT_EQ(filled.dotsPerMeterY(), 4000);
        EXPECT_EQ(filled.devicePixelRatio(), 2);
        if (c.shared) {
            EXPECT_EQ(backdrop, before);
            EXPECT_NE(filled.constBits(), bits);
            EXPECT_EQ(pictureBufferUse().reused, reusedBefore + 1);
        } else {
            EXPECT_EQ(filled.constBits(), bits);
        }
    }
}

TEST(KitPictureBuffers, WaitingBuffersStayWithinTheirBudget) {
    std::vector<QImage> pictures;
    for (int n = 0; n < 40; ++n) {
        pictures.push_back(newPicture(QSize(900 + n, 700)));
    }
    pictures.clear();
    EXPECT_LE(pictureBufferUse().waitingBytes, kPictureBufferBudget);
    EXPECT_GT(pictureBufferUse().waitingBytes, kPictureBufferBudget / 2);
}

// The times the maker has told it has made all it was asked for.
struct MadeTold {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};
// Never destroyed, as the maker may tell it still as the process ends.
MadeTold& madeTold() {
    static auto* m = new MadeTold;
    return *m;
}
void countMade(MakerMoment moment) {
    if (moment == MakerMoment::Made) {
        MadeTold& m = madeTold();
        const std::lock_guard locked(m.lock);
        ++m.count;
        m.changed.notify_all();
    }
}
int timesMade() {
    MadeTold& m = madeTold();
    const std::lock_guard locked(m.lock);
    return m.count;
}

// Once fewer buffers of a size that came again are left waiting than one step takes of it, they
// are made up to that ahead of need, with their pages in place: the next pictures of the size
// take those, transparent, and nothing afresh.
void madeAheadForAWholeStep() {
    const QSize size(401, 203);
    const int step = picturesMadeAhead();
    // A picture, its strips and its static layers.
    ASSERT_GE(step, 5);
    keepPictureMakerPriority(true);
    setPictureMakerSeam(countMade);
    // The buffers waiting once a whole step's are and the maker, asked after it had told `told`
    // times, has told it has made all it was asked for since: that many, and no more. (The
    // first time told after asking may be the end of the round before.)
    const auto madeUp = [&](int told) {
        MadeTold& m = madeTold();
        const auto deadline = std::chrono::steady_clock::now() + kMakerHangGuard;
        std::unique_lock locked(m.lock);
        for (;;) {
            if (!m.changed.wait_until(locked, deadline, [&] { return m.count > told; })) {
                return -1;
            }
            told = m.count;
            if (const int waiting = waitingPictures(size); waiting >= step) {
                return waiting;
            }
        }
    };
    int told = timesMade();
    (void)newPicture(size);
    const QImage again = newPicture(size);
    ASSERT_EQ(madeUp(told), step);
    const qint64 madeBefore = pictureBufferUse().made;
    // Most of them left: the one taken is made again before the next step takes them all.
    told = timesMade();
    const QImage first = newPicture(size);
    ASSERT_EQ(madeUp(told), step);
    std::vector<QImage> next;
    for (int n = 0; n < step; ++n) {
        next.push_back(newPicture(size));
    }
    EXPECT_EQ(pictureBufferUse().made, madeBefore);
    next.push_back(first);
    for (const QImage& picture : next) {
        int transparent = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                transparent += picture.pixel(x, y) == 0;
            }
        }
        EXPECT_EQ(transparent, size.width() * size.height());
    }
}

// Ends a test's process of its own as the test went there: its failures written where the test
// shows what the process wrote, and the exit code 1 for any.
[[noreturn]] void exitAsTested() {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int k = 0; k < result->total_part_count(); ++k) {
        const ::testing::TestPartResult& part = result->GetTestPartResult(k);
        if (part.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                         part.line_number(), part.message());
        }
    }
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

// In a process of its own, so that the maker starts there and keeps its priority: at idle
// priority it makes them only when no other thread on the machine wants a processor.
TEST(KitPictureBuffers, BuffersOfASizeThatCameAgainAreMadeAheadForAWholeStep) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            madeAheadForAWholeStep();
            exitAsTested();
        },
        ::testing::ExitedWithCode(0), "");
}

// What the maker of buffers ahead does at idle priority takes no page fault, on any kernel: a
// fault takes the process's memory map's lock, which every other thread's allocations need,
// and at idle priority it may hold it for as long as it waits for a processor. Its faults are
// read, from this thread, while it stops at each moment it tells: as it has gone to idle
// priority, as it starts, and each time it has made what it was asked for. Two sizes
// are asked for in turn, so that at least one whole round lies between two moments told.
struct MakerMoments {
    std::mutex lock;
    std::condition_variable changed;
    pid_t thread = 0;
    bool stopped = false;  // the maker at a moment, until read
    bool over = false;     // the test no longer reads
};
MakerMoments& makerMoments() {
    static auto* m = new MakerMoments;  // as madeTold()'s
    return *m;
}
void stopAtMoment(MakerMoment) {
    MakerMoments& m = makerMoments();
    std::unique_lock locked(m.lock);
    if (m.over) {
        return;
    }
    m.thread = static_cast<pid_t>(::syscall(SYS_gettid));
    m.stopped = true;
    m.changed.notify_all();
    m.changed.wait_for(locked, kMakerHangGuard, [&] { return !m.stopped || m.over; });
}

// The thread's minor page faults (the tenth field of its stat), -1 when unread.
long minorFaults(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t name = text.rfind(')');
    if (name == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(name + 2));
    std::string field;
    for (int k = 3; k < 10 && fields >> field; ++k) {
    }
    long faults = -1;
    fields >> faults;
    return faults;
}

void noPageFaultAtIdlePriority() {
    MakerMoments& m = makerMoments();
    setPictureMakerSeam(stopAtMoment);
    std::vector<long> faults;
    const auto readAt = [&](const std::function<bool()>& last) {
        const auto deadline = std::chrono::steady_clock::now() + kMakerHangGuard;
        std::unique_lock locked(m.lock);
        while (!last()) {
            if (!m.changed.wait_until(locked, deadline, [&] { return m.stopped; })) {
                return false;
            }
            faults.push_back(minorFaults(m.thread));
            m.stopped = false;
            m.changed.notify_all();
        }
        return true;
    };
    const QSize sizes[] = {QSize(411, 207), QSize(419, 211)};
    bool made = true;
    for (const QSize size : sizes) {
        const std::size_t before = faults.size();
        (void)newPicture(size);
        const QImage again = newPicture(size);
        // Until the buffers are made and the maker has told so.
        made = made && readAt([&] {
                   return faults.size() > before && waitingPictures(size) >= picturesMadeAhead();
               });
    }
    setPictureMakerSeam(nullptr);
    {
        const std::lock_guard locked(m.lock);
        m.over = true;
        m.changed.notify_all();
    }
    ASSERT_TRUE(made) << "the buffers were not made";
    ASSERT_GE(faults.size(), 2U);
    for (const long count : faults) {
        EXPECT_NE(count, -1);
        EXPECT_EQ(count, faults.front())
            << "faults at each moment told, in turn: " << ::testing::PrintToString(faults);
    }
}

// In a process of its own, so that the maker starts there, at idle priority, with nothing of the
// other tests' to make before these: at idle priority on a busy machine, each of its rounds may
// take seconds.
TEST(KitPictureBuffers, TheMakerTakesNoPageFaultAtIdlePriority) {
    // Both sanitizers' own memory takes faults of its own: the shadow of what a thread touches,
    // and with AddressSanitizer the stack frames it keeps apart to catch a use after return.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory takes faults of its own";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            noPageFaultAtIdlePriority();
            exitAsTested();
        },
        ::testing::ExitedWithCode(0), "");
}

// Threads making, painting, copying and letting go of pictures of a few sizes at once: each
// picture keeps the pixels its own thread painted.
TEST(KitPictureBuffers, PicturesOfManyThreadsAtOnceKeepTheirOwnPixels) {
    constexpr int kThreads = 8;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            const QRgb colour = qRgba(t * 30, 255 - t * 30, t, 255);
            for (int n = 0; n < 300; ++n) {
                QImage picture = newPicture(QSize(64 + n % 3, 48));
                picture.fill(colour);
                const QImage copy = copyPicture(picture);
                picture = QImage();
                if (copy.pixel(n % 64, n % 48) != colour || copy.pixel(63, 47) != colour) {
                    ++wrong[std::size_t(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(wrong[std::size_t(t)], 0) << "thread " << t;
    }
}

}  // namespace
}  // namespace lanewise::chartkit
