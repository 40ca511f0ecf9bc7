// The watch's settings read and written against the simulated pod: the frames it hears, words
// that fail on the way, and other exchanges that try to cut in.
#include "support/BuiltLanguage.h"
#include "support/SimLink.h"

#include "app/TextIds.h"
#include "device/PodCommands.h"
#include "device/PodController.h"
#include "watch/WatchTransfer.h"

#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using namespace lanewise::watch;
using lanewise::testing::LogCapture;

namespace {

// A fault on every try of the command aimed at one address.
Fault at(quint8 command, quint32 address, FaultKind kind, qint64 value = 1) {
    Fault f;
    f.kind = kind;
    f.value = value;
    f.times = -1;
    f.command = command;
    f.address = address;
    return f;
}

class WatchTransfer : public lanewise::testing::SimLinkTest {
protected:
    WatchTransfer() {
        defaultValues(app);
        clearFrames();
    }
    void clearFrames() { pod.clearFrames(); }

    // The frames of one command the pod heard, as (address, value) or the address alone.
    std::vector<WatchWord> writes() const {
        std::vector<WatchWord> out;
        for (const auto& f : pod.frames()) {
            if (f.code == podcmd::WriteWord && f.words.size() == 2) {
                out.push_back({f.words[0], f.words[1]});
            }
        }
        return out;
    }
    std::vector<quint32> reads() const {
        std::vector<quint32> out;
        for (const auto& f : pod.frames()) {
            if (f.code == podcmd::ReadWord && !f.words.empty()) {
                out.push_back(f.words[0]);
            }
        }
        return out;
    }
    static std::vector<WatchWord> all(const AppState& a) {
        const auto w = watchWords(a);
        return {w.begin(), w.end()};
    }

    const lanewise::testing::ActiveLanguage english;
    AppState app;
};

TEST_F(WatchTransfer, TheFactoryRecordsGoOutAs44FramesAndReadBack) {
    LogCapture log;
    const SetWatchResult written = set_Watch(link, app);
    EXPECT_EQ(written.outcome, WriteOutcome::Written);
    EXPECT_EQ(writeMessage(written.outcome), languageText(texts::WatchWritten));
    EXPECT_EQ(writes(), all(app));
    EXPECT_EQ(pod.frames().size(), 44u);
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().first().startsWith(
        QStringLiteral("link tx 00 00 FF FF FF FF 01 00 0C 00 08 08 00 00 00 00 C7 2E E5 C8 rx")))
        << log.lines().first().toStdString();
    EXPECT_EQ(pod.frames().back().words, (std::vector<quint32>{0x080800E4, 30}));

    // Read back into records that differ in every field the watch holds.
    AppState back;
    clearFrames();
    EXPECT_EQ(uploadWatch(link, back), ReadOutcome::Read);
    EXPECT_EQ(back.Users, app.Users);
    EXPECT_EQ(back.alarmLCD, app.alarmLCD);
    EXPECT_EQ(back.Users[2].Distancem, 100);
    std::vector<quint32> addresses;
    for (const auto& w : all(app)) {
        addresses.push_back(w.address);
    }
    EXPECT_EQ(reads(), addresses);
    // The contrast word's answer: 1024 and its CRC.
    EXPECT_EQ(
        log.lines().filter(QStringLiteral("link tx 00 00 FF FF FF FF 00 01 18 00 08 08 ")).size(),
        1);
    EXPECT_TRUE(log.lines()
                    .filter(QStringLiteral("link tx 00 00 FF FF FF FF 00 01 18 00 08 08 "))
                    .first()
                    .contains(QStringLiteral("00 04 00 00 98 90 99 3F ->")));
}

TEST_F(WatchTransfer, ChangedRecordsReachTheWatchWordForWord) {
    app.alarmLCD.LCD = contrastWord(3);
    app.Users[0] = {.Units = false,
                    .Weightkg = 80,
                    .Weightlbs = 176,
                    .Arm = false,
                    .PoolLength = 33,
                    .HR = false,
                    .Vibrate = 2,
                    .VibrateLaps = 30,
                    .VibrateSeconds = 0,
                    .VibrateMinutes = 1,
                    .VibrateHours = 0,
                    .Age = 41,
                    .Distancem = 5,
                    .Gender = false};
    ASSERT_EQ(set_Watch(link, app).outcome, WriteOutcome::Written);
    const Watch& w = pod.watch();
    EXPECT_EQ(w.word(watchmap::LCD), 3072u);
    for (const quint32 zero : {0x0808000Cu, 0x0808003Cu, 0x08080040u, 0x0808004Cu, 0x08080054u}) {
        EXPECT_EQ(w.word(zero), 0u) << std::hex << zero;
    }
    EXPECT_EQ(w.word(0x08080050), 33u);
    // The distance is not on the watch: read back, it follows laps and pool length.
    AppState back;
    ASSERT_EQ(uploadWatch(link, back), ReadOutcome::Read);
    EXPECT_EQ(back.Users[0].Distancem, 990);
    EXPECT_EQ(back.Users[0].Age, 41);
}

TEST_F(WatchTransfer, TheRecordsTakeTheWordsOnlyWhenAllArrived) {
    // The records differ from the watch before and after the failing word.
    AppState before = app;
    before.alarmLCD.UserNo = 3;
    before.Users[0].Weightkg = 70;
    before.Users[1].Age = 77;
    app = before;
    pod.watch().setWord(0x08080078 + watchmap::user::Age, 50);
    pod.addFault(at(podcmd::ReadWord, 0x08080078 + watchmap::user::VibrateLaps, FaultKind::BadCrc));
    EXPECT_EQ(uploadWatch(link, app), ReadOutcome::Incomplete);
    EXPECT_EQ(readMessage(ReadOutcome::Incomplete), languageText(texts::WatchNoAnswer));
    EXPECT_EQ(app.Users, before.Users);
    EXPECT_EQ(app.alarmLCD, before.alarmLCD);
    // The words before it were asked once each, the failing one four times, none after it.
    const auto asked = reads();
    ASSERT_EQ(asked.size(), 5u + 13u + 8u + 4u);
    EXPECT_EQ(asked.back(), 0x08080078 + watchmap::user::VibrateLaps);

    // Once it answers, the read goes through.
    pod.clearFaults();
    EXPECT_EQ(uploadWatch(link, app), ReadOutcome::Read);
    EXPECT_EQ(app.Users[1].Age, 50);
}

TEST_F(WatchTransfer, AWatchThatDoesNotAnswerIsAskedForOneWord) {
    const AppState before = app;
    app.Users[0].Age = 12;
    const AppState held = app;
    pod.setSeated(false);
    EXPECT_EQ(uploadWatch(link, app), ReadOutcome::NoAnswer);
    EXPECT_EQ(readMessage(ReadOutcome::NoAnswer), languageText(texts::WatchNoAnswer));
    EXPECT_EQ(app.Users, held.Users);
    EXPECT_EQ(reads(), std::vector<quint32>(4, watchmap::Alarm));

    clearFrames();
    EXPECT_EQ(set_Watch(link, before).outcome, WriteOutcome::NoAnswer);
    EXPECT_EQ(writeMessage(WriteOutcome::NoAnswer), languageText(texts::WatchNoAnswer));
    EXPECT_EQ(writes(), std::vector<WatchWord>(4, WatchWord{watchmap::Alarm, 0}));
}

TEST_F(WatchTransfer, ALaterWordThatFailsEndsItsBlockAndIsReported) {
    // Word 3 of the second user: the rest of that record is left, the third user is written.
    const quint32 failing = 0x08080078 + watchmap::user::Weightkg;
    pod.addFault(at(podcmd::WriteWord, failing, FaultKind::Status, podstatus::WriteProtected));
    const SetWatchResult r = set_Watch(link, app);
    EXPECT_EQ(r.outcome, WriteOutcome::Incomplete);
    EXPECT_EQ(writeMessage(r.outcome), languageText(texts::WatchWriteIncomplete));
    EXPECT_NE(writeMessage(r.outcome), writeMessage(WriteOutcome::Written));
    auto expected = all(app);
    const WatchWord tried = expected[5 + 13 + 2];
    expected.erase(expected.begin() + 5 + 13 + 3, expected.begin() + 5 + 26);
    expected.insert(expected.begin() + 5 + 13 + 2, 3, tried);  // four attempts in all
    EXPECT_EQ(writes(), expected);

    // An alarm-minutes word that fails leaves the contrast and the user number out.
    clearFrames();
    pod.clearFaults();
    pod.addFault(at(podcmd::WriteWord, watchmap::AlarmMinutes, FaultKind::NoStatus));
    EXPECT_EQ(set_Watch(link, app).outcome, WriteOutcome::Incomplete);
    const auto heard = writes();
    ASSERT_EQ(heard.size(), 3u + 3u + 39u);
    EXPECT_EQ(heard[6].address, 0x0808003Cu);
}

TEST_F(WatchTransfer, RecordsOutOfRangeAreReportedAndNothingIsSent) {
    app.Users[2].Age = 200;
    app.Users[1].Vibrate = 9;
    const SetWatchResult r = set_Watch(link, app);
    EXPECT_EQ(r.outcome, WriteOutcome::OutOfRange);
    EXPECT_EQ(r.outOfRange, (std::vector<RangeFailure>{{1, WatchField::Vibrate, Verdict::Above},
                                                       {2, WatchField::Age, Verdict::Above}}));
    EXPECT_TRUE(writeMessage(r.outcome).isEmpty());
    EXPECT_TRUE(pod.frames().empty());
}

// The main window's charge loop, with nothing of a window behind it.
struct QuietWindow : PodWindow {
    void setStatus(PodStatus) override {}
    void chargeLoopTimer(bool) override {}
    void hrConnectTimer(bool) override {}
    QList<PortInfo> ports() override { return {}; }
    QDateTime now() override { return {}; }
};

TEST_F(WatchTransfer, NothingElseGetsBetweenARequestAndItsAnswer) {
    QuietWindow window;
    PodController controller(link, window);
    state.Connected = true;
    state.PODCONNECT = true;
    LogCapture log;
    int ticks = 0;
    int intruders = 0;
    // A charge-loop tick and a second press, each inside one of the transfer's waits.
    QTimer::singleShot(0, [&] {
        ++ticks;
        controller.ChargeLoopTimer_Action();
        AppState other;
        if (uploadWatch(link, other) == ReadOutcome::Busy &&
            set_Watch(link, app).outcome == WriteOutcome::Busy) {
            ++intruders;
        }
    });
    EXPECT_EQ(set_Watch(link, app).outcome, WriteOutcome::Written);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(intruders, 1);
    EXPECT_EQ(log.count(QStringLiteral("charge loop tick skipped: the link is busy")), 1);
    EXPECT_EQ(pod.frames().size(), 44u);
    EXPECT_EQ(writes(), all(app));

    // The same for a read.
    clearFrames();
    QTimer::singleShot(0, [&] { controller.ChargeLoopTimer_Action(); });
    EXPECT_EQ(uploadWatch(link, app), ReadOutcome::Read);
    EXPECT_EQ(pod.frames().size(), 44u);
    EXPECT_EQ(log.count(QStringLiteral("charge loop tick skipped: the link is busy")), 2);
}

}  // namespace
