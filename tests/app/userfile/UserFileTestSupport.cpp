/*
 * Gives the user file tests a known starting point and the helpers they share. SetUp empties the
 * data folder, drops the stored password key and clears the hooks and reports that outlive a
 * single test, and TearDown takes the hooks away again. The helpers move raw bytes in and out of
 * files, so a test can compare exactly what was written, and filledState() supplies the values
 * behind the filled.csv fixture.
 */
#include "UserFileTestSupport.h"

#include "app/userfile/PasswordKey.h"
#include "app/userfile/UserFile.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace lanewise::test {

namespace {
QSettings programSettings() {
    // QSettings cannot be copied. The braces build it directly in the caller's variable, so this
    // must stay a single return expression.
    return {QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LanewisePro"),
            QStringLiteral("LanewisePro")};
}
}  // namespace

void UserFileTest::SetUp() {
    QDir(dataFolder()).removeRecursively();
    ASSERT_TRUE(ensureDataFolder());
    auto settings = programSettings();
    settings.remove(QString::fromLatin1(kUserFilePasswordKeyName));
    // Writes the change out at once, so that another QSettings object opened by the code under
    // test finds the key gone.
    settings.sync();
    setReplaceFault({});
    forgetReportedUserFiles();
}

void UserFileTest::TearDown() {
    // Hooks set by a test may hold references to its local variables. They have to go before
    // another test writes a file and calls them.
    setReplaceFault({});
    setFileMomentSeam({});
}

QByteArray fixture(const char* name) {
    // LANEWISE_TEST_DATA names the calling area's folder; the fixtures are under tests/data.
    return fileBytes(QStringLiteral(LANEWISE_SOURCE_DIR "/tests/data/userfile/") +
                     QString::fromUtf8(name));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from one that is empty, and it
    // shows up readably in a failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void putDataFile(const QString& name, const QByteArray& bytes) {
    QFile file(dataFile(name));
    // A failed ASSERT leaves only this helper, and the calling test goes on. Truncating rewrites
    // an existing file in place, which differs from renaming another file over it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void setPasswordKey(const QString& key) {
    auto settings = programSettings();
    settings.setValue(QString::fromLatin1(kUserFilePasswordKeyName), key);
    settings.sync();
}

UserFileFields filledState() {
    // These values and filled.csv belong together: whoever changes one that is written has to
    // change the fixture, and the literals that tests compare with.
    UserFileFields f;
    f.UserNumber = 2;
    f.Metric = false;
    f.User1 = QStringLiteral("Anna Berg");
    f.mUser1m = 65;
    f.U1Stroketype = 1;
    f.AgeUser1 = 34;
    f.Zone5User1 = 190;
    f.Zone4User1 = 171;
    f.Zone3User1 = 152;
    f.Zone2User1 = 133;
    f.Zone1User1 = 114;
    f.User1Email = QStringLiteral("anna@example.org");
    f.User1Password = QStringLiteral("a");
    f.AutoExport1 = 1;

    f.User2 = QString::fromUtf8("Zo\xC3\xAB Ngata");
    f.mUser2m = 154 / 2.2046226218487757;  // entered as 154 lb
    f.U2Stroketype = 4;
    f.AgeUser2 = 41.5;
    f.Zone5User2 = 179.5;
    f.Zone4User2 = 161;
    f.Zone3User2 = 143.25;
    f.Zone2User2 = 125;
    f.Zone1User2 = 107;
    f.User2Email = QStringLiteral("zoe.ngata@example.net");
    f.User2Password = QStringLiteral("Sw1mF4st!2024xy");
    f.AutoExport2 = 0;

    f.User3 = QStringLiteral("Sam");
    f.mUser3m = 82.25;
    f.U3Stroketype = 2;
    f.AgeUser3 = 27;
    f.User3Password = QStringLiteral("a");  // the same as user 1's
    f.AutoExport3 = 1;

    f.ManualCom = true;
    f.COM = 3;

    // Working copies, never written.
    f.StrokeType = 5;
    // Each of these differs from the value of user 2, the current user, so a working copy that
    // slipped into the file or survived a read would be noticed.
    f.Age = 99;
    f.Zone5UpperLimit = 1;
    f.UserEmail = QStringLiteral("stale@example.org");
    f.UserPassword = QStringLiteral("stale");
    f.AutoExport = 1;
    return f;
}

}  // namespace lanewise::test
