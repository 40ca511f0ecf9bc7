// Watch words, log flash pages, the log bitmap and write protection against the simulated watch.
#include "support/SimLink.h"

#include "device/PodCommands.h"

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::fault;
using lanewise::testing::LogCapture;
using lanewise::testing::SimLinkTest;

namespace {

// An alias of the shared fixture that gives these tests their own suite name; link, pod and state
// come from the base class.
class WatchCommands : public SimLinkTest {};

TEST_F(WatchCommands, WordsOfTheMemoryMap) {
    struct Word {
        quint32 address;
        quint32 factory;
    };
    // Each address with the value a factory watch holds there. The two literal addresses check the
    // record layout of user 3 independently of the userRecord arithmetic.
    const Word words[] = {
        {watchmap::BootLoaderVersion, 30},
        {watchmap::LCD, 1024},
        {watchmap::UserNo, 1},
        {watchmap::SelfTest, watchmap::SelfTestPassed},
        {watchmap::userRecord(1) + watchmap::user::Weightkg, 65},
        {0x080800B4, 1},   // user 3 begins with Gender
        {0x080800E4, 30},  // and ends with Age
    };
    for (const Word& w : words) {
        ASSERT_TRUE(link.ReadWord(w.address, 4).ok()) << std::hex << w.address;
        EXPECT_EQ(state.word_read, w.factory) << std::hex << w.address;
        // The written value differs from the factory one, 30 becoming 37 for example. It is
        // checked in the simulator's memory first and then read back over the link, so a wrong
        // address in both directions would still show.
        ASSERT_TRUE(link.WriteWord(w.address, w.factory + 7, 4).ok());
        EXPECT_EQ(pod.watch().word(w.address), w.factory + 7);
        ASSERT_TRUE(link.ReadWord(w.address, 4).ok());
        EXPECT_EQ(state.word_read, w.factory + 7);
    }
    // The diagnostics read the application version with bit 31 of its address set.
    ASSERT_TRUE(link.ReadWord(watchmap::ApplicationVersionHigh, 4).ok());
    EXPECT_EQ(state.word_read, pod.watch().word(watchmap::ApplicationVersion));
}

constexpr LinkStatus Ok = LinkStatus::Success;

// One row of a retry table: the faults to queue, the tries allowed, the final status expected and
// the number of request frames the pod should have seen.
struct RetryCase {
    const char* name;
    std::vector<Fault> faults;
    quint32 tries;
    LinkStatus status;
    int requests;
};

TEST_F(WatchCommands, ReadWordRetriesOnlyFailedReplies) {
    // In a fault, the third argument is how often it strikes, and -1 means that it does not run
    // out. A stray byte after the word is tolerated at the first reply, while one before it costs
    // a second request. With no tries allowed nothing is sent and the result is Timeout.
    const RetryCase cases[] = {
        {"clean", {}, 4, Ok, 1},
        {"bad CRC once", {fault(FaultKind::BadCrc)}, 4, Ok, 2},
        {"a byte before the word", {fault(FaultKind::ExtraLead)}, 4, Ok, 2},
        {"a byte short", {fault(FaultKind::MissingBytes)}, 4, Ok, 2},
        {"no answer once", {fault(FaultKind::NoEcho)}, 4, Ok, 2},
        {"a stray byte after the word", {fault(FaultKind::ExtraTrail)}, 4, Ok, 1},
        {"bad CRC every time", {fault(FaultKind::BadCrc, 1, -1)}, 4, LinkStatus::DataFormat, 4},
        {"no tries", {}, 0, LinkStatus::Timeout, 0},
    };
    for (const RetryCase& c : cases) {
        pod.clearFaults();
        pod.clearFrames();
        for (const Fault& f : c.faults) {
            pod.addFault(f);
        }
        // A marker value: a read that fails must leave word_read as it was, so 0xDEAD has to
        // survive the failing rows.
        state.word_read = 0xDEAD;
        EXPECT_EQ(link.ReadWord(watchmap::BootLoaderVersion, c.tries).status, c.status) << c.name;
        EXPECT_EQ(pod.framesWithCode(podcmd::ReadWord), c.requests) << c.name;
        EXPECT_EQ(state.word_read, c.status == Ok ? 30u : 0xDEADu) << c.name;
    }
}

TEST_F(WatchCommands, WriteWordRetriesARefusedWriteAfterAPause) {
    // Two refusals and then success make three requests with two pauses between them, hence at
    // least 2 * 20000 microseconds.
    pod.addFault(fault(FaultKind::Status, 4, 2));
    EXPECT_TRUE(link.WriteWord(watchmap::Alarm, 1, 4).ok());
    EXPECT_EQ(pod.framesWithCode(podcmd::WriteWord), 3);
    EXPECT_GE(elapsed(), 2 * 20000);

    pod.clearFrames();
    pod.addFault(fault(FaultKind::Status, 4, -1));
    EXPECT_FALSE(link.WriteWord(watchmap::Alarm, 0, 4).ok());
    EXPECT_EQ(pod.framesWithCode(podcmd::WriteWord), 4);
    // The refused write of 0 left the 1 from the first half of the test in place.
    EXPECT_EQ(pod.watch().word(watchmap::Alarm), 1u);
}

TEST_F(WatchCommands, ReadFlashPage) {
    pod.watch().fillPattern();
    // First page, one in the middle and the last: 1023 * 256 is 0x3FF00, and the flash ends at
    // 0x40000.
    for (const int slot : {0, 5, 1023}) {
        ASSERT_TRUE(link.read_flash_page(static_cast<quint32>(slot) * 256, 6).ok()) << slot;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state.page.data()), 256),
                  pod.watch().page(slot))
            << slot;
    }
    // An address inside the last page runs on over the end of the flash to its start.
    ASSERT_TRUE(link.read_flash_page(0x3FF80, 6).ok());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state.page.data()), 256),
              pod.watch().flash(0x3FF80, 128) + pod.watch().flash(0, 128));
}

TEST_F(WatchCommands, ReadFlashPageReplyForms) {
    pod.watch().fillPattern();
    // Unlike ReadWord, a page read accepts a reply with a leading byte without asking again; the
    // page must then be taken from behind that byte.
    const RetryCase cases[] = {
        {"a leading byte (261)", {fault(FaultKind::ExtraLead)}, 6, Ok, 1},
        {"a leading and a trailing byte (262)",
         {fault(FaultKind::ExtraLead), fault(FaultKind::ExtraTrail)},
         6,
         Ok,
         1},
        {"bad CRC once", {fault(FaultKind::BadCrc)}, 6, Ok, 2},
        {"a byte short", {fault(FaultKind::MissingBytes)}, 6, Ok, 2},
        {"bad CRC every time", {fault(FaultKind::BadCrc, 1, -1)}, 6, LinkStatus::DataFormat, 6},
    };
    for (const RetryCase& c : cases) {
        pod.clearFaults();
        pod.clearFrames();
        for (const Fault& f : c.faults) {
            pod.addFault(f);
        }
        // Filled with a marker so that a failed read can be seen to leave the whole page alone.
        state.page.fill(0xEE);
        EXPECT_EQ(link.read_flash_page(7 * 256, c.tries).status, c.status) << c.name;
        EXPECT_EQ(pod.framesWithCode(podcmd::ReadFlashPage), c.requests) << c.name;
        const QByteArray got(reinterpret_cast<const char*>(state.page.data()), 256);
        EXPECT_EQ(got, c.status == Ok ? pod.watch().page(7) : QByteArray(256, char(0xEE)))
            << c.name;
        // The buffer is longer than a page. Extra reply bytes must not spill into it past index
        // 255.
        EXPECT_EQ(state.page[256], 0xEE) << c.name;
    }
}

TEST_F(WatchCommands, EraseFlashPage) {
    pod.watch().fillPattern();
    // The erase has to clear the slot's mark in the log bitmap as well as its bytes, and leave the
    // neighbouring page 13 alone.
    pod.watch().setLogStart(12, true);
    LogCapture log;
    ASSERT_TRUE(link.erase_flash_page(12 * 256, 4).ok());
    EXPECT_EQ(pod.watch().page(12), QByteArray(256, char(0xFF)));
    EXPECT_FALSE(pod.watch().logStart(12));
    EXPECT_NE(pod.watch().page(13), QByteArray(256, char(0xFF)));
    // The text is logged once for each attempt, the first included: one clean erase gives 1, and
    // four failed tries below give 4.
    EXPECT_EQ(log.count(QStringLiteral("retry")), 1);
    EXPECT_EQ(pod.frames().back().words.size(), 66u);
}

TEST_F(WatchCommands, EraseFlashPageThatNeverSucceeds) {
    pod.addFault(fault(FaultKind::NoStatus, 1, -1));
    LogCapture log;
    EXPECT_FALSE(link.erase_flash_page(0, 4).ok());
    EXPECT_EQ(log.count(QStringLiteral("retry")), 4);
    EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 4);
}

TEST_F(WatchCommands, GetLogHeaderAndCountLogs) {
    for (const int slot : {0, 9, 500, 1023}) {
        pod.watch().setLogStart(slot, true);
    }
    // The bitmap is 128 bytes, one bit for each of 1024 pages. The byte behind it is a guard that
    // must be neither overwritten nor counted: its 0x77 would add six to the count of 4.
    state.LogHeaders[128] = 0x77;
    LogCapture log;
    ASSERT_TRUE(link.GetLogHeader(8).ok());
    EXPECT_EQ(pod.framesWithCode(podcmd::GetLogHeader), 1);
    EXPECT_TRUE(std::equal(pod.watch().bitmap().begin(), pod.watch().bitmap().end(),
                           state.LogHeaders.begin()));
    EXPECT_EQ(state.LogHeaders[128], 0x77);
    EXPECT_EQ(link.CountLogs(), 4u);
    EXPECT_EQ(log.count(kSuccessResponse0), 1);  // the status text after each request
}

TEST_F(WatchCommands, GetLogHeaderWithoutAnswer) {
    pod.addFault(fault(FaultKind::NoEcho, 1, -1));
    state.LogHeaders.fill(0x0F);
    EXPECT_FALSE(link.GetLogHeader(2).ok());
    EXPECT_EQ(pod.framesWithCode(podcmd::GetLogHeader), 2);
    // Still the filler, so tries without an answer do not touch the stored bitmap.
    EXPECT_EQ(state.LogHeaders[0], 0x0F);
    // Each try: the frame, the echo wait and the reply wait.
    EXPECT_LT(elapsed(), 2 * (1000 + 65000 + 300000) + 1000);
}

TEST_F(WatchCommands, CountLogsCountsBitsOfTheBitmapOnly) {
    state.LogHeaders.fill(0);
    EXPECT_EQ(link.CountLogs(), 0u);
    // The whole array is set, guard bytes included, yet only 128 * 8 = 1024 bits count.
    state.LogHeaders.fill(0xFF);
    EXPECT_EQ(link.CountLogs(), 1024u);
}

TEST_F(WatchCommands, WriteProtection) {
    // The optional holds 1 for protected and 0 for unprotected; an empty one means that the
    // reading failed, and lastStatus then tells why.
    EXPECT_EQ(link.readWriteProtection(), std::optional<quint32>(1));
    EXPECT_EQ(link.DisableWRP().text, kSuccessResponse0);
    EXPECT_FALSE(pod.watch().writeProtected);
    EXPECT_EQ(link.readWriteProtection(), std::optional<quint32>(0));
    EXPECT_EQ(link.EnableWRP().text, kSuccessResponse0);
    EXPECT_TRUE(pod.watch().writeProtected);
    pod.addFault(fault(FaultKind::ExtraLead));  // the 9-byte form of the reply
    EXPECT_EQ(link.readWriteProtection(), std::optional<quint32>(1));
    pod.addFault(fault(FaultKind::BadCrc));
    EXPECT_EQ(link.readWriteProtection(), std::nullopt);
    // A reply that failed its CRC is told apart from none.
    EXPECT_EQ(link.lastStatus(), LinkStatus::DataFormat);
    pod.addFault(fault(FaultKind::NoEcho));
    EXPECT_EQ(link.readWriteProtection(), std::nullopt);
    EXPECT_EQ(link.lastStatus(), LinkStatus::Timeout);
}

TEST_F(WatchCommands, NoWatchSeated) {
    pod.setSeated(false);
    EXPECT_FALSE(link.ReadWord(watchmap::BootLoaderVersion, 4).ok());
    EXPECT_EQ(link.lastStatus(), LinkStatus::Timeout);
    EXPECT_FALSE(link.GetLogHeader(1).ok());
    // The pod itself still answers without a watch, so this request ends with a status text where
    // the reads above time out.
    EXPECT_EQ(link.EnableWRP().text, QStringLiteral("Success Response 3"));
}

}  // namespace
