// The watch users file: its bytes for the factory records, reading it back, rows the reader
// skips, and a save that fails.
#include "support/BuiltLanguage.h"
#include "support/Golden.h"

#include "ChangedRecords.h"

#include "app/TextIds.h"
#include "platform/Files.h"
#include "watch/UserDataFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace lanewise;
using namespace lanewise::watch;

namespace {

// Each test fills an AppState, turns it into the users file's text and, where a file is involved,
// saves it at userFilePath() and reads it back into a second state. The parsing tests leave the
// disk out and hand their lines straight to takeUserRows. The fixture clears the path before and
// after each test, because the tests in this class share that one file and the replace fault. The
// row text here lacks its user number: a test puts "0", "1" or "2" in front, which makes 20
// fields.
const QString kFactoryRow =
    QStringLiteral(",true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,1024,0,0,1");

class UserDataFile : public ::testing::Test {
protected:
    UserDataFile() {
        // The folder has to exist first, since QFile creates a file but not the folders above it.
        ensureDataFolder();
        removeFile();
        defaultValues(app);
    }
    ~UserDataFile() override {
        // The fault is set through a free function and outlives the test object, so it is cleared
        // here even when a test ends early. Otherwise the next test's save would fail too.
        setReplaceFault({});
        removeFile();
    }
    static void removeFile() {
        QFile::remove(userFilePath());
        // QFile::remove does not delete a folder, and one test puts a folder at this path. rmdir
        // takes it away only while it is empty.
        QDir().rmdir(userFilePath());
    }
    static void writeFile(const QByteArray& bytes) {
        QFile f(userFilePath());
        // A failed ASSERT leaves only this helper, not the test that called it. The bytes reach
        // the disk when f closes at the end of the scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unreadable file compares as the word "missing", so a failed comparison shows the cause.
    static QByteArray fileBytes() { return readFileBytes(userFilePath()).value_or("missing"); }

    const lanewise::testing::ActiveLanguage english;
    AppState app;
};

// The factory record has age 30 and pool length 25, so user(30, 25) equals factoryUser().
AppState::User user(int age, int pool) {
    AppState::User u = factoryUser();
    u.Age = age;
    u.PoolLength = pool;
    return u;
}

TEST_F(UserDataFile, TheFactoryRecordsGiveTheHeaderAndThreeRows) {
    EXPECT_EQ(kUserFileHeader.size(), 199);
    const QByteArray text = userFileText(app);
    EXPECT_TRUE(lanewise::testing::matchesGoldenFile(text, QStringLiteral("watch"),
                                                     QStringLiteral("UserData-factory.csv")));
    EXPECT_EQ(splitLines(text), (QStringList{kUserFileHeader, "0" + kFactoryRow, "1" + kFactoryRow,
                                             "2" + kFactoryRow}));

    // Without this check a file left at the path could pass for the one saved below.
    ASSERT_FALSE(userFileExists());
    EXPECT_EQ(saveUserFile(app), SaveOutcome::Saved);
    EXPECT_TRUE(userFileExists());
    EXPECT_EQ(fileBytes(), text);
}

TEST_F(UserDataFile, WhatIsSavedReadsBackWhole) {
    app.Users[0] = lanewise::testing::changedUser(-4, 231);
    app.Users[2].Age = 200;  // nothing is checked on the way
    app.alarmLCD = lanewise::testing::changedAlarm(9);
    ASSERT_EQ(saveUserFile(app), SaveOutcome::Saved);
    // Gender comes straight after the user number, ahead of Units, although the struct holds it
    // last. The alarm's five values close the row. The line breaks at both ends make the match
    // cover a whole line.
    EXPECT_TRUE(
        fileBytes().contains("\n0,false,true,80,176,true,33,false,3,7,15,2,1,-4,231,true,"
                             "3072,45,6,9\n"));

    AppState back;
    EXPECT_EQ(readUserFile(back), LoadOutcome::Loaded);
    EXPECT_EQ(back.Users, app.Users);
    EXPECT_EQ(back.alarmLCD, app.alarmLCD);
    EXPECT_TRUE(loadMessage(LoadOutcome::Loaded).isEmpty());
}

// The number at the start of a row marks it as a user row but does not choose the user: the row
// numbered 2 comes first and fills Users[0].
TEST_F(UserDataFile, RowsFillTheUsersInTheOrderTheyCome) {
    AppState back;
    const int taken = takeUserRows(
        back,
        {kUserFileHeader,
         "2" + QStringLiteral(",true,false,65,143,false,50,true,1,4,0,1,0,32,100,false,1024,0,0,3"),
         "0" + QStringLiteral(",true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,2048,0,0,1"),
         "1" +
             QStringLiteral(",true,false,65,143,false,33,true,1,4,0,1,0,31,100,true,3072,5,6,2")});
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(back.Users[0], user(32, 50));
    EXPECT_EQ(back.Users[1], user(30, 25));
    EXPECT_EQ(back.Users[2], user(31, 33));
    // The last row's alarm cells stand.
    EXPECT_EQ(back.alarmLCD,
              (AppState::AlarmLCD{
                  .Alarm = true, .LCD = 3072, .AlarmMinutes = 5, .AlarmHours = 6, .UserNo = 2}));
}

TEST_F(UserDataFile, RowsThatDoNotReadWholeAreSkippedWhole) {
    // The user and alarm the records hold differ from every cell of the bad rows, so a row
    // taken in part would show; the good row's alarm differs from theirs as well.
    AppState::User kept = user(44, 44);
    // Weight and gender also leave their factory values, 65 and true, which the bad rows repeat.
    kept.Weightkg = 99;
    kept.Gender = false;
    const AppState::AlarmLCD keptAlarm{
        .Alarm = true, .LCD = 0, .AlarmMinutes = 9, .AlarmHours = 9, .UserNo = 3};
    const QString good0 =
        QStringLiteral("0,true,false,65,143,false,25,true,1,4,0,1,0,30,100,true,2048,7,8,2");
    // Apart from the short row, each line has one bad cell among good ones. In the Int32 case it
    // is the last cell, one above 2147483647, so a reader that stored cells as it went would
    // already have changed the user.
    const std::pair<const char*, QString> bad[] = {
        {"a short row", QStringLiteral("1,true,false,65,143,false,25")},
        {"a fraction",
         QStringLiteral("1,true,false,65,143,false,25.5,true,1,4,0,1,0,30,100,false,1024,0,0,1")},
        {"no number",
         QStringLiteral("1,true,false,65,143,false,25,true,1,4,0,1,0,abc,100,false,1024,0,0,1")},
        {"an empty cell",
         QStringLiteral("1,true,false,65,143,false,25,true,1,4,0,1,0,30,,false,1024,0,0,1")},
        {"past Int32", QStringLiteral("1,true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,"
                                      "1024,0,0,2147483648")},
        {"a blank before a digit",
         QStringLiteral("1,true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,1024,0,0, 1")},
        {"a plus sign",
         QStringLiteral("1,true,false,65,143,false,25,true,1,4,0,1,0,+30,100,false,1024,0,0,1")},
    };
    for (const auto& [what, line] : bad) {
        AppState back;
        back.Users.fill(kept);
        back.alarmLCD = keptAlarm;
        // Only good0 counts. It fills Users[0] and sets the alarm; the bad line after it must
        // change neither the other users nor the alarm.
        EXPECT_EQ(takeUserRows(back, {kUserFileHeader, good0, line}), 1) << what;
        EXPECT_EQ(back.Users[0], factoryUser()) << what;
        EXPECT_EQ(back.Users[1], kept) << what;
        EXPECT_EQ(back.Users[2], kept) << what;
        EXPECT_EQ(back.alarmLCD,
                  (AppState::AlarmLCD{
                      .Alarm = true, .LCD = 2048, .AlarmMinutes = 7, .AlarmHours = 8, .UserNo = 2}))
            << what;
        // A good row after it fills the next user.
        EXPECT_EQ(takeUserRows(back, {good0, line, "2" + kFactoryRow}), 2) << what;
        // The skipped line uses up no user, so the row numbered 2 lands in Users[1].
        EXPECT_EQ(back.Users[1], factoryUser()) << what;
    }
    // A first field other than exactly 0, 1 or 2 marks no user row.
    AppState back;
    back.Users.fill(kept);
    // Each of these would give 1 if read loosely as a number, so the first field has to be
    // compared as text.
    EXPECT_EQ(takeUserRows(back, {" 1" + kFactoryRow, "01" + kFactoryRow, "1.0" + kFactoryRow}), 0);
    EXPECT_EQ(back.Users[0], kept);

    // Without a header four user rows may come: the fourth fills no user and its alarm stays out.
    const QString fourth =
        QStringLiteral("2,true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,1024,0,0,3");
    EXPECT_EQ(takeUserRows(back, {"0" + kFactoryRow, "1" + kFactoryRow, "2" + kFactoryRow, fourth}),
              3);
    // The alarm is still the third row's, with UserNo 1; the fourth row would have made it 3.
    EXPECT_EQ(back.alarmLCD.UserNo, 1);
    // Only four lines count, and more than 20 fields are fine.
    EXPECT_EQ(takeUserRows(
                  back, {kUserFileHeader, "", "0" + kFactoryRow + ",x,y", "", "1" + kFactoryRow}),
              1);
}

// There is no result for a bad cell: other text, "1" and the empty string included, reads as
// false. Blanks are not trimmed.
TEST_F(UserDataFile, OnlyTrueInAnyCaseIsTrue) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"True", true},   {"TRUE", true}, {"false", false}, {"yes", false},
        {"1", false},   {" true", false}, {"", false},    {"true ", false},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(strtoBool(QString::fromLatin1(text)), value) << text;
    }
}

TEST_F(UserDataFile, NoFileLeavesTheRecordsAsTheyWere) {
    // The copy is taken before both reads, so a change made by either one would show at the end.
    const AppState before = app;
    EXPECT_EQ(readUserFile(app), LoadOutcome::NoFile);
    EXPECT_EQ(loadMessage(LoadOutcome::NoFile), languageText(texts::WatchNoUserFile));
    ASSERT_TRUE(QDir().mkdir(userFilePath()));  // a folder in its place cannot be read
    EXPECT_EQ(readUserFile(app), LoadOutcome::NoFile);
    EXPECT_EQ(app.Users, before.Users);
    EXPECT_EQ(app.alarmLCD, before.alarmLCD);
}

TEST_F(UserDataFile, AFailedSaveKeepsTheOldFileAndSaysSo) {
    writeFile("old content\n");
    EXPECT_TRUE(userFileExists());
    // The hook reports a failed write whatever it is asked, so the failure needs no full or locked
    // disk.
    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    EXPECT_EQ(saveUserFile(app), SaveOutcome::Failed);
    EXPECT_EQ(saveMessage(SaveOutcome::Failed), languageText(texts::WatchSaveFailed));
    EXPECT_EQ(fileBytes(), QByteArray("old content\n"));
    setReplaceFault({});
    // Saving over an existing file succeeds without asking. The question checked below is only a
    // text, and putting it to the user is left to the caller.
    EXPECT_EQ(saveUserFile(app), SaveOutcome::Saved);
    EXPECT_TRUE(saveMessage(SaveOutcome::Saved).isEmpty());
    EXPECT_EQ(fileBytes(), userFileText(app));
    EXPECT_EQ(replaceQuestion(), languageText(texts::WatchReplaceFile) + "\n" +
                                     languageText(texts::WatchReplaceFileAsk));
}

}  // namespace
