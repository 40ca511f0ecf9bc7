// The menu uploads of every log and of the selected log, run through the main window's
// handlers against a loopback HTTPS server that its client alone trusts.
#include "export/ExportFixtures.h"
#include "support/AppFixture.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpsServer.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/PasswordKey.h"
#include "export/LapcloudExportWindow.h"
#include "export/LogFileName.h"
#include "export/OnlineExportCommands.h"
#include "export/UploadMarkers.h"
#include "export/online/OnlineSettings.h"
#include "export/workout/WorkoutDocument.h"
#include "mainwindow/Window1.h"
#include "platform/Dates.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "platform/widgets/ListBox.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>

namespace lanewise::testing {
namespace {

constexpr const char* kAuthorization = "Basic YW5uQGV4YW1wbGUuY29tOnB3MQ==";
const QString kRefused =
    "Error: 401. Please ensure your username and password are correct and try again.";
QString connectionProblem(int status) {
    return QStringLiteral("Error: %1. Please check your internet connection or try again later.")
        .arg(status);
}

HttpResponse reply(int status) {
    HttpResponse r;
    r.status = status;
    r.body = "answer";
    return r;
}
HttpResponse dropped() {
    HttpResponse r;
    r.drop = true;
    return r;
}

class OnlineUploadsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(server.isReady()) << "the loopback server needs openssl and TLS";
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.setValue(QLatin1String(online::kLapcloudHostName),
                          QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
        settings.sync();
        storeLanguage("7");
        app().Event_Open();
        flush();
        w = app().mainWindow();
        ASSERT_NE(w, nullptr);
        w->Socket1().sslConfiguration().setCaCertificates({server.certificate()});
        locale = displayLocale();
        setDisplayLocale(QLocale(QStringLiteral("en_GB")));
        w->state().UserEmail = "ann@example.com";
        w->state().UserPassword = "pw1";
        w->state().User1 = "Ann";
        // Each request is answered from the queue, 200 once it is empty; what the window
        // showed meanwhile is noted.
        server.setHandler([this](const HttpRequest& request) -> std::optional<HttpResponse> {
            bodies << QString::fromUtf8(request.body);
            exportEnabled << menuItem(w, "Export")->isEnabled();
            if (const LapcloudExportWindow* window = LapcloudExportWindow::instance().find()) {
                labels << window->ExportLabel->text();
            }
            if (onRequest) {
                onRequest();
            }
            if (answers.empty()) {
                return reply(200);
            }
            HttpResponse next = answers.front();
            answers.pop_front();
            return next;
        });
    }
    void TearDown() override {
        setReplaceFault({});
        setDisplayLocale(locale);
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.remove(QLatin1String(online::kLapcloudHostName));
        AppFixture::TearDown();
    }

    static QString text(TextId id) { return languageText(id); }
    // The start of the message of a connection that failed.
    QString unreachable() const {
        return QStringLiteral("Lapcloud could not be reached at 127.0.0.1:%1 (error ")
            .arg(server.serverPort());
    }
    static QString marker(const QDate& day, const QString& time) {
        return exports::uploadMarkerPath(day, time);
    }
    // Keeps the marker an accepted upload of the log at the place would keep, under the
    // stem (its current name by default); gives its bytes.
    QByteArray markUploaded(const QDate& day, int index,
                            workout::WorkoutStyle style = workout::WorkoutStyle::AllLogs,
                            QString stem = {}) {
        const Store& store = w->state().yeararray;
        const LogPlace place{day.year(), day.dayOfYear(), index};
        const auto document = workout::workoutDocument(store, place, w->state(), true, style);
        EXPECT_TRUE(document);
        if (!document) {
            return {};
        }
        if (stem.isEmpty()) {
            stem = exportnames::logStem(day, store.log(place)->LogTime);
        }
        const QByteArray bytes = document->marker.toUtf8();
        EXPECT_TRUE(replaceFile(dataFile(stem + ".xml"), bytes).ok());
        return bytes;
    }
    // The <name> of each document posted.
    QStringList postedNames() const {
        QStringList names;
        for (const QString& body : bodies) {
            names << body.section("<name>", 1).section("</name>", 0, 0);
        }
        return names;
    }
    void showDay(const QDate& day, int reallog = 0) {
        w->state().drawlogdate = QDateTime(day, QTime(0, 0));
        w->state().reallog = reallog;
        w->DrawLogs();
    }

    LoopbackHttpsServer server;
    Window1* w = nullptr;
    QLocale locale;
    std::deque<HttpResponse> answers;
    std::function<void()> onRequest;
    QStringList bodies;
    QList<bool> exportEnabled;
    QStringList labels;
};

// The export of every log.

class AllLogsUploadTest : public OnlineUploadsTest {
protected:
    void SetUp() override {
        OnlineUploadsTest::SetUp();
        Store& store = w->state().yeararray;
        // Five swims in store order, a heart-rate stopwatch log among them.
        store.addLog(QDate(2012, 12, 31), logAt("07:00:00", swimLog()));
        store.addLog(QDate(2013, 1, 1), logAt("08:00:00", swimHrLog()));
        store.addLog(QDate(2013, 1, 1), logAt("06:00:00", swimLog()));
        store.addLog(QDate(2013, 1, 2), hrChronoLog());
        store.addLog(QDate(2013, 3, 5), logAt("07:04:09", swimLog()));
        store.addLog(QDate(2013, 12, 25), logAt("18:30:00", swimLog()));
        // Not the current user's, deleted, or before the years the export walks.
        Log other = swimLog();
        other.User = 2;
        store.addLog(QDate(2013, 2, 1), other);
        store.addLog(QDate(2013, 2, 2), exportLog({.edited = "deleted", .time = "09:00:00"}));
        store.addLog(QDate(1989, 6, 1), swimLog());
    }
    static Log logAt(const QString& time, Log log) {
        log.LogTime = time;
        return log;
    }

    const QStringList names = {"2012-12-31-07-00-00", "2013-01-01-08-00-00", "2013-01-01-06-00-00",
                               "2013-03-05-07-04-09", "2013-12-25-18-30-00"};
    const QStringList markers = {
        marker(QDate(2012, 12, 31), "07:00:00"), marker(QDate(2013, 1, 1), "08:00:00"),
        marker(QDate(2013, 1, 1), "06:00:00"), marker(QDate(2013, 3, 5), "07:04:09"),
        marker(QDate(2013, 12, 25), "18:30:00")};
};

TEST_F(AllLogsUploadTest, EveryLogGoesOutInStoreOrderAndEachAcceptedOneIsMarked) {
    LogCapture capture;
    EXPECT_TRUE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(postedNames(), names);
    ASSERT_EQ(server.requests().size(), 5u);
    for (const HttpRequest& request : server.requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/mobile/upload/xmlupload");
        EXPECT_EQ(request.header("Authorization"), QByteArray(kAuthorization));
        EXPECT_EQ(request.header("organization"), QByteArray("tessaline"));
        EXPECT_EQ(request.header("Content-Type"), QByteArray("Application/xml"));
        EXPECT_TRUE(request.body.contains("<password>pw1</password>"));
    }
    // The HRChrono log counts for nothing: five steps of 20.
    EXPECT_EQ(labels, QStringList({"20%", "40%", "60%", "80%", "100%"}));
    EXPECT_EQ(exportEnabled, QList<bool>({false, false, false, false, false}));
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
    EXPECT_EQ(messages, QStringList({text(texts::AllLogsUploadQuestion), "Export Complete"}));
    EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
    for (int k = 0; k < 5; ++k) {
        QString kept = bodies[k];
        kept.replace("<password>pw1</password>", "<password></password>");
        EXPECT_EQ(readFileBytes(markers[k]), kept.toUtf8()) << markers[k].toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(dataFile("25122013183000.xml")));
    // The main window stands at the day of the last log sent.
    EXPECT_EQ(w->state().drawlogdate.date(), QDate(2013, 12, 25));
    EXPECT_EQ(w->state().Year, 2013);
    for (const QString& line : capture.lines()) {
        EXPECT_FALSE(line.contains("pw1") || line.contains(kAuthorization)) << line.toStdString();
    }

    // A second run finds every log marked: nothing is sent and nothing completed.
    messages.clear();
    bodies.clear();
    EXPECT_TRUE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(bodies, QStringList());
    EXPECT_EQ(messages, QStringList{text(texts::AllLogsUploadQuestion)});
}

// Each log that reaches its marker test writes its marker's name and the running log number
// before and after it counts the log, and, once accepted, that its marker was written.
TEST_F(AllLogsUploadTest, EachLogWritesItsMarkerAndTheRunningLogNumber) {
    LogCapture capture;
    EXPECT_TRUE(w->ExportDataAlltoLapcloud_Action());
    QStringList expected;
    for (int k = 0; k < 5; ++k) {
        expected << "upload marker " + QFileInfo(markers[k]).fileName()
                 << QStringLiteral("log number %1").arg(k)
                 << QStringLiteral("log number %1").arg(k + 1) << "upload marker written";
    }
    QStringList lines;
    for (const QString& line : capture.lines()) {
        if (line.startsWith(QStringLiteral("upload marker ")) ||
            line.startsWith(QStringLiteral("log number "))) {
            lines << line;
        }
    }
    EXPECT_EQ(lines, expected) << lines.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(AllLogsUploadTest, ARefusalAtTheSecondLogEndsTheRunAndTheNextRunResumesThere) {
    answers = {reply(200), reply(401)};
    EXPECT_FALSE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(postedNames(), names.mid(0, 2));
    EXPECT_EQ(messages, QStringList({text(texts::AllLogsUploadQuestion), kRefused}));
    EXPECT_TRUE(QFileInfo::exists(markers[0]));
    EXPECT_FALSE(QFileInfo::exists(markers[1]));
    EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());

    messages.clear();
    bodies.clear();
    EXPECT_TRUE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(postedNames(), names.mid(1));
    EXPECT_EQ(messages, QStringList({text(texts::AllLogsUploadQuestion), "Export Complete"}));
    for (const QString& path : markers) {
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
}

TEST_F(AllLogsUploadTest, AnAnswerThatIsNotAcceptanceEndsTheRunWithoutAMarker) {
    struct Case {
        const char* what;
        HttpResponse response;
        QString message;  // empty: the failed connection's, naming the server
    };
    const Case cases[] = {
        {"created", reply(201), connectionProblem(201)},
        {"server error", reply(500), connectionProblem(500)},
        {"dropped", dropped(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        bodies.clear();
        // A dropped connection ends the post: it is not sent again.
        answers = {c.response};
        EXPECT_FALSE(w->ExportDataAlltoLapcloud_Action());
        EXPECT_EQ(postedNames(), names.mid(0, 1));
        ASSERT_EQ(messages.size(), 2);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages[1].startsWith(unreachable())) << messages[1].toStdString();
        } else {
            EXPECT_EQ(messages[1], c.message);
        }
        EXPECT_FALSE(QFileInfo::exists(markers[0]));
        EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
        // Whatever ended the upload, its progress window is gone with it.
        EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
        LapcloudExportWindow::instance().close();
    }
}

// The last log counted was uploaded before: the run still completes once, after its walk.
TEST_F(AllLogsUploadTest, ARunWhoseLastLogIsMarkedCompletesOnce) {
    const QByteArray marked = markUploaded(QDate(2013, 12, 25), 0);
    EXPECT_TRUE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(postedNames(), names.mid(0, 4));
    EXPECT_EQ(labels, QStringList({"20%", "40%", "60%", "80%"}));
    EXPECT_EQ(messages, QStringList({text(texts::AllLogsUploadQuestion), "Export Complete"}));
    EXPECT_EQ(readFileBytes(markers[4]), marked);
}

TEST_F(AllLogsUploadTest, CancelLetsTheUploadInHandFinishAndStopsBeforeTheNextLog) {
    onRequest = [] {
        if (LapcloudExportWindow* window = LapcloudExportWindow::instance().find()) {
            window->BevelButton1->click();
        }
    };
    EXPECT_FALSE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(postedNames(), names.mid(0, 1));
    EXPECT_TRUE(QFileInfo::exists(markers[0]));
    EXPECT_FALSE(QFileInfo::exists(markers[1]));
    EXPECT_EQ(messages, QStringList{text(texts::AllLogsUploadQuestion)});
    EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
    // The download's automatic export is not stopped by this Cancel.
    EXPECT_FALSE(w->state().exitexportbool);
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
}

TEST_F(AllLogsUploadTest, TheRunEndsBeforeAnyUploadWhenNotAskedToRun) {
    struct Case {
        const char* what;
        MessageAnswer answer;
        QString email, password;
        int user;
        bool result;
        QStringList messages;
    };
    const QString question = text(texts::AllLogsUploadQuestion);
    const Case cases[] = {
        {"question cancelled",
         MessageAnswer::Cancel,
         "ann@example.com",
         "pw1",
         1,
         false,
         {question}},
        {"no e-mail",
         MessageAnswer::Ok,
         "",
         "pw1",
         1,
         false,
         {question, text(texts::AllLogsUploadNoAccount)}},
        {"no password",
         MessageAnswer::Ok,
         "ann@example.com",
         "",
         1,
         false,
         {question, text(texts::AllLogsUploadNoAccount)}},
        // The last request of the window was accepted: still nothing is complete.
        {"no logs of user 3",
         MessageAnswer::Ok,
         "ann@example.com",
         "pw1",
         3,
         true,
         {question, "There are no logs to export"}},
    };
    // User 3 has a stopwatch log only.
    Log chrono = hrChronoLog();
    chrono.User = 3;
    w->state().yeararray.addLog(QDate(2013, 4, 1), chrono);
    ASSERT_TRUE(w->ExportDataAlltoLapcloud_Action());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        bodies.clear();
        answer = c.answer;
        w->state().UserEmail = c.email;
        w->state().UserPassword = c.password;
        w->state().UserNumber = c.user;
        EXPECT_EQ(w->ExportDataAlltoLapcloud_Action(), c.result);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(bodies, QStringList());
        EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
    }
}

TEST_F(AllLogsUploadTest, AMarkerThatCannotBeWrittenIsToldAndTheLogIsSentAgainNextTime) {
    setReplaceFault([this](const QString& path) {
        return path == markers[1] ? WriteStatus::CommitFailed : WriteStatus::Ok;
    });
    EXPECT_FALSE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(postedNames(), names.mid(0, 2));
    EXPECT_EQ(
        messages,
        QStringList({text(texts::AllLogsUploadQuestion),
                     text(texts::AllLogsMarkerFailed).arg(QDir::toNativeSeparators(markers[1]))}));
    EXPECT_FALSE(QFileInfo::exists(markers[1]));
    EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);

    setReplaceFault({});
    bodies.clear();
    EXPECT_TRUE(w->ExportDataAlltoLapcloud_Action());
    EXPECT_EQ(postedNames(), names.mid(1));
}

// The export of the selected log.

class SelectedLogUploadTest : public OnlineUploadsTest {
protected:
    void SetUp() override {
        OnlineUploadsTest::SetUp();
        Log log = swimLog();
        log.LogTime = "07:04:09";
        w->state().yeararray.addLog(QDate(2013, 3, 5), log);
        showDay(QDate(2013, 3, 5));
        w->controls().LogDetails()->setRowSelected(0, true);
    }
    const QString path = marker(QDate(2013, 3, 5), "07:04:09");
};

TEST_F(SelectedLogUploadTest, TheAnswerDecidesTheMarkerAndTheResult) {
    struct Case {
        const char* what;
        HttpResponse response;
        bool result;
        QString message;  // empty: the failed connection's, naming the server
    };
    const Case cases[] = {
        {"accepted", reply(200), true, "Export Complete"},
        {"created", reply(201), false, connectionProblem(201)},
        {"refused", reply(401), false, kRefused},
        {"dropped", dropped(), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        messages.clear();
        bodies.clear();
        answers = {c.response};
        EXPECT_EQ(w->ExportDataLogtoLapcloud_Action(), c.result);
        EXPECT_EQ(postedNames(), QStringList{"2013-03-05-07-04-09"});
        EXPECT_EQ(exportEnabled.last(), false);
        EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
        ASSERT_EQ(messages.size(), 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages[0].startsWith(unreachable())) << messages[0].toStdString();
        } else {
            EXPECT_EQ(messages[0], c.message);
        }
        EXPECT_EQ(QFileInfo::exists(path), c.result);
        if (c.result) {
            QString kept = bodies[0];
            kept.replace("<password>pw1</password>", "<password></password>");
            EXPECT_EQ(readFileBytes(path), kept.toUtf8());
        }
        // Whatever ended the upload, its progress window is gone with it.
        EXPECT_EQ(LapcloudExportWindow1::instance().find(), nullptr);
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        LapcloudExportWindow1::instance().close();
    }
}

// The upload of the selected log writes its marker's name, once posted that it was and once
// accepted that its marker was written; a log whose set 1 has samples also each set's turn of
// the heart-rate summary and the count of sets.
TEST_F(SelectedLogUploadTest, TheUploadWritesItsMarkerTheSummarysSetsAndThePost) {
    const QString name = "upload marker " + QFileInfo(path).fileName();
    struct Case {
        const char* what;
        Log log;
        QStringList lines;
    };
    const Case cases[] = {
        {"a pool swim", swimLog(), {name, "selected log posted", "upload marker written"}},
        {"a heart-rate swim",
         swimHrLog(),
         {name, "i1: 1", "i2: 1", "selected log posted", "upload marker written"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        Log log = c.log;
        log.LogTime = "07:04:09";
        w->state().yeararray.day(QDate(2013, 3, 5))->logentry[0] = log;
        showDay(QDate(2013, 3, 5));
        w->controls().LogDetails()->setRowSelected(0, true);
        answers = {reply(200)};
        LogCapture capture;
        EXPECT_TRUE(w->ExportDataLogtoLapcloud_Action());
        QStringList lines;
        for (const QString& line : capture.lines()) {
            if (line.startsWith(QStringLiteral("upload marker ")) ||
                line.startsWith(QStringLiteral("i1: ")) ||
                line.startsWith(QStringLiteral("i2: ")) ||
                line == QStringLiteral("selected log posted")) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(SelectedLogUploadTest, TheUserIsAskedOnlyWithoutASelectedRowOnADayOfSeveralLogs) {
    struct Case {
        const char* what;
        bool secondLog;  // of another user, so that the list still shows one
        bool selected;
        QStringList messages;
    };
    const QString question = text(texts::SelectedUploadQuestion);
    const Case cases[] = {
        {"one log", false, false, {"Export Complete"}},
        {"two logs", true, false, {question, "Export Complete"}},
        {"a row selected", true, true, {"Export Complete"}},
    };
    Log other = swimHrLog();
    other.User = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.secondLog && w->state().yeararray.day(QDate(2013, 3, 5))->logentry.size() == 1) {
            w->state().yeararray.addLog(QDate(2013, 3, 5), other);
        }
        showDay(QDate(2013, 3, 5));
        ListBox* list = w->controls().LogDetails();
        list->setRowSelected(0, c.selected);
        messages.clear();
        bodies.clear();
        answer = MessageAnswer::Yes;
        QFile::remove(path);
        EXPECT_TRUE(w->ExportDataLogtoLapcloud_Action());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(postedNames(), QStringList{"2013-03-05-07-04-09"});
        EXPECT_EQ(list->listIndex(), c.selected ? 0 : 1);
    }
}

TEST_F(SelectedLogUploadTest, ALogMarkedBeforeIsSentAgainOnlyAfterOk) {
    markUploaded(QDate(2013, 3, 5), 0);
    answer = MessageAnswer::Cancel;
    EXPECT_FALSE(w->ExportDataLogtoLapcloud_Action());
    EXPECT_EQ(messages, QStringList{text(texts::SelectedUploadAgain)});
    EXPECT_EQ(bodies, QStringList());
    EXPECT_EQ(LapcloudExportWindow1::instance().find(), nullptr);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);

    messages.clear();
    answer = MessageAnswer::Ok;
    EXPECT_TRUE(w->ExportDataLogtoLapcloud_Action());
    EXPECT_EQ(messages, QStringList({text(texts::SelectedUploadAgain), "Export Complete"}));
    EXPECT_EQ(bodies.size(), 1);
    ASSERT_TRUE(readFileBytes(path));
    EXPECT_TRUE(readFileBytes(path)->contains("<start>2013-3-5-07:04</start>"));
}

TEST_F(SelectedLogUploadTest, TheUploadIsRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        QString email;
        std::vector<Log> logs;  // of the day shown; none: no day in the store
        int reallog;
        bool selected;
        MessageAnswer answer;
        bool result;
        QStringList messages;
    };
    Log openWater = swimLog();
    openWater.mPool = 1.0;
    Log pool = swimLog();
    pool.mPool = 1.01;
    const QString question = text(texts::SelectedUploadQuestion);
    const QString noLog = text(texts::SelectedUploadNoLog);
    const QString ows = "Lapcloud doesn't support Open water swims";
    const Case cases[] = {
        {"no e-mail",
         "",
         {swimLog()},
         0,
         true,
         MessageAnswer::Ok,
         true,
         {text(texts::SelectedUploadNoAccount)}},
        {"no log on the day", "ann@example.com", {}, 0, true, MessageAnswer::Ok, true, {noLog}},
        {"two logs and No",
         "ann@example.com",
         {swimLog(), swimHrLog()},
         1,
         false,
         MessageAnswer::No,
         false,
         {question}},
        {"open water", "ann@example.com", {openWater}, 0, true, MessageAnswer::Ok, true, {ows}},
        {"the shown one of two is open water",
         "ann@example.com",
         {pool, openWater},
         1,
         false,
         MessageAnswer::Yes,
         true,
         {question, ows}},
        {"no sets",
         "ann@example.com",
         {exportLog({.time = "08:00:00"})},
         0,
         true,
         MessageAnswer::Ok,
         true,
         {text(texts::SelectedUploadNoSets)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->state().yeararray.clear();
        for (const Log& log : c.logs) {
            w->state().yeararray.addLog(QDate(2013, 3, 5), log);
        }
        showDay(QDate(2013, 3, 5), c.reallog);
        w->controls().LogDetails()->setRowSelected(0, c.selected);
        w->state().UserEmail = c.email;
        messages.clear();
        answer = c.answer;
        EXPECT_EQ(w->ExportDataLogtoLapcloud_Action(), c.result);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(bodies, QStringList());
        EXPECT_EQ(LapcloudExportWindow1::instance().find(), nullptr);
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(QDir(dataFolder()).entryList({"*.xml"}), QStringList());
    }
}

TEST_F(SelectedLogUploadTest, AServiceThatDoesNotAnswerInTimeEndsTheWait) {
    {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.setValue(QLatin1String(online::kLapcloudTimeoutName), 3);
    }
    HttpResponse never = reply(200);
    never.delayMs = 600000;
    answers = {never};
    EXPECT_FALSE(w->ExportDataLogtoLapcloud_Action());
    EXPECT_EQ(messages, QStringList{text(texts::OnlineNoAnswer)});
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
    EXPECT_EQ(LapcloudExportWindow1::instance().find(), nullptr);
    QSettings(programSettingsPath(), QSettings::IniFormat)
        .remove(QLatin1String(online::kLapcloudTimeoutName));
    LapcloudExportWindow1::instance().close();
}

TEST_F(SelectedLogUploadTest, CancelOrTheWindowClosingGivesUpTheUpload) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "main window closing");
        messages.clear();
        HttpResponse late = reply(200);
        late.delayMs = 60000;
        answers = {late};
        onRequest = [this, cancel] {
            QTimer::singleShot(0, [this, cancel] {
                if (!cancel) {
                    w->close();
                } else if (LapcloudExportWindow1* window =
                               LapcloudExportWindow1::instance().find()) {
                    window->BevelButton1->click();
                }
            });
        };
        EXPECT_FALSE(w->ExportDataLogtoLapcloud_Action());
        EXPECT_EQ(messages, QStringList());
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(LapcloudExportWindow1::instance().find(), nullptr);
    }
}

TEST_F(SelectedLogUploadTest, AMarkerThatCannotBeWrittenIsToldAndTheLogCountsAsNotUploaded) {
    setReplaceFault([this](const QString& p) {
        return p == path ? WriteStatus::WriteFailed : WriteStatus::Ok;
    });
    EXPECT_FALSE(w->ExportDataLogtoLapcloud_Action());
    EXPECT_EQ(
        messages,
        QStringList({"Export Complete",
                     text(texts::SelectedUploadMarkerFailed).arg(QDir::toNativeSeparators(path))}));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Both uploads name the marker and the workout by the log's day, whatever the date form.
TEST_F(SelectedLogUploadTest, MonthFirstAndDayFirstLocalesGiveTheSameNames) {
    Log late = swimLog();
    late.LogTime = "18:30:00";
    w->state().yeararray.addLog(QDate(2013, 12, 25), late);
    for (const char* name : {"en_US", "en_GB"}) {
        SCOPED_TRACE(name);
        setDisplayLocale(QLocale(QString::fromLatin1(name)));
        for (const QString& file : QDir(dataFolder()).entryList({"*.xml"})) {
            QFile::remove(dataFile(file));
        }
        bodies.clear();
        showDay(QDate(2013, 3, 5));
        w->controls().LogDetails()->setRowSelected(0, true);
        EXPECT_TRUE(w->ExportDataLogtoLapcloud_Action());
        EXPECT_TRUE(w->ExportDataAlltoLapcloud_Action());
        EXPECT_EQ(postedNames(), QStringList({"2013-03-05-07-04-09", "2013-12-25-18-30-00"}));
        EXPECT_EQ(QDir(dataFolder()).entryList({"*.xml"}, QDir::Files, QDir::Name),
                  QStringList({"05032013070409.xml", "25122013183000.xml"}));
    }
}

// A log a master log holds past a watch's bounds, 10 sets of 60,000 lap records, read back
// whole: it stays in the store and on screen, but its upload, its workout file and its TCX
// files are refused with the watch's words before any document is built, and nothing is
// sent, written or asked for.
TEST_F(OnlineUploadsTest, ALogPastAWatchsBoundsGetsNoDocument) {
    const QDate day(2013, 3, 5);
    Log past = swimHrLog();
    past.LogTime = "07:04:09";
    past.setno.resize(1);
    for (int n = 1; n <= 10; ++n) {
        Set set = *swimHrLog().set(1);
        set.LapDur.assign(60'000, LapTimes{30.5, 15, 25, 15});
        set.Laps = 60'000;
        past.setno.emplace_back(std::move(set));
    }
    Store written;
    written.addLog(day, past);
    const masterlog::LoadResult read = masterlog::parse(masterlog::render(written, true));
    ASSERT_TRUE(read.readWhole());
    w->state().yeararray = read.store;
    const Log stored = *w->state().yeararray.log({day.year(), day.dayOfYear(), 0});
    ASSERT_EQ(stored.set(10)->LapDur.size(), 60'000u);
    showDay(day);
    ListBox* list = w->controls().LogDetails();
    ASSERT_GT(list->rowCount(), 0);
    list->setRowSelected(0, true);
    std::vector<FileDialogRequest> dialogs;
    QTemporaryDir folder;
    FileDialogSeam entryDialogs = setFileDialogSeam([&](const FileDialogRequest& request) {
        dialogs.push_back(request);
        return std::optional<QString>(folder.path());
    });
    const QString date = shortDate(day);
    const struct {
        const char* what;
        std::function<bool()> command;
        QStringList messages;
    } cases[] = {
        {"the selected log's upload",
         [&] { return w->ExportDataLogtoLapcloud_Action(); },
         {text(texts::SelectedUploadBeyondWatch)}},
        {"the upload of every log",
         [&] { return w->ExportDataAlltoLapcloud_Action(); },
         {text(texts::AllLogsUploadQuestion),
          text(texts::AllLogsBeyondWatch).arg(date, "07:04:09")}},
        {"the workout files",
         [&] { return w->ExportDataToLapcloud_Action(); },
         {text(texts::WorkoutFilesBeyondWatch).arg(date, "07:04:09"),
          text(texts::WorkoutFilesDone)}},
        {"the selected log's TCX file",
         [&] { return w->ToTcxSelectedLog_Action(); },
         {text(texts::TcxSelectedBeyondWatch)}},
        {"the TCX files of every log",
         [&] { return w->TotcxAllnew_Action(); },
         {text(texts::TcxAllQuestion), text(texts::TcxAllBeyondWatch).arg(date, "07:04:09"),
          text(texts::TcxAllComplete)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        answer = MessageAnswer::Ok;
        EXPECT_TRUE(c.command());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(bodies, QStringList());
        EXPECT_EQ(w->state().yeararray.logCount(), 1);
        EXPECT_TRUE(*w->state().yeararray.log({day.year(), day.dayOfYear(), 0}) == stored);
    }
    // Only the TCX files of every log ask for their folder, which stays empty.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(dataFolder()).entryList({"*.xml"}), QStringList());
    EXPECT_FALSE(QDir(dataFolder()).exists("WorkoutXML") &&
                 !QDir(dataFile("WorkoutXML")).isEmpty());
    setFileDialogSeam(std::move(entryDialogs));
}

// One marker rule for the three uploads. 11 January and 1 November at one start time share
// their older marker names under a month-first short date (the automatic upload) and under
// the day digits (the menu uploads); a marker of the January swim under such a name must not
// keep the November swim from going out.

class MarkerRuleTest : public OnlineUploadsTest {
protected:
    void SetUp() override {
        OnlineUploadsTest::SetUp();
        Store& store = w->state().yeararray;
        store.addLog(kJanuary, logAt(swimLog()));
        store.addLog(kNovember, logAt(swimLog()));
    }
    static Log logAt(Log log) {
        log.LogTime = kStart;
        return log;
    }
    static void clearMarkers() {
        for (const QString& file : QDir(dataFolder()).entryList({"*.xml"})) {
            QFile::remove(dataFile(file));
        }
    }
    enum class Path { Automatic, AllLogs, SelectedLog };
    // Uploads the November swim by the path; the menu's export of all logs sends every log it
    // finds unmarked.
    void upload(Path path) {
        switch (path) {
            case Path::Automatic:
                w->state().rIvarEmailTrue = true;
                w->ExportLapcloudMethod(2013, kNovember.dayOfYear(), 0);
                break;
            case Path::AllLogs:
                w->ExportDataAlltoLapcloud_Action();
                break;
            case Path::SelectedLog:
                showDay(kNovember);
                w->controls().LogDetails()->setRowSelected(0, true);
                w->ExportDataLogtoLapcloud_Action();
                break;
        }
    }

    // The workout's name the path gives the swim of that day.
    QString nameOf(const QDate& day, Path path) const {
        const auto style = path == Path::Automatic ? workout::WorkoutStyle::AfterDownload
                                                   : workout::WorkoutStyle::AllLogs;
        return workout::workoutName(*w->state().yeararray.log({day.year(), day.dayOfYear(), 0}),
                                    day, style);
    }

    static inline const QDate kJanuary{2013, 1, 11};
    static inline const QDate kNovember{2013, 11, 1};
    static inline const QString kStart = QStringLiteral("10:00:00");
};

TEST_F(MarkerRuleTest, EveryUploadWritesOneNameAndTakesNoOtherLogsMarkerForItsOwn) {
    enum class Older { None, ShortDate, DayDigits };
    struct PathCase {
        Path path;
        const char* what;
    };
    const PathCase paths[] = {{Path::Automatic, "automatic"},
                              {Path::AllLogs, "all logs"},
                              {Path::SelectedLog, "selected log"}};
    for (const char* locale : {"en_GB", "en_US", "de_DE"}) {
        for (const PathCase& p : paths) {
            for (const Older older : {Older::None, Older::ShortDate, Older::DayDigits}) {
                SCOPED_TRACE(std::string(locale) + " " + p.what + " older " +
                             std::to_string(static_cast<int>(older)));
                setDisplayLocale(QLocale(QString::fromLatin1(locale)));
                clearMarkers();
                bodies.clear();
                if (older == Older::ShortDate) {
                    markUploaded(kJanuary, 0, workout::WorkoutStyle::AfterDownload,
                                 exportnames::logFileStem(kJanuary, kStart));
                } else if (older == Older::DayDigits) {
                    markUploaded(kJanuary, 0, workout::WorkoutStyle::AllLogs,
                                 exportnames::uploadMarkerStem(kJanuary, kStart));
                }
                upload(p.path);
                QStringList expected;
                if (p.path == Path::AllLogs && older == Older::None) {
                    expected << nameOf(kJanuary, p.path);
                }
                expected << nameOf(kNovember, p.path);
                EXPECT_EQ(postedNames(), expected);
                EXPECT_TRUE(QFileInfo::exists(dataFile("01112013100000.xml")));
                EXPECT_TRUE(exports::uploadedBefore(kNovember, kStart));
                EXPECT_EQ(exports::uploadedBefore(kJanuary, kStart),
                          older != Older::None || p.path == Path::AllLogs);
                LapcloudExportWindow1::instance().close();
            }
        }
    }
}

// A swim uploaded after its download is not uploaded again by the menu's export of all logs,
// and the selected-log upload asks before sending it again.
TEST_F(MarkerRuleTest, ALogUploadedAutomaticallyIsNotUploadedAgainFromTheMenu) {
    for (const char* locale : {"en_GB", "en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        setDisplayLocale(QLocale(QString::fromLatin1(locale)));
        clearMarkers();
        bodies.clear();
        w->state().rIvarEmailTrue = true;
        w->ExportLapcloudMethod(2013, kJanuary.dayOfYear(), 0);
        w->ExportLapcloudMethod(2013, kNovember.dayOfYear(), 0);
        EXPECT_EQ(postedNames(), QStringList({nameOf(kJanuary, Path::Automatic),
                                              nameOf(kNovember, Path::Automatic)}));
        bodies.clear();
        messages.clear();
        w->ExportDataAlltoLapcloud_Action();
        EXPECT_EQ(bodies, QStringList());
        showDay(kNovember);
        w->controls().LogDetails()->setRowSelected(0, true);
        w->ExportDataLogtoLapcloud_Action();
        EXPECT_TRUE(messages.contains(text(texts::SelectedUploadAgain)));
        LapcloudExportWindow1::instance().close();
    }
}

}  // namespace
}  // namespace lanewise::testing
