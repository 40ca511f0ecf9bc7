// The exchange of a frame against the simulated pod: echo, status byte and the pod check.
#include "support/SimLink.h"

#include "device/PodCommands.h"

#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::fault;
using lanewise::testing::LogCapture;
using lanewise::testing::SimLinkTest;

namespace {

// One row scripts the pod's misbehaviour and states what send_command reports. Text and status are
// checked separately because the same wording can come with different statuses: too short an echo
// is Protocol when some bytes came and Timeout when none did.
struct ExchangeCase {
    const char* name;
    std::vector<Fault> faults;
    const char* text;
    LinkStatus status;
    qint64 bytesLeft;  // what the exchange leaves waiting once the pod has finished; -1: skip
};

class Exchange : public SimLinkTest {};

// A word read frame of 16 bytes: the pod answers echo, status and 8 bytes of data.
TEST_F(Exchange, ResultTexts) {
    // The 15 in the error text is the frame length less one, the fewest bytes accepted as an
    // answer. Status and data count towards it, so an echo short of both zeros still passes when
    // they follow, but fails with 14 bytes when they do not. Leading zeros may vary in number; the
    // first other byte must be 0xFF. A wrong one stops reading after three bytes, leaving 13 of
    // the echo plus 9 of status and data.
    const ExchangeCase cases[] = {
        {"plain", {}, "Success Response 0", LinkStatus::Success, 8},
        {"refused", {fault(FaultKind::Status, 5)}, "Success Response 5", LinkStatus::Protocol, 0},
        {"extra leading zeros",
         {fault(FaultKind::ExtraZeros, 3)},
         "Success Response 0",
         LinkStatus::Success,
         8},
        {"both zeros lost",
         {fault(FaultKind::ShortEcho, 2)},
         "Success Response 0",
         LinkStatus::Success,
         8},
        {"one zero lost, L-1 bytes",
         {fault(FaultKind::ShortEcho, 1), fault(FaultKind::NoStatus)},
         "Timeout",
         LinkStatus::Timeout,
         0},
        {"L-2 bytes",
         {fault(FaultKind::ShortEcho, 2), fault(FaultKind::NoStatus)},
         "Error 15 bytes sent 14 in buffer",
         LinkStatus::Protocol,
         14},
        {"no echo",
         {fault(FaultKind::NoEcho)},
         "Error 15 bytes sent 0 in buffer",
         LinkStatus::Timeout,
         0},
        {"wrong first byte",
         {fault(FaultKind::WrongFirstByte)},
         "First byte not 0xff",
         LinkStatus::Protocol,
         13 + 9},
        {"two bytes differ",
         {fault(FaultKind::CorruptEcho, 2)},
         "2 errors in data sent",
         LinkStatus::Protocol,
         9},
        {"no status", {fault(FaultKind::NoStatus)}, "Timeout", LinkStatus::Timeout, 0},
        {"late but within the echo wait",
         {fault(FaultKind::LateEcho, 40000)},
         "Success Response 0",
         LinkStatus::Success,
         8},
        {"later than the echo wait",
         {fault(FaultKind::LateEcho, 70000)},
         "Error 15 bytes sent 0 in buffer",
         LinkStatus::Timeout,
         -1},
    };
    for (const ExchangeCase& c : cases) {
        // Drops faults an earlier row may have left unused, which would otherwise hit this row's
        // exchange.
        pod.clearFaults();
        for (const Fault& f : c.faults) {
            pod.addFault(f);
        }
        buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
        const LinkResult r = link.send_command();
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(link.lastStatus(), c.status) << c.name;
        // The frame length survives the exchange whatever its outcome.
        EXPECT_EQ(state.command_ptr, 16) << c.name;
        if (c.bytesLeft >= 0) {
            pause(5000);  // the rest of the answer comes in; nothing reads it
            EXPECT_EQ(transport.bytesAvailable(), c.bytesLeft) << c.name;
        }
    }
}

TEST_F(Exchange, ABadRequestCrcIsRefusedByThePod) {
    buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
    // Changes a byte of the address after the CRC was added. The echo still matches, since the
    // altered buffer is what was sent, so only the status byte shows the refusal. "Success" in the
    // text means that a status byte arrived; 0 is the value for an accepted command.
    state.command[9] ^= 0x10;  // the frame no longer matches its CRC
    EXPECT_EQ(link.send_command().text, QStringLiteral("Success Response 1"));
}

// The failed exchange leaves its status byte and 8 data bytes unread. Were they taken for the
// start of the next echo, the write would fail, so the test checks both its result and the word
// stored in the watch.
TEST_F(Exchange, LeftoversOfAFailedExchangeDoNotReachTheNext) {
    pod.addFault(fault(FaultKind::CorruptEcho, 1));
    buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
    EXPECT_EQ(link.send_command().text, QStringLiteral("1 errors in data sent"));
    buildFrame(podcmd::WriteWord, {watchmap::LCD, 2048});
    EXPECT_EQ(link.send_command().text, kSuccessResponse0);
    EXPECT_EQ(pod.watch().word(watchmap::LCD), 2048u);
}

TEST_F(Exchange, ShortEchoWaitsTheWholeEchoLimit) {
    pod.addFault(fault(FaultKind::NoEcho));
    buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
    link.send_command();
    // 16 bytes out (704 us), then the 65 ms echo wait.
    EXPECT_GE(elapsed(), 65000 + 704);
    EXPECT_LT(elapsed(), 65000 + 704 + 1000);
}

// send_command has already consumed the echo and the status, so exactly 8 bytes wait: 4 of data
// and 4 of CRC. They overwrite the request from index 0, while command_ptr keeps the request's
// length of 16 and so says nothing about the size of the reply.
TEST_F(Exchange, ReadCmdBytesTakesTheWaitingReply) {
    buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
    ASSERT_EQ(link.send_command().text, kSuccessResponse0);
    pause(1000);
    ASSERT_EQ(transport.bytesAvailable(), 8);
    link.read_cmd_bytes(8);
    EXPECT_EQ(transport.bytesAvailable(), 0);
    EXPECT_EQ(state.command_ptr, 16);
    EXPECT_EQ(state.command_words, 0);
    EXPECT_EQ(state.command[0], 30);  // the boot loader version, low byte first
    EXPECT_EQ(link.check_CRC(4), quint32{state.command[4]} | (quint32{state.command[5]} << 8) |
                                     (quint32{state.command[6]} << 16) |
                                     (quint32{state.command[7]} << 24));
}

// The text equals that of a silent pod; only lastStatus tells the two apart. No time passes
// either, where a silent pod costs the whole echo wait.
TEST_F(Exchange, NoPortFailsAtOnce) {
    transport.close();
    buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
    EXPECT_EQ(link.send_command().text, QStringLiteral("Error 15 bytes sent 0 in buffer"));
    EXPECT_EQ(link.lastStatus(), LinkStatus::NoDevice);
    EXPECT_EQ(elapsed(), 0);
}

TEST_F(Exchange, PortClosedDuringTheWaitCancels) {
    pod.addFault(fault(FaultKind::NoEcho));
    // Queued before the send, this runs once the exchange handles events during its wait. Callers
    // must therefore expect the port to close, or other handlers to run, inside send_command.
    QTimer::singleShot(0, [this] { transport.close(); });
    buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
    link.send_command();
    EXPECT_EQ(link.lastStatus(), LinkStatus::Cancelled);
    EXPECT_LT(elapsed(), 65000);
}

TEST_F(Exchange, EveryExchangeIsTracedInHex) {
    LogCapture log;
    buildFrame(podcmd::ReadWord, {watchmap::BootLoaderVersion});
    link.send_command();
    // last() must not be called on an empty list, so a missing trace ends the test here.
    ASSERT_FALSE(log.lines().isEmpty());
    const QString line = log.lines().last();
    EXPECT_TRUE(line.contains(QStringLiteral("tx 00 00 FF FF FF FF 00 01 00 00 08 08 EA 8A C8 20")))
        << qPrintable(line);
    EXPECT_TRUE(
        line.contains(QStringLiteral("rx 00 00 FF FF FF FF 00 01 00 00 08 08 EA 8A C8 20 00")))
        << qPrintable(line);
    EXPECT_TRUE(line.endsWith(QStringLiteral("Success Response 0"))) << qPrintable(line);
}

struct PodCheckCase {
    const char* name;
    std::vector<Fault> faults;
    PodMode mode;
    const char* text;
};

// The check compares the echo much as send_command does, but expects 0x55 as the first byte after
// the zeros. A pod in MemoryImage mode stays silent, so it looks the same as no pod at all.
TEST_F(Exchange, PodCheck) {
    const PodCheckCase cases[] = {
        {"a pod that answers commands", {}, PodMode::Command, "Success"},
        {"an older pod", {}, PodMode::MemoryImage, "Error 15 bytes sent 0 in buffer"},
        {"echoed with another first byte",
         {fault(FaultKind::WrongFirstByte)},
         PodMode::Command,
         "First byte not 0x55"},
        {"two bytes differ",
         {fault(FaultKind::CorruptEcho, 2)},
         PodMode::Command,
         "2 errors in data sent"},
    };
    for (const PodCheckCase& c : cases) {
        pod.clearFaults();
        for (const Fault& f : c.faults) {
            pod.addFault(f);
        }
        // Set for each row, because the second one leaves the pod in a mode that does not answer
        // the check.
        pod.setMode(c.mode);
        EXPECT_EQ(link.check_pod().text, QString::fromLatin1(c.text)) << c.name;
    }
}

// Success rests on the echo alone: even after a pause nothing more has come in, so waiting for a
// status byte here would end in a timeout.
TEST_F(Exchange, PodCheckReadsNoStatusByte) {
    ASSERT_EQ(link.check_pod().text, kPodCheckSuccess);
    pause(5000);
    EXPECT_EQ(transport.bytesAvailable(), 0);
    EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), 1);
    EXPECT_EQ(pod.frames().back().fill, kPodCheckFill);
}

// Dropping 13 of the 16 echo bytes leaves 8D B0 40, logged in decimal as 141, 176 and 64. Unlike
// send_command, which leaves a short echo waiting, check_pod reads it away.
TEST_F(Exchange, PodCheckThatGetsThreeBytesLogsAndConsumesThem) {
    LogCapture log;
    pod.addFault(fault(FaultKind::ShortEcho, 13));
    EXPECT_EQ(link.check_pod().text, QStringLiteral("Error 15 bytes sent 3 in buffer"));
    EXPECT_EQ(transport.bytesAvailable(), 0);
    EXPECT_EQ(log.count(QStringLiteral("check_pod nbytes   3")), 1);
    // The last three frame bytes, each after the count still waiting.
    EXPECT_EQ(log.count(QStringLiteral("3 141")), 1);
    EXPECT_EQ(log.count(QStringLiteral("2 176")), 1);
    EXPECT_EQ(log.count(QStringLiteral("1 64")), 1);
}

// A wrong line setting looks exactly like an absent pod. Changing it back on the open port is
// enough for the next check to succeed.
TEST_F(Exchange, WrongLineSpeedGetsNoAnswer) {
    transport.configure(kImageLine);
    EXPECT_EQ(link.check_pod().text, QStringLiteral("Error 15 bytes sent 0 in buffer"));
    transport.configure(kCommandLine);
    EXPECT_EQ(link.check_pod().text, kPodCheckSuccess);
}

}  // namespace
