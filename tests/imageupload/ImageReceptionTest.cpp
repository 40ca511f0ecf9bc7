// The reception's ticks over a port whose waiting bytes the test sets between ticks.
#include "imageupload/ImageReception.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lanewise;
using namespace lanewise::imageupload;

namespace {

// The receive buffer is the public byte array itself, so a test sets the count a tick sees without
// timing or hardware. Line settings and control signals are accepted and ignored.
class WaitingPort : public Transport {
public:
    QByteArray waiting;
    int flushes = 0;
    qint64 readCap = -1;  // a read returns at most this many bytes

    void setPortName(const QString&) override {}
    QString portName() const override { return {}; }
    TransportStatus configure(const LineSettings&) override { return TransportStatus::Ok; }
    LineSettings settings() const override { return kImageLine; }
    TransportStatus open() override { return TransportStatus::Ok; }
    void close() override {}
    bool isOpen() const override { return true; }
    TransportStatus setDtr(bool) override { return TransportStatus::Ok; }
    TransportStatus setRts(bool) override { return TransportStatus::Ok; }
    bool dtr() const override { return false; }
    qint64 write(const QByteArray& b) override { return b.size(); }
    bool drain(qint64) override { return true; }
    qint64 bytesAvailable() override { return waiting.size(); }
    // Takes bytes from the front and removes them, so what a capped read leaves stays waiting:
    // with a cap of 4000 and 4104 bytes waiting, 4000 are returned and 104 remain.
    qint64 read(char* data, qint64 maxSize) override {
        qint64 n = std::min<qint64>(maxSize, waiting.size());
        // A negative cap means no limit; 0 would be a cap that returns nothing.
        if (readCap >= 0) {
            n = std::min(n, readCap);
        }
        std::memcpy(data, waiting.constData(), static_cast<size_t>(n));
        waiting.remove(0, n);
        return n;
    }
    void flush() override {
        ++flushes;
        waiting.clear();
    }
    void sleep(qint64) override {}
};

// Keeps the last values the reception showed. The -1 start values tell "not set yet" from a real
// 0.
struct Shown : ReceptionView {
    ReceptionText label = ReceptionText::Other;
    int percent = -1;
    qint64 bar = -1;
    int shows = 0;
    void setLabel(ReceptionText text, int p) override {
        label = text;
        percent = p;
    }
    void setBar(qint64 value) override { bar = value; }
    void showReceiving() override { ++shows; }
};

class Reception : public ::testing::Test {
protected:
    // Replaces the waiting bytes rather than adding to them, so the argument is the total the tick
    // finds: tick(1000) followed by tick(4104) is a stream that grew by 3104 bytes.
    bool tick(int waiting) {
        port.waiting = QByteArray(waiting, 'x');
        return receptionTick(state, port, view);
    }
    // Leaves the port as the last tick left it; bytes still waiting at an unchanged count are what
    // the reception takes for a stall.
    bool tickSame() { return receptionTick(state, port, view); }

    WaitingPort port;
    Shown view;
    ReceptionState state;
};

// Integer division of count * 100 by 4104: 41 gives 4100 / 4104 = 0, 42 gives 4200 / 4104 = 1.
// Nothing caps the result, so 4200 bytes give 102.
TEST(ReceptionPercent, TruncatesTheFraction) {
    const std::pair<int, int> cases[] = {{0, 0},     {41, 0},     {42, 1},
                                         {4103, 99}, {4104, 100}, {4200, 102}};
    for (auto [count, percent] : cases) {
        EXPECT_EQ(percentOf(count), percent) << count;
    }
}

TEST_F(Reception, FortyOneBytesShowNoProgressAndAreDroppedOnTheNextTick) {
    EXPECT_FALSE(tick(41));
    EXPECT_EQ(view.shows, 0);
    EXPECT_FALSE(state.UploadingBool);
    EXPECT_FALSE(tickSame());
    EXPECT_EQ(port.flushes, 1);
    EXPECT_EQ(view.label, ReceptionText::Waiting);
    EXPECT_EQ(view.bar, 0);
}

TEST_F(Reception, FortyTwoBytesShowOnePercent) {
    EXPECT_FALSE(tick(42));
    EXPECT_EQ(view.label, ReceptionText::Percent);
    EXPECT_EQ(view.percent, 1);
    EXPECT_EQ(view.bar, 42);
    EXPECT_EQ(view.shows, 1);
    EXPECT_TRUE(state.UploadingBool);
}

TEST_F(Reception, TheWholeImageCompletesInTheTickThatFindsIt) {
    // 4104 is the exact image size, 4200 a stream with 96 bytes too many; the extra bytes do not
    // spoil the reception and are handed over with the image.
    for (int waiting : {4104, 4200}) {
        state = {};
        EXPECT_FALSE(tick(1000));
        EXPECT_TRUE(tick(waiting)) << waiting;
        EXPECT_EQ(view.percent, waiting * 100 / 4104);
        const Received r = completeReception(state, port, view);
        EXPECT_TRUE(r.whole);
        EXPECT_EQ(r.image.size(), waiting);
        EXPECT_EQ(port.waiting.size(), 0);
    }
}

TEST_F(Reception, TheImageArrivingBetweenTwoTicks) {
    EXPECT_FALSE(tick(0));
    EXPECT_EQ(view.label, ReceptionText::Waiting);
    EXPECT_TRUE(tick(4104));
    EXPECT_EQ(view.percent, 100);
}

TEST_F(Reception, AStallAfterProgressDropsWhatCameAndSaysSo) {
    tick(2000);
    EXPECT_FALSE(tickSame());
    EXPECT_EQ(view.label, ReceptionText::StoppedShort);
    EXPECT_EQ(view.bar, 0);
    EXPECT_EQ(port.flushes, 1);
    EXPECT_FALSE(state.UploadingBool);
    // The next quiet tick keeps the stopped text; new bytes resume the progress.
    tick(0);
    tickSame();
    EXPECT_EQ(view.label, ReceptionText::StoppedShort);
    EXPECT_FALSE(tick(500));
    EXPECT_EQ(view.label, ReceptionText::Percent);
    // 500 * 100 / 4104 is 12.18, cut to 12. The count starts again from the new bytes; the 2000
    // dropped ones are not added.
    EXPECT_EQ(view.percent, 12);
}

TEST_F(Reception, TheStallCounterStopsAtTwentyFive) {
    for (int i = 0; i < 30; ++i) {
        tick(0);
    }
    EXPECT_EQ(state.UploadingTally, 25);
    // A value the reception does not write, so the 0 checked below proves that a tick still resets
    // the bar once the counter has reached its limit.
    view.bar = -1;
    tick(0);
    EXPECT_EQ(view.bar, 0);
    tick(100);
    EXPECT_EQ(state.UploadingTally, 0);
}

TEST_F(Reception, AShortReadIsAStreamThatStoppedShort) {
    ASSERT_TRUE(tick(4104));
    // The tick saw 4104 bytes but the read hands over 4000, so the shortfall shows up in
    // completeReception and not in the tick.
    port.readCap = 4000;
    const Received r = completeReception(state, port, view);
    EXPECT_FALSE(r.whole);
    EXPECT_TRUE(r.image.isEmpty());
    EXPECT_EQ(view.label, ReceptionText::StoppedShort);
    EXPECT_EQ(view.bar, 0);
    EXPECT_FALSE(state.UploadingBool);
    // The reception goes on: the next image is taken.
    port.readCap = -1;
    EXPECT_TRUE(tick(4104));
    EXPECT_TRUE(completeReception(state, port, view).whole);
}

}  // namespace
