// Reading the log flash through the simulated pod: which pages are asked for, in which order,
// and where the reading stops.
#include "WatchImage.h"

#include "device/PodCommands.h"
#include "hrdownload/FlashReading.h"

#include <gtest/gtest.h>

namespace lanewise::testing {
namespace {

using hrdownload::FlashImage;
using hrdownload::readFlash;
using hrdownload::ReadOutcome;

// Runs readFlash over the simulated link and judges it from two sides: the frames the pod recorded
// and the image that was filled. place puts logs on the simulated watch, and pageReads turns the
// recorded frames into an ordered list of addresses to compare. Watch, frames, faults and image
// live as long as one test, so a test that loops over cases puts the pod back itself before each
// one.
class FlashReadingTest : public SimLinkTest {
protected:
    // The flash addresses of the page reads the pod heard, in order.
    std::vector<quint32> pageReads() const {
        // Neighbouring reads of one address collapse into one entry: 0x100 asked for six times and
        // then 0x200 gives {0x100, 0x200}. Retries therefore show only in framesWithCode, while a
        // later return to an earlier page would show here as a new entry.
        std::vector<quint32> out;
        for (const auto& f : pod.frames()) {
            // The tries of one page follow one another.
            if (f.code == podcmd::ReadFlashPage && (out.empty() || out.back() != f.words[0])) {
                out.push_back(f.words[0]);
            }
        }
        return out;
    }
    // pages and sets are what the header claims; the log itself holds one set of one length
    // whatever they say. The day stays within 1 to 28, valid in every month: slot 1023 gives 1 +
    // 15 = 16.
    void place(int slot, int pages, int sets = 1) {
        podsim::hr::Header h;
        h.pages = pages;
        h.sets = sets;
        h.day = 1 + slot % 28;
        podsim::hr::LogBuilder log(h);
        podsim::hr::SetRecord set;
        set.lengths = 1;
        log.set(set);
        podsim::hr::placeLog(pod.watch(), slot, log.build());
    }
    FlashImage image;
};

TEST_F(FlashReadingTest, WhichPagesAreRead) {
    struct Case {
        const char* what;
        QByteArray head;  // the first bytes of slot 40, which the bitmap marks
        quint32 first;
        std::size_t reads;
    };
    // Slot 40 starts at 40 * 256 = 0x2800. The count is taken low byte first from bytes 2 and 3,
    // so D1 07 is 2001, more than the 1024 pages of the ring, and 02 81 without its top bit is
    // 0x0102 = 258.
    const Case cases[] = {
        {"no header: its first page only", QByteArray::fromHex("01000500"), 0x2800, 1},
        {"a page count past the ring: its first page only", QByteArray::fromHex("0000D107"), 0x2800,
         1},
        {"page count 0: its first page only", QByteArray::fromHex("00000000"), 0x2800, 1},
        {"bit 7 of byte 3 is no part of the count", QByteArray::fromHex("00000281"), 0x2800, 258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pod.watch() = podsim::Watch();
        pod.clearFrames();
        pod.watch().setFlash(40 * 256, c.head);
        pod.watch().setLogStart(40, true);
        const auto r = readFlash(link, image);
        EXPECT_EQ(r.outcome, ReadOutcome::Read);
        const auto reads = pageReads();
        // An assertion, since front() on an empty list would be undefined.
        ASSERT_EQ(reads.size(), c.reads);
        EXPECT_EQ(reads.front(), c.first);
    }
}

// Page addresses wrap with the slots: slot 1023 begins at 0x3FF00, and its second and third pages
// are slots 0 and 1. logPagesRead has to follow the same wrap to find all three.
TEST_F(FlashReadingTest, ALogFromSlot1023Wraps) {
    place(1023, 3);
    readFlash(link, image);
    EXPECT_EQ(pageReads(), (std::vector<quint32>{0x3FF00, 0x00000, 0x00100}));
    EXPECT_TRUE(image.logPagesRead(1023, 3));
}

// The logs are placed out of order on purpose: the reads must follow the slot numbers, not the
// order of placing. Each of the four logs is worth 25 percent, and slot 900 is read at 900 * 256 =
// 0x38400.
TEST_F(FlashReadingTest, BitmapOrderAndProgress) {
    place(2, 1);
    place(0, 1);
    place(15, 1);
    place(900, 1);
    std::vector<int> progress;
    quint32 count = 0;
    hrdownload::ReadHooks hooks;
    hooks.logCount = [&](quint32 n) { count = n; };
    hooks.progress = [&](int p) { progress.push_back(p); };
    const auto r = readFlash(link, image, hooks);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(r.logs, 4u);
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(pageReads(), (std::vector<quint32>{0x000, 0x200, 0xF00, 0x38400}));
    EXPECT_TRUE(image.pageRead[0] && image.pageRead[2] && image.pageRead[15]);
    EXPECT_FALSE(image.pageRead[1]);
    EXPECT_EQ(image.at(0x200 + 16), 1);  // the set count byte of the log at slot 2
}

TEST_F(FlashReadingTest, FailedPages) {
    struct Case {
        const char* what;
        quint32 failing;
        ReadOutcome outcome;
        std::vector<quint32> reads;
    };
    // Logs of two pages at slots 0, 2 and 4 (bitmap byte 0), one at slot 40 (byte 5).
    const Case cases[] = {
        {"a failed first page: no further page of its log",
         0x200,
         ReadOutcome::Read,
         {0x000, 0x100, 0x200, 0x400, 0x500, 0x2800, 0x2900}},
        {"a failed middle page, the byte's last read fine",
         0x100,
         ReadOutcome::Read,
         {0x000, 0x100, 0x200, 0x300, 0x400, 0x500, 0x2800, 0x2900}},
        {"the byte's last read failed: the reading stops",
         0x500,
         ReadOutcome::PagesFailed,
         {0x000, 0x100, 0x200, 0x300, 0x400, 0x500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pod.watch() = podsim::Watch();
        pod.clearFrames();
        // A fault left from the case before would make a second page fail.
        pod.clearFaults();
        for (const int slot : {0, 2, 4, 40}) {
            place(slot, 2);
        }
        podsim::Fault f = fault(podsim::FaultKind::BadCrc, 1, -1, podcmd::ReadFlashPage);
        // Ties the fault to one page; the other page reads go through.
        f.address = c.failing;
        pod.addFault(f);
        const auto r = readFlash(link, image);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_TRUE(r.pageFailed);
        EXPECT_EQ(pageReads(), c.reads);
        // The image is shared by the cases: page 1 is read well in the first and fails in the
        // second, so this also needs a new reading to drop the old page marks.
        EXPECT_FALSE(image.pageRead[c.failing / 256]);
        // pageReads counts the failing page once, so its five repeats are added: 7 pages make 12
        // frames in the first case.
        EXPECT_EQ(pod.framesWithCode(podcmd::ReadFlashPage),
                  static_cast<int>(c.reads.size()) + 5);  // six tries of the failing page
    }
}

TEST_F(FlashReadingTest, ASilentWatchReadsNoPage) {
    pod.addFault(fault(podsim::FaultKind::NoEcho, 1, -1, podcmd::GetLogHeader));
    // With a log on the watch, the unmarked slot 0 below shows that nothing of the bitmap was
    // taken over.
    place(0, 1);
    const auto silent = readFlash(link, image);
    EXPECT_EQ(silent.outcome, ReadOutcome::HeaderFailed);
    EXPECT_EQ(pod.framesWithCode(podcmd::GetLogHeader), 8);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadFlashPage), 0);
    EXPECT_FALSE(image.marked(0));
}

}  // namespace
}  // namespace lanewise::testing
