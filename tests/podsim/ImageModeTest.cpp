// The older pod: its memory image after an opening or a DTR pulse, paced at 115200 baud 8N1.
#include "support/SimLink.h"

#include "device/Crc32.h"
#include "device/PodCommands.h"

using namespace lanewise;
using namespace lanewise::podsim;

namespace {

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
    EXPECT_EQ(sample.left(32).toHex(),
              QByteArray("00000c07051e1100192d02103482000014000014121000802800001913008100"));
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
    ~ImageMode() override { setWaitClock(nullptr); }

    // Collects everything until the line has been quiet for 10 ms.
    QByteArray collect() {
        QByteArray all;
        for (;;) {
            const qint64 before = transport.bytesAvailable();
            pause(10000);
            if (transport.bytesAvailable() == before) {
                return all + readAll(transport);
            }
        }
    }

    SimulatedClock clock;
    PodSimulator pod;
    SimTransport transport{clock, pod};
};

TEST_F(ImageMode, StreamsTheImageAfterAnOpening) {
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    const qint64 start = clock.nowMicros();
    ASSERT_TRUE(waitUntil([&] { return transport.bytesAvailable() >= 4104; }, 1000000));
    EXPECT_EQ(clock.nowMicros() - start, kImageLine.byteDoneMicros(4103));  // 356.25 ms
    EXPECT_EQ(collect(), pod.memoryImage());
    EXPECT_EQ(pod.imagesSent(), 1);
}

TEST_F(ImageMode, ADtrPulseRestartsTheStream) {
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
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
    EXPECT_EQ(image, pod.memoryImage().left(4100));
}

TEST_F(ImageMode, AnOlderPodAnswersNoCommands) {
    DeviceLinkState state;
    DeviceLink link(state, &transport);
    transport.configure(kCommandLine);
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    EXPECT_NE(link.check_pod().text, kPodCheckSuccess);
    EXPECT_FALSE(link.ReadWord(watchmap::LCD, 1).ok());
}

}  // namespace
