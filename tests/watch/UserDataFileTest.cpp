// The watch users file: its bytes for the factory records, reading it back, rows the reader
// skips, and a save that fails.
#include "support/BuiltLanguage.h"
#include "support/Golden.h"

#include "app/TextIds.h"
#include "platform/Files.h"
#include "watch/UserDataFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace lanewise;
using namespace lanewise::watch;

namespace {

const QString kFactoryRow =
    QStringLiteral(",true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,1024,0,0,1");

class UserDataFile : public ::testing::Test {
protected:
    UserDataFile() {
        ensureDataFolder();
        removeFile();
        defaultValues(app);
    }
    ~UserDataFile() override {
        setReplaceFault({});
        removeFile();
    }
    static void removeFile() {
        QFile::remove(userFilePath());
        QDir().rmdir(userFilePath());
    }
    static void writeFile(const QByteArray& bytes) {
        QFile f(userFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray fileBytes() { return readFileBytes(userFilePath()).value_or("missing"); }

    const lanewise::testing::ActiveLanguage english;
    AppState app;
};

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

    ASSERT_FALSE(userFileExists());
    EXPECT_EQ(saveUserFile(app), SaveOutcome::Saved);
    EXPECT_TRUE(userFileExists());
    EXPECT_EQ(fileBytes(), text);
}

TEST_F(UserDataFile, WhatIsSavedReadsBackWhole) {
    app.Users[0] = {.Units = true,
                    .Weightkg = 80,
                    .Weightlbs = 176,
                    .Arm = true,
                    .PoolLength = 33,
                    .HR = false,
                    .Vibrate = 3,
                    .VibrateLaps = 7,
                    .VibrateSeconds = 15,
                    .VibrateMinutes = 2,
                    .VibrateHours = 1,
                    .Age = -4,
                    .Distancem = 231,
                    .Gender = false};
    app.Users[2].Age = 200;  // nothing is checked on the way
    app.alarmLCD = {.Alarm = true, .LCD = 3072, .AlarmMinutes = 45, .AlarmHours = 6, .UserNo = 9};
    ASSERT_EQ(saveUserFile(app), SaveOutcome::Saved);
    EXPECT_TRUE(
        fileBytes().contains("\n0,false,true,80,176,true,33,false,3,7,15,2,1,-4,231,true,"
                             "3072,45,6,9\n"));

    AppState back;
    EXPECT_EQ(readUserFile(back), LoadOutcome::Loaded);
    EXPECT_EQ(back.Users, app.Users);
    EXPECT_EQ(back.alarmLCD, app.alarmLCD);
    EXPECT_TRUE(loadMessage(LoadOutcome::Loaded).isEmpty());
}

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
    const AppState::User kept = user(44, 44);
    const QString good1 = "1" + kFactoryRow;
    struct Case {
        const char* what;
        QStringList lines;
        int taken;
    };
    const Case cases[] = {
        {"a short row", {kUserFileHeader, "0,true,false,65,143,false,25", good1}, 1},
        {"a fraction",
         {"0,true,false,65,143,false,25.5,true,1,4,0,1,0,30,100,false,1024,0,0,1", good1},
         1},
        {"no number",
         {"0,true,false,65,143,false,25,true,1,4,0,1,0,abc,100,false,1024,0,0,1", good1},
         1},
        {"an empty cell",
         {"0,true,false,65,143,false,25,true,1,4,0,1,0,30,,false,1024,0,0,1", good1},
         1},
        {"past Int32",
         {"0,true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,2147483648,0,0,1", good1},
         1},
        {"a blank before a digit",
         {"0,true,false, 65,143,false,25,true,1,4,0,1,0,30,100,false,1024,0,0,1", good1},
         1},
        {"no user row", {" 1" + kFactoryRow, "01" + kFactoryRow, "1.0" + kFactoryRow, good1}, 1},
    };
    for (const auto& c : cases) {
        AppState back;
        back.Users.fill(kept);
        back.alarmLCD.UserNo = 3;
        EXPECT_EQ(takeUserRows(back, c.lines), c.taken) << c.what;
        EXPECT_EQ(back.Users[0], factoryUser()) << c.what;  // the good row fills user 0
        EXPECT_EQ(back.Users[1], kept) << c.what;
        EXPECT_EQ(back.Users[2], kept) << c.what;
        EXPECT_EQ(back.alarmLCD.UserNo, 1) << c.what;
    }

    // Without a header four user rows may come: the fourth fills no user and its alarm stays out.
    AppState back;
    const QString fourth =
        QStringLiteral("2,true,false,65,143,false,25,true,1,4,0,1,0,30,100,false,1024,0,0,3");
    EXPECT_EQ(takeUserRows(back, {"0" + kFactoryRow, good1, "2" + kFactoryRow, fourth}), 3);
    EXPECT_EQ(back.alarmLCD.UserNo, 1);
    // Only four lines count, and more than 20 fields are fine.
    EXPECT_EQ(takeUserRows(
                  back, {kUserFileHeader, "", "0" + kFactoryRow + ",x,y", "", "1" + kFactoryRow}),
              1);
}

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
    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    EXPECT_EQ(saveUserFile(app), SaveOutcome::Failed);
    EXPECT_EQ(saveMessage(SaveOutcome::Failed), languageText(texts::WatchSaveFailed));
    EXPECT_EQ(fileBytes(), QByteArray("old content\n"));
    setReplaceFault({});
    EXPECT_EQ(saveUserFile(app), SaveOutcome::Saved);
    EXPECT_TRUE(saveMessage(SaveOutcome::Saved).isEmpty());
    EXPECT_EQ(fileBytes(), userFileText(app));
    EXPECT_EQ(replaceQuestion(), languageText(texts::WatchReplaceFile) + "\n" +
                                     languageText(texts::WatchReplaceFileAsk));
}

}  // namespace
