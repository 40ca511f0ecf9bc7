// The self-test over the in-process simulator: the factory watch's whole report, and the lines
// of each way the pod and the watch can answer.
#include "support/Golden.h"
#include "support/SimLink.h"

#include "FreshPod.h"

#include "device/PodCommands.h"
#include "diagnostics/SelfTest.h"

#include <QTimer>
#include <functional>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::diagnostics::PodDiagnostics;
using lanewise::diagnostics::TextRunReport;
using lanewise::testing::fault;
using lanewise::testing::matchesGoldenFile;
using lanewise::testing::SimLinkTest;

namespace {

// Three seconds, in the unit elapsed() is compared in. It is the least time a run may take when
// the settle wait is not cut short, and a tenth of it is the most when it is.
constexpr qint64 kSettleMicros = 3000000;

// Narrows a fault to one address, so other frames with the same command are still answered. The
// last two parameters are swapped against fault(), which takes value before times.
Fault at(FaultKind kind, int command, qint64 address, int times = -1, qint64 value = 1) {
    Fault f = fault(kind, value, times, command);
    f.address = address;
    return f;
}

// Runs the self-test on the base fixture's simulated pod and link, and records what it does to the
// charge loop.
class SelfTest : public SimLinkTest {
protected:
    SelfTest() {
        link.setChargeLoopSwitch([this](bool on) { chargeLoop.push_back(on); });
    }
    // Only for runs expected to be accepted, since a refused one returns false. The text holds
    // this run alone, because a run replaces what the report held.
    QString run() {
        EXPECT_TRUE(PodDiagnostics(link, report));
        return report.text();
    }
    // chargeLoop is not cleared here, so its entries pile up over the cases of a table.
    void fresh() {
        lanewise::testing::freshPod(transport, pod, state, link);
        report.empty();
    }

    TextRunReport report;
    // One entry per switch call, in order: a complete run adds false, then true.
    std::vector<bool> chargeLoop;
};

TEST_F(SelfTest, TheFactoryWatchGivesItsWholeReport) {
    pod.watch().setLogStart(0, true);
    pod.watch().setLogStart(1001, true);
    const QString text = run();
    EXPECT_TRUE(matchesGoldenFile(text.toLatin1(), QStringLiteral("diagnostics"),
                                  QStringLiteral("selftest-factory.txt")));
    // One bracket over the whole run, and RTS left on.
    EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true}));
    EXPECT_EQ(state.commsNesting, 0);
    EXPECT_TRUE(pod.rts());
    // The gate, then channels 0, 2, 0, 2, 1, 3, 4.
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 8);
}

struct Path {
    const char* name;
    std::function<void(podsim::PodSimulator&)> setUp;
    std::vector<const char*> lines;   // each stands whole in the report
    std::vector<const char*> absent;  // texts the report does not hold
};

TEST_F(SelfTest, EachAnswerGivesItsLines) {
    const Path paths[] = {
        {"an answer with RTS off",
         [](PodSimulator& pod) { pod.setAnswerCheckWithRtsOff(true); },
         {"Unconnect? ", "Pod loopback ok ", "Watch comms ok ", "RTC offset 0"},
         {"Unconnect ok"}},
        {"failed bitmap",
         [](PodSimulator& pod) {
             // Four unanswered header requests use up the retries. The write protection line is
             // still expected, so the run goes on after this failure.
             pod.addFault(fault(FaultKind::NoEcho, 1, 4, podcmd::GetLogHeader));
         },
         {"Failed after retries ", "WRP 1 "},
         {}},
        {"9-byte write protection answer",
         [](PodSimulator& pod) {
             pod.addFault(fault(FaultKind::ExtraLead, 1, 1, podcmd::ReadWRP));
         },
         {"WRP 1 ", "POST PASS "},
         {"CRC fail"}},
        {"write protection answer failing its CRC",
         [](PodSimulator& pod) { pod.addFault(fault(FaultKind::BadCrc, 1, 1, podcmd::ReadWRP)); },
         {"CRC fail ", "POST PASS "},
         {"WRP"}},
        {"no write protection answer",
         [](PodSimulator& pod) { pod.addFault(fault(FaultKind::NoEcho, 1, 1, podcmd::ReadWRP)); },
         {"POST PASS ", "RTC offset 0"},
         {"WRP", "CRC fail"}},
        {"write protection off",
         [](PodSimulator& pod) { pod.watch().writeProtected = false; },
         {"WRP 0 "},
         {}},
        {"power-on test not run",
         [](PodSimulator& pod) { pod.watch().setWord(watchmap::SelfTest, 0); },
         {"POST NOT RUN? 0"},
         {"POST PASS"}},
        {"power-on test word all ones",
         [](PodSimulator& pod) { pod.watch().setWord(watchmap::SelfTest, 0xFFFFFFFF); },
         {"POST NOT RUN? 4294967295"},
         {"-1"}},
        {"clock offset all ones",
         [](PodSimulator& pod) { pod.watch().setWord(watchmap::ClockOffset, 0xFFFFFFFF); },
         {"RTC offset 4294967295"},
         {}},
        {"unreadable power-on test and settings word",
         [](PodSimulator& pod) {
             // The address matters: several words are read with ReadWord, and the other lines must
             // still appear. A silent word and one with a bad CRC both drop their line.
             pod.addFault(at(FaultKind::NoEcho, podcmd::ReadWord, watchmap::SelfTest));
             pod.addFault(at(FaultKind::BadCrc, podcmd::ReadWord, watchmap::ClockFormat));
         },
         {"RTC offset 0", "Application version 112", "Alarm 0"},
         {"POST", "AMPM"}},
        {"user word all ones",
         [](PodSimulator& pod) {
             // Only record 2 is changed; users 1 and 3 keep 65, which shows the records are read
             // separately.
             pod.watch().setWord(watchmap::userRecord(2) + watchmap::user::Weightkg, 0xFFFFFFFF);
         },
         {"User2 weight kg 4294967295", "User1 weight kg 65", "User3 weight kg 65"},
         {}},
        {"thermistor above full scale",
         [](PodSimulator& pod) {
             // Channel 0 is read three times. The gate gets 2048, so the run proceeds; the
             // temperature and the voltage then get 4096. With 3 V at 4095, 4096 gives 4096 * 3 /
             // 4095 = 3.0007327. That is above full scale, where the temperature is reported as
             // -300 and not as nan.
             pod.scriptAdc(0, {2048, 4096, 4096});
         },
         {"Battery T -300 Chip T 30.040802", "Thermistor 3.0007327 Chip 0.50329673"},
         {"nan"}},
        {"chip channel not answering",
         [](PodSimulator& pod) { pod.addFault(at(FaultKind::NoEcho, podcmd::ReadADC, 2)); },
         {"Battery T 24.987165 Chip T -300", "Thermistor 1.5003663 Chip -2"},
         {}},
    };
    // Each case starts from a fresh pod, so faults and changed words do not carry over to the
    // next.
    for (const Path& p : paths) {
        fresh();
        p.setUp(pod);
        const QString text = run();
        for (const char* line : p.lines) {
            // The line must be bounded by line breaks or the start of the text, trailing space
            // included: "Alarm 0" is not met by "Alarm 07".
            EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + QLatin1String(line) +
                                      QStringLiteral("\r\n")) ||
                        text.startsWith(QLatin1String(line) + QStringLiteral("\r\n")))
                << p.name << ": no line \"" << line << "\" in\n"
                << text.toStdString();
        }
        for (const char* part : p.absent) {
            // A plain substring search, stricter than the line match: "WRP" rules out both "WRP 1
            // " and "WRP 0 ".
            EXPECT_FALSE(text.contains(QLatin1String(part))) << p.name << ": " << part;
        }
        EXPECT_EQ(state.commsNesting, 0) << p.name;
    }
}

TEST_F(SelfTest, WithoutPodOrWatchTheRunEndsEarly) {
    // An unseated watch leaves the pod itself answering, so the loopback passes and the watch
    // check is what fails.
    pod.setSeated(false);
    EXPECT_EQ(run(),
              QStringLiteral("Unconnect ok \r\nPod loopback ok \r\nWatch comms or no watch? \r\n"));
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadWord), 0);

    // With the port closed the loopback fails too. The clock restarts here so that only this
    // second run is timed.
    transport.close();
    restartClock();
    EXPECT_EQ(run(), QStringLiteral("Unconnect ok \r\nPod loopback? \r\n"));
    // The settle wait runs its whole time, and the bracket still closes.
    EXPECT_GE(elapsed(), kSettleMicros);
    // Two runs, each with its own off and on, although both ended early.
    EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true, false, true}));
}

TEST_F(SelfTest, TheSettleWaitEndsAtTheEighthByte) {
    pod.setSeated(false);
    for (const int bytes : {7, 8}) {
        // These bytes arrive when RTS rises, during the settle wait. Seven leave it to run out;
        // the eighth ends it.
        pod.setBytesOnRtsRise(QByteArray(bytes, '\x11'));
        restartClock();
        EXPECT_EQ(run(), QStringLiteral(
                             "Unconnect ok \r\nPod loopback ok \r\nWatch comms or no watch? \r\n"))
            << bytes;
        if (bytes == 7) {
            EXPECT_GE(elapsed(), kSettleMicros);
        } else {
            // A tenth leaves room for the run's other waits while still ruling out a full settle
            // wait.
            EXPECT_LT(elapsed(), kSettleMicros / 10);
        }
    }
}

TEST_F(SelfTest, ASecondRunReplacesTheReportAndOneFromInsideAWaitIsRefused) {
    report.setText(QStringLiteral("typed by hand\r\n"));
    pod.setSeated(false);
    TextRunReport other;
    other.setText(QStringLiteral("untouched"));
    // Starts true, so the test also fails if the timer does not fire during the run.
    bool nested = true;
    // A zero timer fires once events are processed, which happens inside the first run's waits, so
    // this call comes while that run is still active.
    QTimer::singleShot(0, [&] { nested = PodDiagnostics(link, other); });
    run();
    EXPECT_FALSE(nested);
    EXPECT_EQ(other.text(), QStringLiteral("untouched"));
    EXPECT_TRUE(report.text().startsWith(QStringLiteral("Unconnect ok \r\n")));
    // The refused run sent nothing: two link checks are the first run's.
    EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), 2);
}

// A report whose window closes once a given line has been written.
class ClosingReport : public TextRunReport {
public:
    explicit ClosingReport(QString after) : after_(std::move(after)) {}
    // Worked out from the text at each query, so it turns true as soon as the awaited text is
    // written.
    bool closing() const override { return text().contains(after_); }

private:
    QString after_;
};

TEST_F(SelfTest, AWindowClosingEndsTheRunAtItsNextStep) {
    ClosingReport closing(QStringLiteral("Pod loopback ok "));
    // A run cut short by its window still returns true; false is for a refused one.
    EXPECT_TRUE(PodDiagnostics(link, closing));
    EXPECT_EQ(closing.text(), QStringLiteral("Unconnect ok \r\nPod loopback ok \r\n"));
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 0);
    EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true}));
    EXPECT_TRUE(pod.rts());

    ClosingReport inStages(QStringLiteral("Alarm hours "));
    EXPECT_TRUE(PodDiagnostics(link, inStages));
    // The awaited text ends before the value, yet the value and line break follow: a line begun is
    // finished before the run stops.
    EXPECT_TRUE(inStages.text().endsWith(QStringLiteral("\r\nAlarm hours 0\r\n")));
    EXPECT_EQ(state.commsNesting, 0);
}

}  // namespace
