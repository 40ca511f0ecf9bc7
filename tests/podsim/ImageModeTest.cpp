// The older pod: its memory image after an opening or a DTR pulse, paced at 115200 baud 8N1.
#include "support/SimLink.h"

#include "device/Crc32.h"
#include "device/PodCommands.h"
#include "podsim/ImageRings.h"

using namespace lanewise;
using namespace lanewise::podsim;

namespace {

// Takes only what has already arrived and does not wait for more; the array is cut to the count
// read() returns, so no filler zeros remain at its end.
QByteArray readAll(Transport& t) {
    QByteArray out(static_cast<int>(t.bytesAvailable()), '\0');
    out.resize(static_cast<int>(t.read(out.data(), out.size())));
    return out;
}

TEST(MemoryImage, Layout) {
    const QByteArray image = buildMemoryImage(QByteArray(4096, '\0'), 7, 3);
    ASSERT_EQ(image.size(), 4104);
    EXPECT_EQ(image.mid(4096, 4).toHex(), QByteArray("880038e3"));  // big-endian CRC
    EXPECT_EQ(image[4100], 7);
    EXPECT_EQ(image[4101], 3);
    EXPECT_EQ(image.mid(4102), QByteArray(2, '\0'));

    PodSimulator pod;
    const QByteArray sample = pod.memoryImage();
    // The same 32 bytes that the swim description in the ImageRings test below encodes to, so the
    // two expectations have to change together.
    EXPECT_EQ(sample.left(32).toHex(),
              QByteArray("00000c07051e1100192d02103482000014000014121000802800001913008100"));
    // The CRC covers the first 4096 bytes only, not itself or the four bytes behind it. Reading
    // its hex digits as one number takes the first byte as the highest.
    const quint32 crc = crc32::bitwise(reinterpret_cast<const quint8*>(sample.constData()), 4096);
    EXPECT_EQ(sample.mid(4096, 4).toHex().toUInt(nullptr, 16), crc);
}

class ImageMode : public ::testing::Test {
protected:
    ImageMode() {
        setWaitClock(&clock);
        pod.setMode(PodMode::MemoryImage);
        transport.configure(kImageLine);
    }
    // The clock is a member and goes away with the fixture, so the global wait clock must let go
    // of it here, while it still exists.
    ~ImageMode() override { setWaitClock(nullptr); }

    // Collects everything until the line has been quiet for 10 ms.
    QByteArray collect() {
        QByteArray all;
        for (;;) {
            const qint64 before = transport.bytesAvailable();
            // At ten bits a byte about 115 bytes arrive in 10 ms, so an unchanged count means the
            // stream has stopped. Nothing is read until then, as reading would lower the count
            // being compared. A pause in the stream longer than 10 ms ends the collecting early.
            pause(10000);
            if (transport.bytesAvailable() == before) {
                return all + readAll(transport);
            }
        }
    }

    // The transport is built from the clock and the pod, so it has to stay declared after them.
    SimulatedClock clock;
    PodSimulator pod;
    SimTransport transport{clock, pod};
};

TEST_F(ImageMode, StreamsTheImageAfterAnOpening) {
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    const qint64 start = clock.nowMicros();
    ASSERT_TRUE(waitUntil([&] { return transport.bytesAvailable() >= 4104; }, 1000000));
    // byteDoneMicros counts from zero, so 4103 is the last of 4104 bytes: 41040 bits at 115200
    // baud.
    EXPECT_EQ(clock.nowMicros() - start, kImageLine.byteDoneMicros(4103));  // 356.25 ms
    EXPECT_EQ(collect(), pod.memoryImage());
    EXPECT_EQ(pod.imagesSent(), 1);
}

TEST_F(ImageMode, ADtrPulseRestartsTheStream) {
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    // Lets exactly 1000 bytes, 0 to 999, arrive before the pulse. They stay readable, while the
    // rest of the first image never comes; the cut image still counts in imagesSent().
    pause(kImageLine.byteDoneMicros(999));
    transport.setDtr(true);
    transport.setDtr(false);
    const QByteArray all = collect();
    EXPECT_EQ(all.size(), 1000 + 4104);
    EXPECT_EQ(all.right(4104), pod.memoryImage());
    EXPECT_EQ(pod.imagesSent(), 2);
}

TEST_F(ImageMode, ImageFaults) {
    pod.addFault(parseFault(QStringLiteral("bad-image-crc")).value());
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    QByteArray image = collect();
    ASSERT_EQ(image.size(), 4104);
    EXPECT_NE(image.mid(4096, 4), pod.memoryImage().mid(4096, 4));
    EXPECT_EQ(image.left(4096), pod.memoryImage().left(4096));

    pod.addFault(parseFault(QStringLiteral("short-image=4")).value());
    transport.close();
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    image = collect();
    // 4100 bytes are the data and the CRC without the last four. The CRC matches again, so the
    // fault added first spoiled only one image.
    EXPECT_EQ(image, pod.memoryImage().left(4100));
}

TEST_F(ImageMode, APauseHalfwayAndBytesBehindTheImage) {
    pod.addFault(parseFault(QStringLiteral("image-pause=600000")).value());
    pod.addFault(parseFault(QStringLiteral("image-trail=9")).value());
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    const qint64 start = clock.nowMicros();
    // 2056 is half of 4113 rounded down: the nine bytes behind the image count towards the halfway
    // point, which would otherwise be 2052.
    ASSERT_TRUE(waitUntil([&] { return transport.bytesAvailable() >= 2056; }, 2000000));
    // The first half is there; nothing more comes for the pause.
    pause(500000);
    EXPECT_EQ(transport.bytesAvailable(), 2056);
    // Waits for the full count first, as about 100 ms of the pause remain and collect() would take
    // them for the end of the stream.
    ASSERT_TRUE(waitUntil([&] { return transport.bytesAvailable() >= 4113; }, 2000000));
    const QByteArray all = collect();
    EXPECT_GE(clock.nowMicros() - start, 600000 + kImageLine.byteDoneMicros(4112));
    ASSERT_EQ(all.size(), 4104 + 9);
    EXPECT_EQ(all.left(4104), pod.memoryImage());
    EXPECT_EQ(all.right(9), QByteArray(9, '\x55'));
}

TEST(ImageRings, DescriptionsGiveTheWatchsBytes) {
    const std::optional<ImageLog> swim = parseImageLog(
        QStringLiteral("2012-05-17 07:30 swim 25m 564 00:20:16/20/18 00:25:00/40/275"));
    ASSERT_TRUE(swim);
    EXPECT_EQ(encodeLog(*swim).toHex(),
              QByteArray("00000c07051e1100192d02103482000014000014121000802800001913008100"));
    const std::optional<ImageLog> chrono =
        parseImageLog(QStringLiteral("2013-02-03 18:05 chrono 00:01:10 01:00:00"));
    ASSERT_TRUE(chrono);
    EXPECT_EQ(encodeLog(*chrono).toHex(),
              QByteArray("00000d12020503010001020a0000000000000001000a00820001000000000000"));
    // Logs follow one another; one that runs past the ring's end goes on at its start.
    const QByteArray ring = buildRing({*swim, *chrono}, 4080, '\xFF');
    // From 4080 only 16 bytes are left in the ring of 4096, so the 32 byte swim log splits in
    // half. The chrono log then fills 16 to 47, and byte 48 still holds the filler.
    EXPECT_EQ(ring.mid(4080, 16), encodeLog(*swim).left(16));
    EXPECT_EQ(ring.left(16), encodeLog(*swim).mid(16));
    EXPECT_EQ(ring.mid(16, 32), encodeLog(*chrono));
    EXPECT_EQ(ring[48], '\xFF');

    // In turn: a pool length without its unit, a swim without sets, a month 13, an unknown kind
    // and a time without seconds. Each must be refused with a reason.
    const char* bad[] = {"2012-05-17 07:30 swim 25 564 00:20:16/20/18",
                         "2012-05-17 07:30 swim 25m 564", "2012-13-17 07:30 chrono 00:01:00",
                         "2012-05-17 07:30 fly 00:01:00", "2012-05-17 07:30 chrono 00:01"};
    for (const char* text : bad) {
        QString why;
        EXPECT_FALSE(parseImageLog(QString::fromLatin1(text), &why)) << text;
        EXPECT_FALSE(why.isEmpty()) << text;
    }
}

TEST_F(ImageMode, AnOlderPodAnswersNoCommands) {
    DeviceLinkState state;
    DeviceLink link(state, &transport);
    // Replaces the image line set by the fixture before opening, so the link is tried with the
    // settings meant for commands.
    transport.configure(kCommandLine);
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    EXPECT_NE(link.check_pod().text, kPodCheckSuccess);
    EXPECT_FALSE(link.ReadWord(watchmap::LCD, 1).ok());
}

}  // namespace
