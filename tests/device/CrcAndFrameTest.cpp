// CRC-32 check values and request frames byte for byte.
#include "device/Crc32.h"
#include "device/DeviceLink.h"
#include "device/PodCommands.h"

#include <gtest/gtest.h>

#include <random>

using namespace lanewise;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Copies the first command_ptr bytes out of the buffer, so the result stays intact when a test
// later overwrites state.command.
QByteArray frameOf(const DeviceLinkState& s) {
    return QByteArray(reinterpret_cast<const char*>(s.command.data()), s.command_ptr);
}

struct CrcCase {
    const char* name;
    QByteArray bytes;
    quint32 crc;
};

// 0xFC891918 for "123456789" belongs to the unreflected CRC-32 that bzip2 uses. The reflected one
// of zlib gives 0xCBF43926, so zlib's crc32 cannot stand in here. Both implementations are held to
// the same constants, so they cannot drift together unnoticed.
TEST(Crc32, CheckValues) {
    const CrcCase cases[] = {
        {"check string", QByteArray("123456789"), 0xFC891918u},
        {"no bytes", QByteArray(), 0x00000000u},
        {"word read body", hex("000100000808"), 0x20C88AEAu},
        {"reply carrying 30", hex("1E000000"), 0xF6EAF3F1u},
        {"zero ring", QByteArray(4096, '\0'), 0x880038E3u},
    };
    for (const CrcCase& c : cases) {
        const auto* data = reinterpret_cast<const quint8*>(c.bytes.constData());
        const auto size = static_cast<std::size_t>(c.bytes.size());
        EXPECT_EQ(crc32::bitwise(data, size), c.crc) << c.name;
        EXPECT_EQ(crc32::withTable(crc32::sharedTable(), data, size), c.crc) << c.name;
    }
}

TEST(Crc32, BitwiseAndTableChecksAgreeOnTheFrameBuffer) {
    DeviceLinkState state;
    DeviceLink link(state, nullptr);
    // The fixed seed gives the same bytes on every run, so a length that fails once fails again.
    std::mt19937 random(7);
    for (quint8& b : state.command) {
        b = static_cast<quint8>(random());
    }
    for (int n = 0; n <= 300; ++n) {
        ASSERT_EQ(link.check_CRC(static_cast<quint16>(n)), link.check_CRCt(n)) << n;
    }
    EXPECT_EQ(link.check_CRC(0), 0u);
    EXPECT_EQ(link.check_CRCt(0), 0u);
}

struct FrameCase {
    const char* name;
    quint8 code;
    std::vector<quint32> words;
    QByteArray expected;
};

// A frame is two zeros, four 0xFF, the number of words less one, the command code, the words and
// the CRC, with words and CRC low byte first. The word 0x08080000 goes out as 00 00 08 08, and its
// CRC 0x20C88AEA as EA 8A C8 20. The parts that are not words take 12 bytes, hence the length 12 +
// 4 * words.
TEST(CommandFrame, GoldenFrames) {
    const FrameCase cases[] = {
        {"word read", podcmd::ReadWord, {0x08080000}, hex("0000FFFFFFFF000100000808EA8AC820")},
        {"write 1024 to the contrast word",
         podcmd::WriteWord,
         {0x08080018, 1024},
         hex("0000FFFFFFFF01001800080800040000"
             "8F551908")},
        {"write-protection read", podcmd::ReadWRP, {0}, hex("0000FFFFFFFF000A00000000918B7616")},
        {"clock of 5 March 2014 10:20:30",
         podcmd::SetDateTime,
         {0x000E0305, 0x000A141E},
         hex("0000FFFFFFFF010705030E001E140A00"
             "0EA5EAA4")},
    };
    for (const FrameCase& c : cases) {
        DeviceLinkState state;
        DeviceLink link(state, nullptr);
        link.initialise_command();
        link.add_command_byte(c.code);
        for (const quint32 w : c.words) {
            link.add_word(w);
        }
        link.add_CRC();
        EXPECT_EQ(frameOf(state).toHex(' '), c.expected.toHex(' ')) << c.name;
        EXPECT_EQ(state.command_ptr, 12 + 4 * static_cast<int>(c.words.size())) << c.name;
    }
}

// The pod check frame has the same layout but 0x55 in place of the four 0xFF. The frame stays in
// the buffer after the failed exchange, which is why it can still be compared here.
TEST(CommandFrame, PodCheckFrame) {
    DeviceLinkState state;
    DeviceLink link(state, nullptr);  // no port: the frame is built, the exchange fails
    EXPECT_EQ(link.check_pod().text, QStringLiteral("Error 15 bytes sent 0 in buffer"));
    EXPECT_EQ(link.lastStatus(), LinkStatus::NoDevice);
    EXPECT_EQ(frameOf(state).toHex(' '), hex("000055555555006363000000218DB040").toHex(' '));
}

TEST(CommandFrame, WordCountByteAndCrcPlacement) {
    for (const int words : {1, 2, 33, 66}) {
        DeviceLinkState state;
        DeviceLink link(state, nullptr);
        link.initialise_command();
        link.add_command_byte(podcmd::EraseFlashPage);
        for (int i = 0; i < words; ++i) {
            link.add_word(0x01020304u * static_cast<quint32>(i));
        }
        link.add_CRC();
        ASSERT_EQ(state.command_ptr, 12 + 4 * words);
        EXPECT_EQ(state.command[6], words - 1);
        // The CRC is the one check_CRCt gives for the covered bytes placed at index 0.
        const QByteArray frame = frameOf(state);
        // Leaves out the six lead bytes and the four CRC bytes. A one-word frame of 16 bytes
        // leaves 6: the count byte, the code and the word.
        const QByteArray covered = frame.mid(6, frame.size() - 10);
        std::copy(covered.begin(), covered.end(), state.command.begin());
        const quint32 crc = link.check_CRCt(static_cast<qint32>(covered.size()));
        QByteArray low;
        for (int i = 0; i < 4; ++i) {
            low.append(static_cast<char>((crc >> (8 * i)) & 0xFF));
        }
        EXPECT_EQ(frame.right(4), low) << words;
    }
}

// Two leading words and 64 more make 66, so the count byte is 65 (0x41) and the length 12 + 4 * 66
// = 276. The command buffer has to hold at least that much.
TEST(CommandFrame, EraseFrameIsTheLongest) {
    DeviceLinkState state;
    DeviceLink link(state, nullptr);
    link.initialise_command();
    link.add_command_byte(podcmd::EraseFlashPage);
    link.add_word(0x100);
    link.add_word(256);
    for (int i = 0; i < 64; ++i) {
        link.add_word(0xFFFFFFFFu);
    }
    link.add_CRC();
    EXPECT_EQ(state.command_ptr, 276);
    EXPECT_EQ(state.command[6], 0x41);
    EXPECT_EQ(state.command_words, 65);
}

}  // namespace
