// End to end: the real serial transport against podsim-cli on a pseudo-terminal, in real time.
// A pseudo-terminal has no modem lines, so nothing here depends on DTR or RTS.
#include "device/Crc32.h"
#include "device/DeviceLink.h"
#include "device/PodCommands.h"
#include "platform/Waits.h"
#include "platform/serial/PortList.h"
#include "platform/serial/SerialTransport.h"
#include "podsim/Watch.h"
#include "support/PatientClock.h"
#include "support/PodsimCli.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace lanewise;
using lanewise::testing::PodsimCli;

namespace {

// Runs commands from a real link, over a serial transport, against a simulator process that each
// test starts for itself. The link works on state and transport by reference, so both are declared
// before it and outlive it. Tests read results such as word_read from state after a call, because
// the call's own return value tells only whether it worked.
class PodOverPty : public ::testing::Test {
protected:
    // The port name and line settings are in place before the open. Later calls to configure may
    // change the settings while the port stays open.
    bool openAt(const QString& port, const LineSettings& settings) {
        transport.setPortName(port);
        transport.configure(settings);
        return transport.open() == TransportStatus::Ok;
    }
    lanewise::testing::PatientClock clock;
    SerialTransport transport;
    DeviceLinkState state;
    DeviceLink link{state, &transport};
};

TEST_F(PodOverPty, CommandMode) {
    PodsimCli pod({QStringLiteral("--logs"), QStringLiteral("8")});
    ASSERT_FALSE(pod.port().isEmpty());
    ASSERT_TRUE(openAt(pod.port(), kCommandLine));
    link.ChargeOn();  // no modem lines here: ignored by the port, the link carries on

    EXPECT_EQ(link.check_pod().text, kPodCheckSuccess);
    ASSERT_TRUE(link.ReadWord(watchmap::BootLoaderVersion, 4).ok());
    EXPECT_EQ(state.word_read, 30u);
    // Reading the word back shows that the write arrived: the earlier read left 30 in word_read,
    // so a 7 has to come from the watch.
    ASSERT_TRUE(link.WriteWord(watchmap::AlarmHours, 7, 4).ok());
    ASSERT_TRUE(link.ReadWord(watchmap::AlarmHours, 4).ok());
    EXPECT_EQ(state.word_read, 7u);
    EXPECT_EQ(link.ReadADC(0), 2048);

    ASSERT_TRUE(link.GetLogHeader(8).ok());
    EXPECT_EQ(link.CountLogs(), 8u);
    podsim::Watch expected;
    expected.fillPattern();
    // The address is the slot times 256 bytes: slot 5 reads from 1280, slot 1023 from 261888. The
    // expected bytes come from a second Watch in this process, so both processes must build the
    // same pattern.
    for (const int slot : {0, 5, 1023}) {
        ASSERT_TRUE(link.read_flash_page(static_cast<quint32>(slot) * 256, 6).ok()) << slot;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state.page.data()), 256),
                  expected.page(slot))
            << slot;
    }
    // The header is read again after the erase, so that the count is taken from the flash as it
    // now stands, one log fewer than the 8 asked for at the start.
    ASSERT_TRUE(link.erase_flash_page(0, 4).ok());
    ASSERT_TRUE(link.GetLogHeader(8).ok());
    EXPECT_EQ(link.CountLogs(), 7u);
}

TEST_F(PodOverPty, FaultsOnRequest) {
    // A fault written without a count applies once: bad-crc spoils one reply to command 4,
    // extra-lead one reply to command 3. Other commands do not use them up.
    PodsimCli pod({QStringLiteral("--fault"), QStringLiteral("bad-crc@4"),
                   QStringLiteral("--fault"), QStringLiteral("extra-lead@3")});
    ASSERT_TRUE(openAt(pod.port(), kCommandLine));
    EXPECT_TRUE(link.read_flash_page(0, 6).ok());  // the first reply is spoilt, the retry is not
    EXPECT_EQ(link.ReadADC(2), 687);               // the nine-byte form

    // The count of -1 keeps this fault active for command after command, which is why a second
    // check further down still fails.
    ASSERT_EQ(pod.control("fault no-echo*-1"), QStringLiteral("ok"));
    EXPECT_EQ(link.check_pod().text, QStringLiteral("Error 15 bytes sent 0 in buffer"));
    EXPECT_EQ(link.lastStatus(), LinkStatus::Timeout);
    ASSERT_EQ(pod.control("command"), QStringLiteral("ok"));  // nothing to change, the fault stays
    EXPECT_NE(link.check_pod().text, kPodCheckSuccess);
}

TEST_F(PodOverPty, WatchTakenOut) {
    PodsimCli pod({});
    ASSERT_TRUE(openAt(pod.port(), kCommandLine));
    ASSERT_EQ(pod.control("unseat"), QStringLiteral("ok"));
    // A reading of 0 alone could also be a real value, so the same channel is read again once the
    // watch is back and must then give 2048.
    EXPECT_EQ(link.ReadADC(0), 0);
    EXPECT_EQ(link.ReadTemperature(0), std::nullopt);
    EXPECT_FALSE(link.ReadWord(watchmap::LCD, 1).ok());
    ASSERT_EQ(pod.control("seat"), QStringLiteral("ok"));
    EXPECT_EQ(link.ReadADC(0), 2048);
}

TEST_F(PodOverPty, TheWrongSpeedGetsNoAnswer) {
    PodsimCli pod({});
    ASSERT_TRUE(openAt(pod.port(), kImageLine));
    EXPECT_NE(link.check_pod().text, kPodCheckSuccess);
    // The settings change on the open port, and the next command gets through without closing and
    // opening again.
    transport.configure(kCommandLine);
    EXPECT_EQ(link.check_pod().text, kPodCheckSuccess);
}

TEST_F(PodOverPty, MemoryImageAfterEachOpening) {
    PodsimCli pod({QStringLiteral("--image")});
    // The second pass shows that closing and opening the port brings a complete new image, not
    // just the first one.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(openAt(pod.port(), kImageLine));
        // All 4104 bytes must have arrived before the single read below, or it would return fewer
        // and fail.
        ASSERT_TRUE(waitUntil([&] { return transport.bytesAvailable() >= 4104; }, 60000000));
        QByteArray image(4104, '\0');
        ASSERT_EQ(transport.read(image.data(), image.size()), 4104);
        const quint32 crc =
            crc32::bitwise(reinterpret_cast<const quint8*>(image.constData()), 4096);
        // The CRC follows the 4096 image bytes, most significant byte first: bytes 12 34 56 78
        // would read as 0x12345678.
        EXPECT_EQ(image.mid(4096, 4).toHex().toUInt(nullptr, 16), crc) << opening;
        EXPECT_EQ(image[4101], 1) << opening;  // user 1
        transport.close();
        pause(20000);
    }
}

TEST_F(PodOverPty, LinkNameFindsThePod) {
    QTemporaryDir dir;
    const QString linkPath = dir.filePath(QStringLiteral("VEZEZ3410-sim"));
    {
        // The simulator lives only in this inner block, so its destructor has run before the link
        // is looked for again at the end.
        PodsimCli pod({QStringLiteral("--link"), linkPath});
        ASSERT_TRUE(QFileInfo(linkPath).isSymLink());
        qputenv(kPortDirVariable, dir.path().toLocal8Bit());
        const QList<PortInfo> ports = availablePorts();
        // Cleared before the next assertion, because a failed ASSERT leaves the test at once and
        // the variable would stay set for later tests in this process.
        qunsetenv(kPortDirVariable);
        ASSERT_FALSE(ports.isEmpty());
        EXPECT_EQ(ports.first().name, QStringLiteral("VEZEZ3410-sim"));
        ASSERT_TRUE(openAt(ports.first().location, kCommandLine));
        EXPECT_EQ(link.check_pod().text, kPodCheckSuccess);
        transport.close();
    }
    EXPECT_FALSE(QFileInfo::exists(linkPath));  // removed when the simulator ends
}

// Needs no serial port, since controls reach the simulator by their own path. A refusal carries
// its reason in the answer, and the process stays ready for the next line.
TEST(PodsimCliControl, AnUnknownLineIsRefusedAndTheNextOneHolds) {
    PodsimCli pod({});
    ASSERT_TRUE(pod.running());
    EXPECT_EQ(pod.control("no-such-control"),
              QStringLiteral("refused: unknown control \"no-such-control\""));
    EXPECT_EQ(pod.control("adc 4"), QStringLiteral("refused: bad adc line \"adc 4\""));
    EXPECT_EQ(pod.control("unseat"), QStringLiteral("ok"));
}

// Bad options end the process before it offers a port, so an empty port name is how a test sees
// that the start failed.
TEST(PodsimCliOptions, ABadFaultIsRefused) {
    PodsimCli pod({QStringLiteral("--fault"), QStringLiteral("no-such-fault")});
    EXPECT_TRUE(pod.port().isEmpty());
    EXPECT_EQ(pod.exitCode(), 2);
}

}  // namespace
