// The simulated pod and watch in command mode: written faults, the clock, firmware
// blocks and the pod's own refusals.
#include "support/SimLink.h"

#include "device/Crc32.h"
#include "device/PodCommands.h"

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::SimLinkTest;

namespace {

// A fault is written as a name, then optionally =value, *times and @command. Parts left out become
// 1, 1 and -1: "status=5*-1" gives value 5, times -1 and command -1. The command may be decimal or
// 0x hexadecimal, and spaces around the whole text are ignored.
TEST(FaultText, WrittenForms) {
    struct Case {
        const char* text;
        FaultKind kind;
        qint64 value;
        int times;
        int command;
    };
    const Case cases[] = {
        {"bad-crc", FaultKind::BadCrc, 1, 1, -1},
        {"late-echo=70000*3@4", FaultKind::LateEcho, 70000, 3, 4},
        {"status=5*-1", FaultKind::Status, 5, -1, -1},
        {"extra-lead@0x03", FaultKind::ExtraLead, 1, 1, 3},
        {" short-image=4 ", FaultKind::ShortImage, 4, 1, -1},
    };
    for (const Case& c : cases) {
        const std::optional<Fault> f = parseFault(QString::fromLatin1(c.text));
        ASSERT_TRUE(f.has_value()) << c.text;
        EXPECT_EQ(f->kind, c.kind) << c.text;
        EXPECT_EQ(f->value, c.value) << c.text;
        EXPECT_EQ(f->times, c.times) << c.text;
        EXPECT_EQ(f->command, c.command) << c.text;
    }
    // In turn: an unknown name, a value that is no number, a command too large for one byte, a
    // count of zero and no text at all. Each one must also leave a reason in why.
    for (const char* bad : {"bogus", "status=x", "no-echo@300", "bad-crc*0", ""}) {
        QString why;
        EXPECT_FALSE(parseFault(QString::fromLatin1(bad), &why).has_value()) << bad;
        EXPECT_FALSE(why.isEmpty()) << bad;
    }
}

// Adds nothing of its own but a suite name; link, state, pod, transport and the frame helpers come
// from the base fixture.
class Simulator : public SimLinkTest {};

TEST_F(Simulator, ClockCommand) {
    // 5 March 2014, 10:20:30: the date word carries 14, 3 and 5, the time word 10, 20 and 30.
    buildFrame(podcmd::SetDateTime, {0x000E0305, 0x000A141E});
    // Words go out least significant byte first, so 0x000E0305 appears as 05 03 0e 00 and
    // 0x000A141E as 1e 14 0a 00. The last four bytes are the CRC.
    EXPECT_EQ(frameBytes().toHex(), QByteArray("0000ffffffff010705030e001e140a000ea5eaa4"));
    EXPECT_EQ(link.send_command().text, kSuccessResponse0);
    const WatchClock& c = pod.watch().clock;
    EXPECT_TRUE(c.set);
    EXPECT_EQ(c.year, 14);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 5);
    EXPECT_EQ(c.hour, 10);
    EXPECT_EQ(c.minute, 20);
    EXPECT_EQ(c.second, 30);
}

TEST_F(Simulator, WriteProtectionGuardsTheBootLoaderBlocksOnly) {
    QByteArray block(128, '\0');
    for (int i = 0; i < 128; ++i) {
        // Cut to a byte, these 128 values are all different (1, 4, 7 and so on, wrapping past
        // 255), so a shifted or swapped byte shows in the comparison.
        block[i] = static_cast<char>(i * 3 + 1);
    }
    // Builds one block frame by hand in the order the pod expects: command byte, address, 32 data
    // words, CRC last. It returns the pod's answer as text.
    const auto sendBlock = [&](quint32 address, const QByteArray& bytes) {
        link.initialise_command();
        link.add_command_byte(podcmd::WriteBlock);
        link.add_word(address);
        for (int j = 0; j < 32; ++j) {
            quint32 w = 0;
            // Starts at the highest of the four bytes, so the first one ends up least significant:
            // 1, 4, 7, 10 become 0x0A070401. As add_word sends the low byte first, the bytes
            // travel in their order in the block.
            for (int b = 3; b >= 0; --b) {
                w = (w << 8) | static_cast<quint8>(bytes[4 * j + b]);
            }
            link.add_word(w);
        }
        link.add_CRC();
        // 8 bytes up to and including the command, 4 of address, 128 of data and 4 of CRC.
        EXPECT_EQ(state.command_ptr, 144);
        return link.send_command().text;
    };
    // With protection on: every block that touches 0x08000000 to 0x08003FFF is refused.
    ASSERT_TRUE(pod.watch().writeProtected);
    // The first block of the range, the last one wholly inside it (0x3F80 + 0x80 = 0x4000), one
    // that runs over its end and one that begins before its start.
    for (const quint32 address : {watchmap::BootLoader, watchmap::BootLoader + 0x3F80u,
                                  watchmap::BootLoader + 0x3FC0u, watchmap::BootLoader - 0x40u}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(sendBlock(address, block), QStringLiteral("Success Response 4"));
        // The middle of the block is still erased. For the block at 0x3FC0 this word lies at
        // 0x4000, past the protected range, so a write of just the unprotected half would be
        // noticed.
        EXPECT_EQ(pod.watch().word(address + 0x40u), 0xFFFFFFFFu);
    }
    EXPECT_EQ(sendBlock(watchmap::Application + 128, block), kSuccessResponse0);
    EXPECT_EQ(pod.watch().bytes(watchmap::Application + 128, 128), block);

    // The same block that was refused above is now accepted. Protection goes back on afterwards,
    // so the information block below is written with it active.
    ASSERT_EQ(link.DisableWRP().text, kSuccessResponse0);
    EXPECT_EQ(sendBlock(watchmap::BootLoader, block), kSuccessResponse0);
    EXPECT_EQ(pod.watch().bytes(watchmap::BootLoader, 128), block);
    ASSERT_EQ(link.EnableWRP().text, kSuccessResponse0);

    // The information block: word count and image CRC, then zeros.
    QByteArray info(128, '\0');
    // The image is the 128-byte block, which makes 32 words of 4 bytes. The count is stored low
    // byte first, as 20 00 00 00, the order in which ReadWord puts a word together again.
    const quint32 count = 32;
    const quint32 crc = crc32::of(block);
    for (int i = 0; i < 4; ++i) {
        info[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        info[4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    EXPECT_EQ(sendBlock(watchmap::FirmwareInfoBlock, info), kSuccessResponse0);
    ASSERT_TRUE(link.ReadWord(watchmap::FirmwareInfoBlock, 4).ok());
    EXPECT_EQ(state.word_read, count);
    ASSERT_TRUE(link.ReadWord(watchmap::FirmwareInfoBlock + 4, 4).ok());
    EXPECT_EQ(state.word_read, crc);
}

TEST_F(Simulator, RefusalsOfThePod) {
    struct Case {
        const char* name;
        quint8 code;
        std::vector<quint32> words;
        bool seated;
        const char* text;
    };
    // Response 2 answers an unknown code, 5 a wrong number of words or a wrong length, 3 a command
    // that needs the watch when none is seated, and 0 a command carried out.
    const Case cases[] = {
        {"unknown command", 0x0B, {0}, true, "Success Response 2"},
        {"wrong word count", podcmd::ReadWord, {watchmap::LCD, 0}, true, "Success Response 5"},
        {"page read of another length",
         podcmd::ReadFlashPage,
         {0, 128},
         true,
         "Success Response 5"},
        {"no watch to read from", podcmd::ReadWord, {watchmap::LCD}, false, "Success Response 3"},
        {"no watch for the clock", podcmd::SetDateTime, {0, 0}, false, "Success Response 3"},
        {"the pod's own sensors answer", podcmd::ReadADC, {2}, false, "Success Response 0"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so no case depends on the one before it.
        pod.setSeated(c.seated);
        // The frame is put together by hand so that codes and word counts which the link's own
        // calls would not send can reach the pod.
        link.initialise_command();
        link.add_command_byte(c.code);
        for (const quint32 w : c.words) {
            link.add_word(w);
        }
        link.add_CRC();
        EXPECT_EQ(link.send_command().text, QString::fromLatin1(c.text)) << c.name;
    }
}

TEST_F(Simulator, AdcWithoutAWatchAndChargeSignal) {
    pod.setSeated(false);
    // Without a watch channels 0 and 4 fall to 0, while channel 2 is the pod's own and keeps its
    // value.
    EXPECT_EQ(link.ReadADC(0), 0);
    EXPECT_EQ(link.ReadADC(4), 0);
    EXPECT_EQ(link.ReadADC(2), 687);
    EXPECT_EQ(link.ReadADC(7), 0);
    pod.setSeated(true);
    EXPECT_EQ(link.ReadADC(3), 0);  // not charging
    link.ChargeOn();
    EXPECT_EQ(link.ReadADC(3), 1365);
    transport.close();
    EXPECT_FALSE(pod.charging());  // closing the port drops DTR
}

TEST_F(Simulator, AnswersArePacedAtTheLineSpeed) {
    pod.watch().fillPattern();
    ASSERT_TRUE(link.read_flash_page(0, 1).ok());
    // 20 bytes out, 20 echoed, the status and 260 bytes of page: 301 bytes of 44 us.
    EXPECT_GE(elapsed(), 301 * 44);
    EXPECT_LT(elapsed(), 301 * 44 + 200);
}

}  // namespace
