// What the main window tells the user of each answer: chosen by the post the answer belongs
// to, a test or an upload, the last of an export or not.
#include "export/online/OnlineAnswers.h"
#include "export/online/OnlineFixture.h"

#include "app/userfile/PasswordKey.h"
#include "export/online/OnlineSettings.h"
#include "support/BuiltLanguage.h"

#include <QSettings>

namespace lanewise::testing {
namespace {

using online::AnswerReport;

enum class Made { Test, Upload, LastUpload };

struct ReportCase {
    const char* what;
    Made made;
    Script script;
    std::string message;
    bool closeExportWindows;
    bool closeSingleLogWindow;
};

// Stands for the message of a connection that failed, which names the server's port.
const std::string kUnreachable = "<unreachable>";

const std::string kCredentials =
    "Error: 401. Please ensure your username and password are correct and try again.";

class OnlineAnswers : public OnlineFixture {
protected:
    ActiveLanguage language;
};

TEST_F(OnlineAnswers, EachAnswerIsReportedForItsOwnPost) {
    const std::string failed = online::kTestFailed;
    const ReportCase cases[] = {
        {"test 401", Made::Test, Script::Unauthorized, failed, false, false},
        {"test 415", Made::Test, Script::Unsupported, "Test successful", false, false},
        {"test 200", Made::Test, Script::Ok, "Test successful", false, false},
        {"test 500", Made::Test, Script::ServerError, "", false, false},
        {"test dropped", Made::Test, Script::Dropped, kUnreachable, false, false},
        {"upload 200", Made::Upload, Script::Ok, "", false, false},
        {"last upload 200", Made::LastUpload, Script::Ok, "Export Complete", false, true},
        {"upload 201", Made::Upload, Script::Created,
         "Error: 201. Please check your internet connection or try again later.", true, false},
        {"last upload 401", Made::LastUpload, Script::Unauthorized, kCredentials, true, false},
        {"upload 500", Made::Upload, Script::ServerError,
         "Error: 500. Please check your internet connection or try again later.", true, false},
        // A failed upload is over: its export's windows close.
        {"upload dropped", Made::Upload, Script::Dropped, kUnreachable, true, false},
        {"upload late", Made::LastUpload, Script::Late,
         "Lapcloud did not answer in time. Please check your internet connection or try again "
         "later.",
         true, false},
    };
    const std::string unreachable =
        "Lapcloud could not be reached at 127.0.0.1:" + std::to_string(server.serverPort()) +
        " (error 102). Please check your internet connection and the service's address or try "
        "again later.";
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith(c.script);
        const online::Account account{QString::fromLatin1(kEmail), QString::fromLatin1(kPassword)};
        const online::Post post =
            c.made == Made::Test ? socket->postTest("TESTING", account)
                                 : socket->postUpload("<w/>", account, c.made == Made::LastUpload);
        socket->wait(post);
        const AnswerReport report = online::reportFor(post);
        EXPECT_EQ(report.message.toStdString(),
                  c.message == kUnreachable ? unreachable : c.message);
        EXPECT_EQ(report.closeExportWindows, c.closeExportWindows);
        EXPECT_EQ(report.closeSingleLogWindow, c.closeSingleLogWindow);
    }
}

// The reserved default host names no service: nothing is sent, and the user is told where the
// address is set.
TEST_F(OnlineAnswers, WithoutAServiceHostNothingIsSentAndTheUserIsToldWhy) {
    QSettings(programSettingsPath(), QSettings::IniFormat)
        .remove(QLatin1String(online::kLapcloudHostName));
    ASSERT_FALSE(online::uploadHostSet());
    answerWith(Script::Ok);
    const std::string notSet =
        "The address of Lapcloud is not set so nothing was sent. Please "
        "enter the service's host as LapcloudHost in the settings file " +
        programSettingsPath().toStdString() + ".";
    for (const Made made : {Made::Test, Made::Upload, Made::LastUpload}) {
        const online::Post post = made == Made::Test
                                      ? socket->postTest("TESTING", {})
                                      : socket->postUpload("<w/>", {}, made == Made::LastUpload);
        EXPECT_FALSE(post.finished());  // it ends as a sent one would, once waited for
        const online::Outcome& outcome = socket->wait(post);
        EXPECT_EQ(outcome.kind, online::Outcome::Kind::Error);
        EXPECT_TRUE(outcome.hostNotSet);
        const AnswerReport report = online::reportFor(post);
        EXPECT_EQ(report.message.toStdString(), notSet);
        EXPECT_EQ(report.closeExportWindows, made != Made::Test);
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(socket->uploadInFlight());
}

TEST_F(OnlineAnswers, AnAbandonedOrRefusedPostIsNotReported) {
    answerWith(Script::Late);
    const online::Post first = socket->postUpload("<a/>", {}, true);
    const online::Post refused = socket->postUpload("<b/>", {}, true);
    socket->abort(first);
    EXPECT_TRUE(online::reportFor(first).message.isEmpty());
    EXPECT_TRUE(online::reportFor(refused).message.isEmpty());
    EXPECT_FALSE(online::reportFor(first).closeSingleLogWindow);
}

}  // namespace
}  // namespace lanewise::testing
