// The automatic upload of one log, against a loopback service: what each answer leaves
// behind (the marker, the gate, the result), the checks that post nothing, and what the
// debug log is told.
#include "export/online/LapcloudUpload.h"
#include "export/online/OnlineFixture.h"

#include "platform/Dates.h"
#include "platform/Files.h"
#include "support/BuiltLanguage.h"
#include "support/LogBuilder.h"
#include "support/LogCapture.h"
#include "support/RecordingSteps.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lanewise::testing {
namespace {

using exports::UploadResult;
using Check = UploadResult::Check;

class FakeUploadWindow : public online::LapcloudUploadWindow {
public:
    std::vector<std::string> calls;
    int month = 0;
    bool isClosing = false;

    void showOpenWaterMessage() override { calls.push_back("open water"); }
    void setCalendarMonth(int m) override { month = m; }
    void setExportEnabled(bool enabled) override {
        calls.push_back(enabled ? "exports on" : "exports off");
    }
    void closeSetUpWindow() override { calls.push_back("close settings"); }
    void tellMarkerNotWritten(const QString& name) override {
        calls.push_back("marker not written " + name.toStdString());
    }
    bool closing() override { return isClosing; }
};

// 14 March 2014 (day slot 73), 10:05:30.
constexpr int kYear = 2014;
constexpr int kDay = 73;

class LapcloudUpload : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        ensureDataFolder();
        for (const QString& name : QDir(dataFolder()).entryList({QStringLiteral("*.xml")})) {
            QFile::remove(dataFile(name));
        }
        user.UserNumber = 1;
        user.User1 = QStringLiteral("Ann");
        user.UserEmail = QString::fromLatin1(kEmail);
        user.UserPassword = QString::fromLatin1(kPassword);
        before = displayLocale();
        setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override {
        setDisplayLocale(before);
        setReplaceFault({});
        OnlineFixture::TearDown();
    }

    void addLog(LogFigures spec) {
        if (spec.time.isEmpty()) {
            spec.time = QStringLiteral("10:05:30");
        }
        if (spec.sets.empty()) {
            spec.sets = {{.laps = 4, .duration = QStringLiteral("00:02:00"), .strokes = 18}};
        }
        addAt(store, kYear, kDay, spec);
    }

    UploadResult upload(int index = 0) {
        online::LapcloudUploadState state{store,        user,       Year, drawlogdate,
                                          PageReceived, Exportcomp, gate};
        return online::ExportLapcloudMethod(state, window, steps, *socket, {kYear, kDay, index});
    }

    // The marker of the log at 10:05:30 on the test day, as stored markers are named.
    static QString markerPath() { return dataFile(QStringLiteral("14032014100530.xml")); }

    ActiveLanguage language;
    Store store;
    UserFileFields user;
    int Year = 0;
    QDateTime drawlogdate;
    int PageReceived = 1;
    int Exportcomp = 0;
    bool gate = true;
    FakeUploadWindow window;
    RecordingSteps steps;
    QLocale before;
};

struct AnswerCase {
    Script script;
    UploadResult::Answer answer;
    int status;
    bool marker;
    bool gateAfter;
};

class LapcloudUploadAnswers : public LapcloudUpload,
                              public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LapcloudUploadAnswers, OnlyAnAcceptedUploadKeepsItsMarker) {
    const AnswerCase& c = GetParam();
    answerWith(c.script);
    addLog({});

    const UploadResult r = upload();

    EXPECT_EQ(r.kind, UploadResult::Kind::Posted);
    EXPECT_EQ(r.answer, c.answer);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.accepted(), c.marker);
    EXPECT_EQ(QFileInfo::exists(markerPath()), c.marker);
    EXPECT_EQ(gate, c.gateAfter);
    EXPECT_EQ(PageReceived, 0);  // only the answer handler sets it
    // The window shows the log's day before the post, and the Export item is off only
    // while the post waits.
    EXPECT_EQ(Year, kYear);
    EXPECT_EQ(drawlogdate.date(), QDate(2014, 3, 14));
    EXPECT_EQ(window.month, 3);
    EXPECT_THAT(steps.calls, ::testing::ElementsAre("SelectLog", "DrawLogs"));
    EXPECT_THAT(window.calls,
                ::testing::ElementsAre("exports off", "close settings", "exports on"));

    ASSERT_GE(server.requests().size(), 1u);
    const QByteArray body = server.requests().front().body;
    EXPECT_TRUE(body.startsWith("<lapcloudWorkout>"));
    EXPECT_TRUE(body.contains("<password>pw1</password>"));
    EXPECT_EQ(server.requests().front().header("Authorization"), QByteArray(kAnnAuthorization));
    if (c.marker) {
        const auto kept = readFileBytes(markerPath());
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->contains("<password></password>"));
        EXPECT_FALSE(kept->contains("pw1"));
        QByteArray expected = body;
        expected.replace("<password>pw1</password>", "<password></password>");
        EXPECT_EQ(*kept, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LapcloudUploadAnswers,
    ::testing::Values(AnswerCase{Script::Ok, UploadResult::Answer::Page, 200, true, true},
                      AnswerCase{Script::Created, UploadResult::Answer::Page, 201, false, true},
                      AnswerCase{Script::Unauthorized, UploadResult::Answer::Page, 401, false,
                                 false},
                      AnswerCase{Script::Unsupported, UploadResult::Answer::Page, 415, false, true},
                      AnswerCase{Script::ServerError, UploadResult::Answer::Page, 500, false, true},
                      AnswerCase{Script::Dropped, UploadResult::Answer::Error, 0, false, true},
                      AnswerCase{Script::Late, UploadResult::Answer::TimedOut, 0, false, true}),
    [](const auto& info) { return std::string(scriptName(info.param.script)); });

// The first connection drops before an answer; a second would be answered. The upload is the
// post that dropped: sent once, an error, and no marker.
TEST_F(LapcloudUpload, ADroppedConnectionIsAnErrorAndNothingIsSentAgain) {
    int requests = 0;
    server.setHandler([&requests](const HttpRequest&) {
        return scripted(++requests == 1 ? Script::Dropped : Script::Ok);
    });
    addLog({});
    const UploadResult r = upload();
    EXPECT_EQ(r.kind, UploadResult::Kind::Posted);
    EXPECT_EQ(r.answer, UploadResult::Answer::Error);
    EXPECT_FALSE(r.accepted());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(markerPath()));
    EXPECT_TRUE(gate);
}

TEST_F(LapcloudUpload, AMarkedLogPostsNothingAndARefusedAccountClosesTheGate) {
    answerWith(Script::Ok);
    addLog({});
    EXPECT_TRUE(upload().accepted());
    steps.calls.clear();

    const UploadResult again = upload();
    EXPECT_EQ(again.kind, UploadResult::Kind::AlreadyUploaded);
    EXPECT_TRUE(steps.calls.empty());
    EXPECT_EQ(server.requests().size(), 1u);

    answerWith(Script::Unauthorized);
    addLog({.time = QStringLiteral("11:00:00")});
    EXPECT_EQ(upload(1).status, 401);
    EXPECT_FALSE(gate);
    addLog({.time = QStringLiteral("12:00:00")});
    EXPECT_EQ(upload(2).check, Check::GateClosed);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(LapcloudUpload, ChecksThatPostNothing) {
    struct Case {
        const char* what;
        LogFigures log;
        int index;
        Check check;
        bool openWaterMessage;
    };
    const Case cases[] = {
        {"no log at the place", {}, 5, Check::NoLog, false},
        {"another watch user's", {.user = 2}, 0, Check::OtherUser, false},
        {"deleted", {.edited = QStringLiteral("deleted")}, 0, Check::Deleted, false},
        {"a pool of exactly one metre", {.pool = 1.0}, 0, Check::OpenWater, true},
        {"a pool that is no number", {.pool = std::nan("")}, 0, Check::OpenWater, true},
    };
    answerWith(Script::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.clear();
        window.calls.clear();
        steps.calls.clear();
        addLog(c.log);
        const UploadResult r = upload(c.index);
        EXPECT_EQ(r.kind, UploadResult::Kind::NotPosted);
        EXPECT_EQ(r.check, c.check);
        EXPECT_FALSE(r.accepted());
        EXPECT_EQ(window.calls.size(), c.openWaterMessage ? 1u : 0u);
        EXPECT_TRUE(steps.calls.empty());
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LapcloudUpload, ALogWithoutSetsShowsItsDayButPostsNothing) {
    answerWith(Script::Ok);
    addAt(store, kYear, kDay, {.time = QStringLiteral("10:05:30")});
    const UploadResult r = upload();
    EXPECT_EQ(r.check, Check::NoSets);
    EXPECT_THAT(steps.calls, ::testing::ElementsAre("SelectLog", "DrawLogs"));
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(QFileInfo::exists(markerPath()));
}

TEST_F(LapcloudUpload, AMarkerThatCannotBeWrittenIsReportedAndTheLogIsNotUploaded) {
    answerWith(Script::Ok);
    addLog({});
    setReplaceFault([](const QString&) { return WriteStatus::CommitFailed; });
    const UploadResult r = upload();
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.markerWritten);
    EXPECT_FALSE(r.accepted());
    EXPECT_FALSE(QFileInfo::exists(markerPath()));
    EXPECT_THAT(window.calls, ::testing::Contains("marker not written 14032014100530.xml"));
    setReplaceFault({});
    // The next export posts the log again.
    EXPECT_TRUE(upload().accepted());
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(LapcloudUpload, TheLastOfAnExportIsTaggedAndAClosingWindowPostsNothing) {
    answerWith(Script::Ok);
    addLog({});
    addLog({.time = QStringLiteral("11:00:00")});
    std::vector<bool> last;
    QObject::connect(socket.get(), &online::Socket1::answered,
                     [&last](const online::Post& post) { last.push_back(post.lastOfExport()); });
    Exportcomp = 1;
    EXPECT_TRUE(upload(0).accepted());
    EXPECT_THAT(last, ::testing::ElementsAre(true));

    window.isClosing = true;
    EXPECT_EQ(upload(1).check, Check::WindowClosing);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(LapcloudUpload, ASecondUploadWhileOneWaitsIsRefused) {
    answerWith(Script::Late);
    setTimeoutSeconds(2);
    addLog({});
    const online::Post waiting = socket->postUpload("<a/>", {}, false);
    const UploadResult r = upload();
    EXPECT_EQ(r.check, Check::UploadBusy);
    EXPECT_FALSE(QFileInfo::exists(markerPath()));
    socket->abort(waiting);
}

// How the upload ends, in the debug log: a closed gate, a refused account, the end of the
// method otherwise.
TEST_F(LapcloudUpload, TheDebugLogTellsAClosedGateAndARefusedAccount) {
    struct Case {
        const char* name;
        bool gateOpen;
        Script script;
        QStringList lines;
    };
    const Case cases[] = {
        {"the gate closed", false, Script::Ok, {"rivar email false"}},
        {"a refused account", true, Script::Unauthorized, {"exiting export"}},
        {"an accepted upload", true, Script::Ok, {"export lapcloud method done"}},
    };
    const QStringList ends = {"rivar email false", "exiting export", "export lapcloud method done"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = Store();
        QFile::remove(markerPath());
        gate = c.gateOpen;
        answerWith(c.script);
        addLog({});
        LogCapture capture;
        upload();
        QStringList lines;
        for (const QString& line : capture.lines()) {
            if (ends.contains(line)) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(LapcloudUpload, TheDebugLogHoldsNoPasswordAndNoAuthorization) {
    LogCapture capture;
    answerWith(Script::Ok);
    addLog({});
    EXPECT_TRUE(upload().accepted());
    socket->wait(socket->postTest("TESTING", {user.UserEmail, user.UserPassword}));
    ASSERT_FALSE(capture.lines().isEmpty());
    for (const QString& line : capture.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("pw1"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive))
            << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(kAnnAuthorization).mid(6)))
            << line.toStdString();
    }
}

}  // namespace
}  // namespace lanewise::testing
