// The account window and the main window's answer handlers, in the running program against
// a loopback service: OK's round trip through the user settings file, the test with what is
// typed, each answer's message, an answer that belongs to another post, and a close that
// ends a wait.
#include "export/online/OnlineFixture.h"

#include "app/userfile/PasswordKey.h"
#include "export/online/LapcloudSettingsWindow.h"
#include "export/online/OnlineAnswers.h"
#include "export/online/OnlineSettings.h"
#include "mainwindow/Window1.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "platform/OpenUrl.h"
#include "platform/Waits.h"
#include "platform/widgets/TabPanel.h"
#include "settings/SetUpWindow.h"
#include "support/AppFixture.h"
#include "support/LogBuilder.h"
#include "support/LogCapture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <functional>
#include <utility>

namespace lanewise::testing {
namespace {

using online::LapcloudSettingsWindow;

// Drives the account window and the main window's uploads over real posts to a loopback service. A
// test scripts the service's answer, clicks a button or calls ExportLapcloudMethod, lets the event
// loop run until the answer is handled, then compares the requests received, the messages shown,
// the marker files and the main window's state. TestBool in that state is true while a test post
// is unanswered, so the tests wait on it. The constant bounds such a wait.
constexpr qint64 kPatience = 60'000'000;

class AccountWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(service.server.isReady());
        storeLanguage("7");
        app().Event_Open();
        flush();
        w = app().mainWindow();
        ASSERT_NE(w, nullptr);
        // The service presents its own certificate, which no ordinary authority vouches for.
        // Unless the socket is told to accept it, the TLS handshake fails and no request arrives.
        w->Socket1().sslConfiguration().setCaCertificates({service.server.certificate()});
        // The tests compare the whole message list, so anything shown during start-up is dropped.
        messages.clear();
    }

    // Takes the user's way: the SetUp command, then the button in that window. Gives null if the
    // set-up window did not open, so callers check the result before using it. A repeated call
    // returns the account window that is already open.
    LapcloudSettingsWindow* openAccountWindow() {
        w->runCommand(QStringLiteral("SetUp"));
        settings::SetUpWindow* setUp = w->setUpWindow();
        if (!setUp) {
            return nullptr;
        }
        setUp->findChild<QPushButton*>(QStringLiteral("LapcloudSettings"))->click();
        return w->accountWindow();
    }

    // Lets the event loop run until the condition holds.
    static bool await(const std::function<bool()>& condition) {
        // The result has to be checked, since the wait can end without the condition having come
        // true.
        return waitUntil(condition, kPatience);
    }

    // A log of user 1 on 14 March 2014 at 10:05:30, in the shown store.
    void addLog() {
        // Day 73 of 2014 is 14 March (31 + 28 + 14). The tests name this log to
        // ExportLapcloudMethod by the same year and day, with index 0.
        addAt(w->state().yeararray, 2014, 73,
              {.time = QStringLiteral("10:05:30"),
               .sets = {{.laps = 4, .duration = QStringLiteral("00:02:00"), .strokes = 18}}});
        // Sets the current user's copies directly, so an upload has an account without a trip
        // through the account window and the settings file.
        w->state().UserEmail = QString::fromLatin1(kEmail);
        w->state().UserPassword = QString::fromLatin1(kPassword);
    }
    static int markers() {
        // Counts the XML files directly in the data folder, where upload markers are kept;
        // subfolders are not searched.
        return static_cast<int>(QDir(dataFolder()).entryList({QStringLiteral("*.xml")}).size());
    }

    LoopbackService service;
    Window1* w = nullptr;
};

TEST_F(AccountWindowTest, OkStoresTheAccountsThroughTheUserSettingsFile) {
    Window1State& s = w->state();
    s.User2Email = QStringLiteral("bob@example.com");
    s.User2Password = QStringLiteral("old");
    // The boxes are numbered against the users: CheckBox4 shows AutoExport1, CheckBox3 shows
    // AutoExport2 and CheckBox2 shows AutoExport3. Only 1 of the values used here ticks a box; the
    // 7 shows as unticked, and OK then stores it as 0.
    s.AutoExport1 = 7;
    s.AutoExport2 = 1;
    s.AutoExport3 = 0;
    LapcloudSettingsWindow* account = openAccountWindow();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->windowTitle(), QStringLiteral("Lapcloud Settings"));
    EXPECT_EQ(account->TabPanel1->value(), 0);
    EXPECT_EQ(account->Usernamefield2->text(), QStringLiteral("bob@example.com"));
    EXPECT_EQ(account->PasswordField2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(account->Usernamefield2->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(account->CheckBox3->isChecked());
    EXPECT_FALSE(account->CheckBox2->isChecked());
    EXPECT_FALSE(account->CheckBox4->isChecked());
    EXPECT_TRUE(account->CheckBox4->isHidden());
    EXPECT_TRUE(account->BevelButton3->isHidden());
    // Asking again gives the same window, with what is typed in it.
    account->Usernamefield->setText(QString::fromLatin1(kEmail));
    // The same pointer proves that no second window was built, which would have lost the address
    // just typed.
    EXPECT_EQ(openAccountWindow(), account);

    account->PasswordField->setText(QString::fromLatin1(kPassword));
    account->CheckBox2->setChecked(true);
    // OK destroys the window, after which the plain pointer dangles. The QPointer turns null
    // instead and can still be asked.
    QPointer<LapcloudSettingsWindow> gone(account);
    account->OKbutton->click();
    flush();

    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(s.User1Email, QString::fromLatin1(kEmail));
    EXPECT_EQ(s.User1Password, QString::fromLatin1(kPassword));
    EXPECT_EQ(s.AutoExport1, 0);  // its box is hidden and was not ticked
    EXPECT_EQ(s.AutoExport3, 1);
    // Read back: the current user's copies come from the file, its password enciphered there.
    EXPECT_EQ(s.UserEmail, QString::fromLatin1(kEmail));
    EXPECT_EQ(s.UserPassword, QString::fromLatin1(kPassword));
    // The second user's page was not touched, so OK has to carry the old password through the file
    // unchanged.
    EXPECT_EQ(s.User2Password, QStringLiteral("old"));
    const auto file = readFileBytes(dataFile(QStringLiteral("Users1.csv")));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->contains(kEmail));
    // The address stands in the file as typed, but no field begins with the plain password.
    EXPECT_FALSE(file->contains(",pw1"));
}

TEST_F(AccountWindowTest, EachPageShowsItsOwnUserAndReturnIsOk) {
    LapcloudSettingsWindow* account = openAccountWindow();
    ASSERT_NE(account, nullptr);
    struct Page {
        QLineEdit* email;
        QLineEdit* password;
        QCheckBox* box;
    };
    // The first page has no box to check here: CheckBox4, the first user's, stays hidden whichever
    // page is shown.
    const Page pages[] = {{account->Usernamefield, account->PasswordField, nullptr},
                          {account->Usernamefield2, account->PasswordField2, account->CheckBox3},
                          {account->Usernamefield3, account->PasswordField3, account->CheckBox2}};
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        account->TabPanel1->setValue(shown);
        for (int page = 0; page < 3; ++page) {
            // isVisibleTo asks whether the field would show if the account window did, so the
            // result does not depend on the window being on screen.
            EXPECT_EQ(pages[page].email->isVisibleTo(account), page == shown);
            EXPECT_EQ(pages[page].password->isVisibleTo(account), page == shown);
            if (pages[page].box) {
                EXPECT_EQ(pages[page].box->isVisibleTo(account), page == shown);
            }
        }
        EXPECT_FALSE(account->CheckBox4->isVisibleTo(account));
    }
    account->Usernamefield3->setText(QStringLiteral("cy@example.com"));
    QPointer<LapcloudSettingsWindow> gone(account);
    // Stands in for the Return key in the field. The loop left the third page shown, the one this
    // field is on.
    emit account->Usernamefield3->returnPressed();
    flush();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(w->state().User3Email, QStringLiteral("cy@example.com"));
}

TEST_F(AccountWindowTest, TheHiddenTestSendsAChosenFile) {
    const QString path = dataFile(QStringLiteral("chosen.txt"));
    ASSERT_TRUE(replaceFile(path, "<lapcloudWorkout>chosen</lapcloudWorkout>").ok());
    std::optional<QString> chosen = path;
    // The dialog's answer is captured by reference, so changing the variable later turns the next
    // choice into a cancel.
    const FileDialogSeam before =
        setFileDialogSeam([&chosen](const FileDialogRequest&) { return chosen; });
    service.answerWith(Script::Ok);
    LapcloudSettingsWindow* account = openAccountWindow();
    ASSERT_NE(account, nullptr);
    // Called directly because the button is hidden and a user cannot click it.
    account->BevelButton3_Action();
    ASSERT_TRUE(await([this] { return !w->state().TestBool; }));
    chosen.reset();
    account->BevelButton3_Action();  // cancelled: nothing is sent
    setFileDialogSeam(before);
    flush();
    // One request after two calls: the cancelled choice sent nothing, and the flush before this
    // gave a stray post the chance to show itself.
    ASSERT_EQ(service.server.requests().size(), 1u);
    EXPECT_EQ(service.server.requests()[0].body, "<lapcloudWorkout>chosen</lapcloudWorkout>");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Test successful")});
    EXPECT_FALSE(w->state().TestBool);
}

TEST_F(AccountWindowTest, RegisterOpensTheRegistrationPageOnlyAtAWebOrMailAddress) {
    struct Case {
        const char* setting;  // nullptr: none
        const char* opens;    // nullptr: nothing
    };
    // The page name is appended with exactly one slash, whether or not the setting ends in one.
    // Another scheme, or none as in home/join, opens nothing. Without a setting a built-in address
    // is used.
    const Case cases[] = {
        {nullptr, "https://lapcloud.example/registration"},
        {"http://join.example/", "http://join.example/registration"},
        {"mailto:join@lapcloud.example", "mailto:join@lapcloud.example/registration"},
        {"file:///home", nullptr},
        {"javascript:alert(1);", nullptr},
        {"home/join", nullptr},
    };
    std::vector<QUrl> opened;
    const UrlOpener before = setUrlOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    LapcloudSettingsWindow* account = openAccountWindow();
    ASSERT_NE(account, nullptr);
    for (const Case& c : cases) {
        {
            // The inner braces end this object before the click; its destructor writes the change
            // to the INI file.
            QSettings settings(programSettingsPath(), QSettings::IniFormat);
            if (c.setting) {
                settings.setValue(QLatin1String(online::kLapcloudRegistrationName), c.setting);
            } else {
                // Also clears what an earlier case may have stored.
                settings.remove(QLatin1String(online::kLapcloudRegistrationName));
            }
        }
        opened.clear();
        account->BevelButton1->click();
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u) << c.opens;
            EXPECT_EQ(opened[0].toString(), QString::fromLatin1(c.opens));
        } else {
            EXPECT_TRUE(opened.empty()) << c.setting;
        }
    }
    // The opener refers to this test's local list, so it must not stay installed once the test
    // ends.
    setUrlOpener(before);
    QSettings(programSettingsPath(), QSettings::IniFormat)
        .remove(QLatin1String(online::kLapcloudRegistrationName));
}

TEST_F(AccountWindowTest, TestSendsWhatIsTypedOnThePageShownAndReportsItsAnswer) {
    struct Case {
        Script script;
        QString message;  // empty: none
    };
    const QString failed = QString::fromLatin1(online::kTestFailed);
    // Only Unauthorized reports a failure. Unsupported counts as success just as Ok does, and
    // ServerError ends the test without this window's test messages.
    const Case cases[] = {{Script::Unauthorized, failed},
                          {Script::Unsupported, QStringLiteral("Test successful")},
                          {Script::Ok, QStringLiteral("Test successful")},
                          {Script::ServerError, {}}};
    // Differs from the address typed below, so a test that sent or overwrote the stored account
    // would be noticed.
    w->state().User2Email = QStringLiteral("stored@example.com");
    LapcloudSettingsWindow* account = openAccountWindow();
    ASSERT_NE(account, nullptr);
    account->TabPanel1->setValue(1);
    account->Usernamefield2->setText(QString::fromLatin1(kEmail));
    account->PasswordField2->setText(QString::fromLatin1(kPassword));
    for (const Case& c : cases) {
        SCOPED_TRACE(scriptName(c.script));
        messages.clear();
        service.answerWith(c.script);
        // The service keeps its requests across the cases, so each case counts from here.
        const std::size_t before = service.server.requests().size();
        account->BevelButton2->click();
        // The click returns before the answer is in; the flag drops once the answer has been
        // handled.
        EXPECT_TRUE(w->state().TestBool);
        ASSERT_TRUE(await([this] { return !w->state().TestBool; }));
        ASSERT_EQ(service.server.requests().size(), before + 1);
        const HttpRequest& request = service.server.requests().back();
        EXPECT_EQ(request.header("Authorization"), QByteArray(kAnnAuthorization));
        EXPECT_EQ(request.body, "TESTING");
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Nothing was stored by the tests.
    EXPECT_EQ(w->state().User2Email, QStringLiteral("stored@example.com"));
}

TEST_F(AccountWindowTest, ATestAnsweredDuringAnUploadNeitherEndsItNorWritesItsMarker) {
    addLog();
    LapcloudSettingsWindow* account = openAccountWindow();
    ASSERT_NE(account, nullptr);
    account->Usernamefield->setText(QString::fromLatin1(kEmail));
    // The test goes out once the upload has reached the service, and the upload's answer
    // only after the test's has been reported.
    std::function<void()> answerUpload;
    // Tells the two posts apart by their body. The test is answered at once, while the upload's
    // answer is held back.
    service.server.setHandler([&answerUpload, account](const HttpRequest& request) {
        if (request.body == "TESTING") {
            return std::optional<HttpResponse>(scripted(Script::Ok));
        }
        // The upload gets an error while the test gets Ok. If the test's answer were taken for the
        // upload's, the result would be accepted and a marker written.
        HttpResponse held = scripted(Script::ServerError);
        held.hold = [&answerUpload, account](std::function<void()> answer) {
            answerUpload = std::move(answer);
            // The click is queued on the event loop with the account window as its context, so it
            // runs there and not inside this callback.
            QTimer::singleShot(0, account, [account] { account->BevelButton2->click(); });
        };
        return std::optional<HttpResponse>(held);
    });
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
        // Both conditions are needed: the upload's answer must be in hand, and the test's message
        // must already have been shown.
        if (answerUpload && messages.contains(QStringLiteral("Test successful"))) {
            release.stop();
            // Empties the variable before calling what it held, so the answer goes out once.
            std::exchange(answerUpload, {})();
        }
    });
    release.start(5);
    // Does not return until the upload's answer is handled, so the release timer has to be running
    // already. The test's click and answer are handled during this wait.
    const exports::UploadResult r = w->ExportLapcloudMethod(2014, 73, 0);

    EXPECT_EQ(r.status, 500);
    EXPECT_FALSE(r.accepted());
    EXPECT_EQ(markers(), 0);
    // The order proves the overlap: the test reported first, while the upload was still open.
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("Test successful"),
                           QStringLiteral("Error: 500. Please check your internet connection or "
                                          "try again later.")}));
    EXPECT_FALSE(w->state().TestBool);
    EXPECT_EQ(w->state().PageReceived, 1);
}

TEST_F(AccountWindowTest, TheLastAcceptedUploadCompletesTheExportOnce) {
    addLog();
    service.answerWith(Script::Ok);
    // One upload is outstanding. Its acceptance takes the count from 1 to 0, and that brings the
    // message.
    w->state().Exportcomp = 1;
    EXPECT_TRUE(w->ExportLapcloudMethod(2014, 73, 0).accepted());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Export Complete")});
    EXPECT_EQ(w->state().Exportcomp, 0);
    EXPECT_EQ(markers(), 1);
    // Once marked, the log posts nothing and completes nothing.
    EXPECT_EQ(w->ExportLapcloudMethod(2014, 73, 0).kind,
              exports::UploadResult::Kind::AlreadyUploaded);
    EXPECT_EQ(messages.size(), 1);
    // Still one request: the marker written by the first upload stops the second call before it
    // posts.
    EXPECT_EQ(service.server.requests().size(), 1u);
}

TEST_F(AccountWindowTest, ClosingTheMainWindowEndsTheWait) {
    addLog();
    service.answerWith(Script::Late);
    QPointer<Window1> window(w);
    // With the window as context the timer is dropped if the window goes first. The pointer is
    // copied into the lambda, so the fixture is not needed when it fires.
    QTimer::singleShot(100, w, [w = w] { w->close(); });
    const exports::UploadResult r = w->ExportLapcloudMethod(2014, 73, 0);
    EXPECT_EQ(r.answer, exports::UploadResult::Answer::Aborted);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(markers(), 0);
    // The wait ran inside a method of the window, so the window has to outlive that call; it is
    // gone only after the event loop has run again.
    flush();
    EXPECT_TRUE(window.isNull());
}

TEST_F(AccountWindowTest, TheDebugLogHoldsNoPasswordAndNoAuthorization) {
    addLog();
    // Set up before the first post, so that the lines of the upload and of the test are both
    // captured.
    LogCapture capture;
    service.answerWith(Script::Ok);
    EXPECT_TRUE(w->ExportLapcloudMethod(2014, 73, 0).accepted());
    LapcloudSettingsWindow* account = openAccountWindow();
    ASSERT_NE(account, nullptr);
    account->Usernamefield->setText(QString::fromLatin1(kEmail));
    account->PasswordField->setText(QString::fromLatin1(kPassword));
    account->BevelButton2->click();
    ASSERT_TRUE(await([this] { return !w->state().TestBool; }));
    // Guards the loop below, which would pass without checking anything if no lines had been
    // captured.
    EXPECT_TRUE(capture.lines().join('\n').contains(QStringLiteral("page recieved: ")));
    for (const QString& line : capture.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("pw1"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive))
            << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("YW5uQGV4YW1wbGUuY29tOnB3MQ")))
            << line.toStdString();
    }
}

}  // namespace
}  // namespace lanewise::testing
