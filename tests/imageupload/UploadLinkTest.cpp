// The upload window's requests through the main link: frames, the log bitmap and pages, the
// converter, the pod check on the window's own port, its charge switches and the bracket.
#include "support/SimLink.h"

#include "device/PodCommands.h"
#include "imageupload/UploadLink.h"

#include <QTimer>
#include <functional>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::imageupload::kRequestDone;
using lanewise::imageupload::kRequestFailed;
using lanewise::imageupload::UploadLink;
using lanewise::testing::fault;
using lanewise::testing::SimLinkTest;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// A case's faults on a pod: none but its own, if it has one.
void armFault(PodSimulator& pod, const std::optional<Fault>& f) {
    // Clears first, since a fault armed without an end would still hit the next case.
    pod.clearFaults();
    if (f) {
        pod.addFault(*f);
    }
}

// The main window's link is the fixture's; the window's own port has a pod of its own.
class UploadLinkTest : public SimLinkTest {
protected:
    // Opens the window's own port and records the switching of the main link's charge loop. The
    // open is checked with EXPECT because gtest's ASSERT macros cannot be used in a constructor.
    UploadLinkTest() {
        ownPort.configure(kCommandLine);
        ownPort.setRts(true);
        EXPECT_EQ(ownPort.open(), TransportStatus::Ok);
        link.setChargeLoopSwitch([this](bool on) { chargeLoop.push_back(on); });
    }
    // Builds a frame in the window's buffer: the command byte, its words and the CRC.
    void buildFrame(quint8 code, const std::vector<quint32>& words) {
        // The order matters: initialising starts the frame over, and the CRC goes last because it
        // covers what was added before it.
        up.initialise_command();
        up.add_command_byte(code);
        for (const quint32 w : words) {
            up.add_word(w);
        }
        up.add_CRC();
    }
    // Copies the bytes up to the write position, leaving out whatever older content the buffer
    // holds behind it.
    QByteArray frame() const {
        const DeviceLinkState& s = up.state();
        return QByteArray(reinterpret_cast<const char*>(s.command.data()), s.command_ptr);
    }

    // A pod of its own shows which port a frame went out on: the main pod's list or this one's.
    PodSimulator ownPod;
    SimTransport ownPort{clock, ownPod};
    UploadLink up{link, ownPort};
    std::vector<bool> chargeLoop;
};

TEST_F(UploadLinkTest, FramesAndCrc) {
    struct Case {
        const char* what;
        quint8 code;
        std::vector<quint32> words;
        QByteArray bytes;
    };
    // After the six lead bytes comes the number of words less one, then the code: 00 for one word,
    // 01 for two, and FF for none, where 0 - 1 wraps in a byte. Words go out low byte first, so
    // 128 is 80 00 00 00 and 0x500 is 00 05 00 00. The last four bytes are the CRC.
    const Case cases[] = {
        {"the log bitmap", 0x06, {128}, hex("0000FFFFFFFF00068000000009328DD1")},
        {"one word of 0", 0x06, {0}, hex("0000FFFFFFFF000600000000140F6B77")},
        {"no word", 0x06, {}, hex("0000FFFFFFFFFF06F9F271AB")},
        {"a page", 0x04, {0x500, 256}, hex("0000FFFFFFFF010400050000000100008407D45C")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildFrame(c.code, c.words);
        EXPECT_EQ(frame(), c.bytes);
    }
    // Entry 1 of a CRC table that works from the top bit down is the polynomial itself, so this
    // line pins both the polynomial and the bit order.
    EXPECT_EQ(up.state().CRC32Table[1], 0x04C11DB7u);
    EXPECT_EQ(up.state().CRC32Table[128], 0x690CE0EEu);
    EXPECT_EQ(up.state().CRC32Table[255], 0xB1F740B4u);
    const QByteArray digits("123456789");
    std::copy(digits.begin(), digits.end(), up.state().command.begin());
    // The two functions must agree on the same buffer. The nine digits are the customary check
    // string for CRC algorithms.
    EXPECT_EQ(up.check_CRCt(9), 0xFC891918u);
    EXPECT_EQ(up.check_CRC(9), 0xFC891918u);
    // An empty range gives 0, and a negative length is treated as empty instead of running through
    // the buffer.
    EXPECT_EQ(up.check_CRCt(0), 0u);
    EXPECT_EQ(up.check_CRCt(-5), 0u);
    EXPECT_EQ(up.check_CRC(0), 0u);
    // The window's frames are its own: the main link's buffer is untouched.
    EXPECT_EQ(state.command_ptr, 0);
}

TEST_F(UploadLinkTest, SendCommandGoesOutOnTheMainPort) {
    buildFrame(podcmd::ReadADC, {1});
    pod.setAdc(1, 1234);
    EXPECT_EQ(up.send_command(), QStringLiteral("Success Response 0"));
    // The reply waits for the caller's read.
    pause(100000);
    // The reply is four data bytes followed by four CRC bytes. send_command does not collect them,
    // so they are still in the port's buffer at this point.
    up.read_cmd_bytes(8);
    // Low byte first: 1234 is 0x04D2 and arrives as D2 04.
    EXPECT_EQ(up.state().command[0] | up.state().command[1] << 8, 1234);
    // The CRC computed over the four data bytes has to equal the one the pod sent behind them,
    // also low byte first.
    EXPECT_EQ(up.check_CRC(4), static_cast<quint32>(up.state().command[4]) |
                                   static_cast<quint32>(up.state().command[5]) << 8 |
                                   static_cast<quint32>(up.state().command[6]) << 16 |
                                   static_cast<quint32>(up.state().command[7]) << 24);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 1);
    EXPECT_EQ(ownPod.frames().size(), 0u);
}

TEST_F(UploadLinkTest, TheBitmapAndPagesLandInTheWindowsBuffers) {
    pod.watch().setLogStart(3, true);
    pod.watch().setLogStart(1023, true);
    QByteArray page(256, '\0');
    for (int i = 0; i < 256; ++i) {
        // Distinct values at all 256 places make a shifted or swapped page visible, which a
        // constant fill would not.
        page[i] = static_cast<char>(i);
    }
    pod.watch().setFlash(0x500, page);

    EXPECT_EQ(up.GetLogHeader(8), kRequestDone);
    // Slot n is bit n % 8 of byte n / 8: slot 3 is 0x08 in byte 0, slot 1023 is 0x80 in byte 127.
    EXPECT_EQ(up.state().LogHeaders[0], 0x08);
    EXPECT_EQ(up.state().LogHeaders[127], 0x80);
    EXPECT_EQ(up.read_flash_page(0x500, 6), kRequestDone);
    EXPECT_TRUE(std::equal(page.begin(), page.end(), up.state().page.begin(),
                           [](char a, quint8 b) { return static_cast<quint8>(a) == b; }));
    EXPECT_EQ(state.LogHeaders[0], 0);  // the main window's stay as they were
    EXPECT_EQ(state.page[1], 0);
    EXPECT_EQ(pod.framesWithCode(podcmd::GetLogHeader), 1);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadFlashPage), 1);
}

TEST_F(UploadLinkTest, TriesAndFailures) {
    struct Case {
        const char* what;
        std::optional<Fault> f;
        bool bitmap;  // else a page
        // The upper limit of frames for one request. A request stops at the first good reply, so
        // two bad CRCs cost 3 frames of the 6 allowed, and a fault without an end uses up the
        // whole limit. With 0 tries nothing is sent and the request fails.
        quint32 tries;
        quint32 result;
        int frames;
    };
    const Case cases[] = {
        {"no try of the bitmap", std::nullopt, true, 0, kRequestFailed, 0},
        {"no try of a page", std::nullopt, false, 0, kRequestFailed, 0},
        {"a bitmap that never comes", fault(FaultKind::NoEcho, 1, -1), true, 8, kRequestFailed, 8},
        {"a page whose CRC is wrong twice", fault(FaultKind::BadCrc, 1, 2), false, 6, kRequestDone,
         3},
        {"a page that never passes", fault(FaultKind::BadCrc, 1, -1), false, 6, kRequestFailed, 6},
        {"a bitmap one byte short", fault(FaultKind::MissingBytes, 1, 1), true, 8, kRequestDone, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armFault(pod, c.f);
        pod.clearFrames();
        // A marker that differs from what the pod would send, so a failed request can be shown to
        // leave both buffers as they were.
        up.state().LogHeaders.fill(0x5A);
        up.state().page.fill(0x5A);
        const quint32 got = c.bitmap ? up.GetLogHeader(c.tries) : up.read_flash_page(0, c.tries);
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(pod.framesWithCode(c.bitmap ? podcmd::GetLogHeader : podcmd::ReadFlashPage),
                  c.frames);
        if (got == kRequestFailed) {
            EXPECT_EQ(up.state().LogHeaders[0], 0x5A);
            EXPECT_EQ(up.state().page[0], 0x5A);
        }
    }
}

// Each frame the window's link sends begins with "Start of command", every try of a request
// included; its pod check and the main window's link write none.
TEST_F(UploadLinkTest, EachFrameTheWindowSendsStartsALine) {
    struct Case {
        const char* what;
        std::optional<Fault> f;
        std::function<void()> request;
        // One line for each frame, hence 3 for the page that passes on its third try.
        int lines;
    };
    const Case cases[] = {
        {"the bitmap", std::nullopt, [this] { up.GetLogHeader(8); }, 1},
        {"a page whose CRC is wrong twice", fault(FaultKind::BadCrc, 1, 2),
         [this] { up.read_flash_page(0, 6); }, 3},
        {"the converter", std::nullopt, [this] { up.ReadADC(1); }, 1},
        {"a frame of the window's own", std::nullopt,
         [this] {
             buildFrame(podcmd::ReadADC, {1});
             up.send_command();
         },
         1},
        {"the pod check", std::nullopt, [this] { up.check_pod(); }, 0},
        {"the main window's bitmap", std::nullopt, [this] { link.GetLogHeader(8); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armFault(pod, c.f);
        // Made inside the loop so that lines of an earlier case are not counted again.
        lanewise::testing::LogCapture capture;
        c.request();
        EXPECT_EQ(capture.count(QStringLiteral("Start of command")), c.lines);
        // Lets the replies drain away; the reply to the hand-built frame is read by nobody and
        // would otherwise be waiting when the next case starts.
        pause(100000);
    }
}

TEST_F(UploadLinkTest, TheConverterIsReadOnce) {
    struct Case {
        const char* what;
        std::optional<Fault> f;
        qint32 count;
        // Either the reading or one of two failure codes, which keep a damaged reply apart from
        // one that is missing or incomplete. A reading of 0 is valid, so callers cannot use 0 as a
        // sign of failure.
        qint32 result;
    };
    const Case cases[] = {
        {"a reading", std::nullopt, 1234, 1234},
        {"a reading of 0 is a reading", std::nullopt, 0, 0},
        {"a leading byte is dropped", fault(FaultKind::ExtraLead), 77, 77},
        {"a bad CRC", fault(FaultKind::BadCrc), 1234, imageupload::kAdcBadCrc},
        {"no answer", fault(FaultKind::NoEcho), 1234, imageupload::kAdcNoReply},
        {"a reply short of a byte", fault(FaultKind::MissingBytes), 1234, imageupload::kAdcNoReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armFault(pod, c.f);
        pod.clearFrames();
        pod.setAdc(1, c.count);
        EXPECT_EQ(up.ReadADC(1), c.result);
        // One frame even in the failing cases: a failed reading is reported and not repeated.
        EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 1);
        pause(200000);  // whatever was late is gone before the next case
    }
    // The main link keeps its three tries.
    pod.clearFrames();
    pod.addFault(fault(FaultKind::NoEcho, 1, -1));
    EXPECT_EQ(link.ReadADC(1), std::nullopt);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 3);
}

TEST_F(UploadLinkTest, TheWindowsReadings) {
    struct Case {
        const char* what;
        std::optional<Fault> f;
        qint32 channel;
        qint32 count;
        // Picks ReadVolts over ReadTemperature.
        bool volts;
        float result;
    };
    // Temperature failures all give -300, which is below absolute zero and so cannot be a real
    // reading; 4096 is refused as one count above the 12-bit maximum of 4095. Volts keep the
    // causes apart: -2 for no answer, -1 for a bad CRC. The battery's 4.1025643 equals 2800 * 6 /
    // 4095.
    const Case cases[] = {
        {"a temperature", std::nullopt, 0, 2048, false, 24.987165f},
        {"no temperature above full scale", std::nullopt, 0, 4096, false, -300.0f},
        {"no temperature without an answer", fault(FaultKind::NoEcho), 0, 2048, false, -300.0f},
        {"no temperature on the battery", std::nullopt, 4, 2048, false, -300.0f},
        {"the battery", std::nullopt, 4, 2800, true, 4.1025643f},
        {"volts without an answer", fault(FaultKind::NoEcho), 4, 2800, true, -2.0f},
        {"volts with a bad CRC", fault(FaultKind::BadCrc), 4, 2800, true, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armFault(pod, c.f);
        pod.setAdc(c.channel, c.count);
        EXPECT_FLOAT_EQ(c.volts ? up.ReadVolts(c.channel) : up.ReadTemperature(c.channel),
                        c.result);
        // Late bytes of a faulty reply would otherwise be taken for the start of the next case's
        // answer.
        pause(200000);
    }
}

TEST_F(UploadLinkTest, ARequestInsideAnotherExchangesWaitIsRefused) {
    // Both start values differ from the refusal expected below, so the checks also prove that the
    // timer's requests ran.
    qint32 adc = 0;
    quint32 page = kRequestDone;
    QString sent;
    pod.addFault(fault(FaultKind::LateData, 10000));
    // Fires while ReadWord waits for its late answer, which puts the three requests inside an
    // exchange in progress.
    QTimer::singleShot(0, [&] {
        adc = up.ReadADC(0);
        page = up.read_flash_page(0, 6);
        buildFrame(podcmd::ReadADC, {0});
        sent = up.send_command();
    });
    EXPECT_TRUE(link.ReadWord(watchmap::LCD, 4).ok());
    // The caller cannot tell a refused reading from a silent pod; both give the same code.
    EXPECT_EQ(adc, imageupload::kAdcNoReply);
    EXPECT_EQ(page, kRequestFailed);
    EXPECT_EQ(sent, QStringLiteral("Link busy"));
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 0);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadFlashPage), 0);

    // And the main link's charge loop cannot slip in between the window's requests.
    std::optional<qint32> intruder = 0;
    // Holds the main link over several requests, so the gap between the bitmap and the page is
    // covered as well as the requests themselves.
    ASSERT_TRUE(up.onMainPort([&](DeviceLink& l) {
        ASSERT_TRUE(l.GetLogHeader(8).ok());
        QTimer::singleShot(0, [&] { intruder = link.ReadADC(0); });
        // Gives the zero timer its chance to run between the two requests.
        pause(1000);
        ASSERT_TRUE(l.read_flash_page(0, 6).ok());
    }));
    // Its start value was 0, so an empty result means that the reading was tried and turned away.
    EXPECT_EQ(intruder, std::nullopt);
}

TEST_F(UploadLinkTest, ThePodCheckProbesTheWindowsOwnPort) {
    struct Case {
        const char* what;
        std::optional<Fault> f;
        // Whether the window's own port is open for the check; the main port plays no part in it.
        bool open;
        QString result;
    };
    // Zero bytes ahead of the echo are skipped, a first byte other than 0x55 is reported by
    // itself, and later differences are counted. A closed port and a silent pod give the same
    // text, so the text alone does not tell them apart.
    const Case cases[] = {
        {"a pod that answers", std::nullopt, true, QStringLiteral("Success")},
        {"zero bytes before the echo", fault(FaultKind::ExtraZeros, 5), true,
         QStringLiteral("Success")},
        {"a wrong first byte", fault(FaultKind::WrongFirstByte), true,
         QStringLiteral("First byte not 0x55")},
        {"two wrong bytes", fault(FaultKind::CorruptEcho, 2), true,
         QStringLiteral("2 errors in data sent")},
        {"no answer", fault(FaultKind::NoEcho), true,
         QStringLiteral("Error 15 bytes sent 0 in buffer")},
        {"the port closed", std::nullopt, false, QStringLiteral("Error 15 bytes sent 0 in buffer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armFault(ownPod, c.f);
        if (c.open) {
            // Opened again for each case that needs it, so that the order of the cases does not
            // matter.
            ASSERT_EQ(ownPort.open(), TransportStatus::Ok);
        } else {
            ownPort.close();
        }
        EXPECT_EQ(up.check_pod(), c.result);
        pause(100000);
    }
    // The probes must not reach the main pod, where they could disturb an exchange.
    EXPECT_EQ(pod.frames().size(), 0u);
    // The window's link is back on the main port for its next request.
    EXPECT_EQ(up.GetLogHeader(8), kRequestDone);
    EXPECT_EQ(pod.framesWithCode(podcmd::GetLogHeader), 1);
}

TEST_F(UploadLinkTest, ChargeSwitchesOnTheWindowsPort) {
    struct Case {
        bool chargeNormal;
        bool on;
        bool dtr;
    };
    // DTR is on when the two flags are equal: ChargeNormal false inverts the line, so switching
    // charging on then means DTR off.
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
    transport.setDtr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "normal " << c.chargeNormal << " on " << c.on);
        state.ChargeNormal = c.chargeNormal;
        // Set to the opposite of what the call does to the window's flag, so that a write to the
        // wrong flag would be noticed.
        state.Charging = !c.on;
        c.on ? up.ChargeOn() : up.ChargeOff();
        // The polarity comes from the main window's state, while the line switched is the window's
        // own.
        EXPECT_EQ(ownPort.dtr(), c.dtr);
        EXPECT_EQ(up.Charging, c.on);
        EXPECT_EQ(state.Charging, !c.on);  // the main window's flag stays
        EXPECT_FALSE(transport.dtr());     // and so does its port
    }
}

TEST_F(UploadLinkTest, TheBracketIsTheMainLinks) {
    state.Charging = true;
    transport.setDtr(true);
    // Starts off and has to stay off, to show that the bracket does not touch this port.
    ownPort.setDtr(false);
    link.EnableComms();  // an outer operation of the main window
    up.EnableComms();
    up.DisableComms();
    // The brackets nest on the main link: the loop is paused once by the outer one, and the inner
    // pair neither pauses it again nor resumes it early.
    EXPECT_EQ(chargeLoop, std::vector<bool>{false});  // the outer bracket still holds
    link.DisableComms();
    // Resumed once, when the last open bracket closes.
    EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true}));
    // Charging went off on the main port, where the exchanges run; the window's port is
    // untouched.
    EXPECT_FALSE(transport.dtr());
    // Closing the bracket lets the charge loop run again but does not switch charging back on by
    // itself.
    EXPECT_FALSE(state.Charging);
    EXPECT_FALSE(ownPort.dtr());
    EXPECT_FALSE(up.Charging);
}

}  // namespace
