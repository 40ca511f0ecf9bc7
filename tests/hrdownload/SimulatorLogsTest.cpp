// The simulator's heart-rate watch: generated logs on the wire and faults aimed at one page.
#include "WatchImage.h"

#include "device/PodCommands.h"
#include "podsim/Faults.h"

#include <gtest/gtest.h>

namespace lanewise::testing {
namespace {

class SimulatorLogs : public SimLinkTest {};

TEST_F(SimulatorLogs, GeneratedLogsReadBackOverTheLink) {
    const std::vector<int> first =
        podsim::hr::fillWatch(pod.watch(), {.count = 3, .firstSlot = 1022});
    ASSERT_TRUE(link.GetLogHeader(8).ok());
    EXPECT_EQ(link.CountLogs(), 3u);
    for (const int slot : first) {
        EXPECT_TRUE(pod.watch().logStart(slot));
        // A slot is a page of 256 bytes, so its flash address is the slot times 256: slot 1022
        // starts at 261632.
        ASSERT_TRUE(link.read_flash_page(static_cast<quint32>(slot) * 256, 6).ok());
        EXPECT_EQ(state.page[0], 0);
        EXPECT_EQ(state.page[1], 0);
    }
    // The oldest mark is on the first log only.
    EXPECT_EQ(pod.watch().page(first[0]).mid(4, 2), QByteArray::fromHex("FFFF"));
    EXPECT_EQ(pod.watch().page(first[1]).mid(4, 2), QByteArray::fromHex("0000"));
}

TEST_F(SimulatorLogs, FaultsAimedAtOneAddress) {
    // The text reads kind*times@command:address. Here the command is 4, the address 0x500, and -1
    // times means that the fault does not wear out.
    const auto badPage = podsim::parseFault(QStringLiteral("bad-crc*-1@4:0x500"));
    ASSERT_TRUE(badPage);
    EXPECT_EQ(badPage->address, 0x500);
    EXPECT_EQ(badPage->command, podcmd::ReadFlashPage);
    EXPECT_EQ(badPage->times, -1);
    pod.addFault(*badPage);
    const auto refusedErase = podsim::parseFault(QStringLiteral("status=5*-1@5:0x700"));
    ASSERT_TRUE(refusedErase);
    pod.addFault(*refusedErase);

    EXPECT_FALSE(link.read_flash_page(0x500, 6).ok());
    EXPECT_FALSE(link.read_flash_page(0x500, 6).ok());  // every try, every time
    EXPECT_TRUE(link.read_flash_page(0x600, 6).ok());
    // The page gets a recognisable fill, so that a refused erase can be told from one that went
    // through.
    pod.watch().setFlash(0x700, QByteArray(256, '\x22'));
    // Frames from the reads above are dropped, so the count below covers this erase alone: one
    // frame for each of its four tries.
    pod.clearFrames();
    EXPECT_FALSE(link.erase_flash_page(0x700, 4).ok());
    EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 4);
    EXPECT_EQ(pod.watch().flash(0x700, 1), QByteArray(1, '\x22'));
    EXPECT_TRUE(link.erase_flash_page(0x800, 4).ok());
    // Both faults have fired several times and are still pending, because their count is -1.
    EXPECT_EQ(pod.pendingFaults(), 2);

    // An address that is not a number makes the whole text invalid; it does not become a fault
    // without an address.
    EXPECT_FALSE(podsim::parseFault(QStringLiteral("bad-crc@4:x")));
}

}  // namespace
}  // namespace lanewise::testing
