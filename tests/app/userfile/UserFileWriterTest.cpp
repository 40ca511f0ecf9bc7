/*
 * Checks what CreateUserFile1 leaves on disk: the exact bytes, the permissions, the file name for
 * a club member, and what becomes of a file already there. Most tests set up fields, write, and
 * compare with a fixture or read the result back through ImportUserData1. The fixture's guard_
 * links these calls, as it remembers the file this run last read or wrote, and the writer uses
 * that to decide whether the file there must be kept aside. Hooks inserted into the write let a
 * test make it fail or change the file midway.
 */
#include "UserFileTestSupport.h"

#include "app/userfile/PasswordKey.h"
#include "app/userfile/UserFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>

using namespace lanewise;
using namespace lanewise::test;

namespace {
const QString kUserFile = QStringLiteral("Users1.csv");

bool ownerOnly(const QString& path) {
    const auto perms = QFileInfo(path).permissions();
    // Demands that the owner can read, and that neither group nor others can read or write.
    // Execute bits and the owner's own write permission are not looked at.
    return (perms & QFileDevice::ReadOwner) &&
           !(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                      QFileDevice::WriteOther));
}
}  // namespace

using UserFileWriter = UserFileTest;

TEST_F(UserFileWriter, StartingStateMatchesGoldenFile) {
    ASSERT_TRUE(CreateUserFile1(UserFileFields{}, QString(), guard_).ok());
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("default.csv"));
    EXPECT_TRUE(ownerOnly(dataFile(kUserFile)));
}

TEST_F(UserFileWriter, FilledStateMatchesGoldenFileEveryTime) {
    // Written twice: the second replaces the first whole and gives the same bytes.
    ASSERT_TRUE(CreateUserFile1(filledState(), QString(), guard_).ok());
    // The same guard saw the first write, so the file there counts as this run's own and is simply
    // replaced.
    ASSERT_TRUE(CreateUserFile1(filledState(), QString(), guard_).ok());
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("filled.csv"));
    EXPECT_TRUE(ownerOnly(dataFile(kUserFile)));
}

TEST_F(UserFileWriter, PortLineOnlyForAPortChosenByHand) {
    struct Case {
        bool manual;
        int com;
        QByteArray tail;
    };
    // A port line needs both ManualCom and a port other than 9999. A negative port such as -2 is
    // written like any other, so the sign is no reason to leave the line out.
    const Case cases[] = {
        {false, 3, "Change for BootloaderUpdate\n"},
        {true, 3, "Change for BootloaderUpdate\n3\n"},
        {true, 9999, "Change for BootloaderUpdate\n"},
        {true, -2, "Change for BootloaderUpdate\n-2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail.toStdString());
        UserFileFields f;
        f.ManualCom = c.manual;
        f.COM = c.com;
        ASSERT_TRUE(CreateUserFile1(f, QString(), guard_).ok());
        const QByteArray bytes = fileBytes(dataFile(kUserFile));
        EXPECT_TRUE(bytes.endsWith(",0\n" + c.tail));
        // Seven lines come before the marker, so the file has 8 line ends without a port and 9
        // with one.
        EXPECT_EQ(bytes.count('\n'), c.tail.count('\n') + 7);
    }
}

TEST_F(UserFileWriter, NamesAndAddressesCannotBreakTheLayout) {
    UserFileFields f = filledState();
    f.User1 = QStringLiteral("Berg, Anna");
    f.User2 = QStringLiteral("two\nlines");
    f.User3 = QStringLiteral("dos\r\nline,s");
    f.User1Email = QStringLiteral("a,b@example.org");
    f.User3Email = QStringLiteral("x\n@example.org");
    ASSERT_TRUE(CreateUserFile1(f, QString(), guard_).ok());
    // Seven lines, the marker and the port 3 make nine. A line feed that got through from a name
    // or an address would raise the count.
    EXPECT_EQ(fileBytes(dataFile(kUserFile)).count('\n'), 9);

    UserFileFields read;
    ASSERT_EQ(ImportUserData1(read, QString(), guard_).status, UserFileStatus::Read);
    // Each comma or line feed becomes one space. The comma of "Berg, Anna" therefore leaves two
    // spaces, its own and the one that was already there.
    EXPECT_EQ(read.User1, QStringLiteral("Berg  Anna"));
    EXPECT_EQ(read.User2, QStringLiteral("two lines"));
    // The carriage return stays and only the line feed and the comma turn into spaces:
    // "dos\r\nline,s" comes back as "dos\r line s".
    EXPECT_EQ(read.User3, QStringLiteral("dos\r line s"));
    EXPECT_EQ(read.User1Email, QStringLiteral("a b@example.org"));
    EXPECT_EQ(read.User3Email, QStringLiteral("x @example.org"));
    // Everything after the names still lands in its own place.
    EXPECT_EQ(read.mUser1m, f.mUser1m);
    EXPECT_EQ(read.User1Password, f.User1Password);
    EXPECT_EQ(read.AutoExport1, f.AutoExport1);
    EXPECT_EQ(read.mUser3m, f.mUser3m);
    EXPECT_EQ(read.AutoExport3, f.AutoExport3);
    EXPECT_EQ(read.COM, 3);
}

TEST_F(UserFileWriter, ACarriageReturnInANameOrAnAddressIsWrittenBackAsRead) {
    const struct {
        const char* what;
        // The text to look for in the fixture, and what to put there. Each carriage return added
        // stands before a letter, a comma or an @, not before a line feed, so it belongs to the
        // field and not to a line end.
        QByteArray from, to;
    } cases[] = {
        {"inside a name", "Anna Berg,65\n", "Anna\rBerg,65\n"},
        {"at a name's end", "Sam,82.25\n", "Sam\r,82.25\n"},
        {"a name of a CR alone", "Sam,82.25\n", "\r,82.25\n"},
        {"inside an address", ",anna@example.org,", ",anna\r@example.org,"},
        {"at an address's end", ",zoe.ngata@example.net,", ",zoe.ngata@example.net\r,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = fixture("filled.csv");
        // Without a match, replace would change nothing and the case would pass on the plain
        // fixture.
        ASSERT_TRUE(bytes.contains(c.from));
        bytes.replace(c.from, c.to);
        putDataFile(kUserFile, bytes);
        UserFileFields read;
        ASSERT_EQ(ImportUserData1(read, QString(), guard_).status, UserFileStatus::Read);
        ASSERT_TRUE(CreateUserFile1(read, QString(), guard_).ok());
        // Compares the whole file, so the carriage return has to survive both the read and the
        // write, and no other byte may move.
        EXPECT_EQ(fileBytes(dataFile(kUserFile)), bytes);
        // And so at every start after.
        UserFileFields again;
        ASSERT_EQ(ImportUserData1(again, QString(), guard_).status, UserFileStatus::Read);
        EXPECT_EQ(again.User1, read.User1);
        EXPECT_EQ(again.User3, read.User3);
        EXPECT_EQ(again.User1Email, read.User1Email);
        EXPECT_EQ(again.User2Email, read.User2Email);
    }
}

TEST_F(UserFileWriter, ClubMemberNamesTheirOwnFile) {
    struct Case {
        QString member;
        std::optional<QString> file;
    };
    // A separator, a line feed, a name of only one or two dots, or 201 characters gives no file
    // name at all. Dots inside a longer name are fine: "N." keeps its dot in front of ".csv",
    // which makes two in a row.
    const Case cases[] = {
        {QString(), QStringLiteral("Users1.csv")},
        {QStringLiteral("Anna"), QStringLiteral("Users1-Anna.csv")},
        {QString::fromUtf8("Zo\xC3\xAB N."), QString::fromUtf8("Users1-Zo\xC3\xAB N..csv")},
        {QStringLiteral(".."), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral("../MasterLog"), std::nullopt},
        {QStringLiteral("a/b"), std::nullopt},
        {QStringLiteral("a\\b"), std::nullopt},
        {QStringLiteral("new\nline"), std::nullopt},
        {QString(201, QLatin1Char('x')), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(userFileName(c.member), c.file) << c.member.toStdString();
    }

    ASSERT_TRUE(CreateUserFile1(UserFileFields{}, QStringLiteral("Anna"), guard_).ok());
    EXPECT_EQ(fileBytes(dataFile(QStringLiteral("Users1-Anna.csv"))), fixture("default.csv"));
    // The write for a member leaves the shared file alone and does not create it either.
    EXPECT_FALSE(QFileInfo::exists(dataFile(kUserFile)));

    EXPECT_EQ(CreateUserFile1(UserFileFields{}, QStringLiteral("../Users1"), guard_).status,
              UserFileWriteStatus::UnsafeName);
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/../Users1.csv")));
}

TEST_F(UserFileWriter, FailedWriteKeepsThePreviousFile) {
    ASSERT_TRUE(CreateUserFile1(filledState(), QString(), guard_).ok());

    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    EXPECT_EQ(CreateUserFile1(UserFileFields{}, QString(), guard_).status,
              UserFileWriteStatus::WriteFailed);
    // Cleared before the next part, which needs a failure that comes from the directory and not
    // from the hook.
    setReplaceFault({});
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("filled.csv"));

    // A directory where the member's file should be fails for root too.
    ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("Users1-Dir.csv"))));
    // The guard has not met this name before, so the failure is CannotOpen. The end of the next
    // test has a directory too, but there the guard had seen the name free, and the result is
    // KeepAsideFailed.
    EXPECT_EQ(CreateUserFile1(UserFileFields{}, QStringLiteral("Dir"), guard_).status,
              UserFileWriteStatus::CannotOpen);
}

TEST_F(UserFileWriter, AFileThatIsNotTheOneLastReadOrWrittenIsKeptAsideBeforeAWrite) {
    const QByteArray theirs = fixture("filled.csv");
    // How this run came to know the file before it changed: by reading it, by writing it, by
    // finding none, or not at all. Only in the last case may a file there be replaced without a
    // copy.
    enum class Seen { Read, Written, ReadAbsent, Never };
    // The ways the file changes behind the writer's back. They differ in timing, before the write,
    // during it or right at the swap, and in kind: a rename puts a different file under the name,
    // while InPlace alters the same one.
    enum class Change {
        RenamedOver,
        RenamedOverWhileWritten,
        RenamedOverAtTheSwap,
        InPlace,
        PutWhereNoneWas,
        Removed
    };
    const struct {
        const char* what;
        Seen seen;
        Change change;
        bool kept;
    } cases[] = {
        {"another file renamed over it after the read", Seen::Read, Change::RenamedOver, true},
        {"another file renamed over it while the write writes", Seen::Read,
         Change::RenamedOverWhileWritten, true},
        {"another file renamed over it just before the new file takes the name", Seen::Written,
         Change::RenamedOverAtTheSwap, true},
        {"changed in place after a write", Seen::Written, Change::InPlace, true},
        {"a file put where the read found none", Seen::ReadAbsent, Change::PutWhereNoneWas, true},
        {"removed after the read", Seen::Read, Change::Removed, false},
        {"a file this run never read", Seen::Never, Change::RenamedOver, false},
    };
    const QDateTime at = now();
    for (const QString& member : {QString(), QStringLiteral("Anna")}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + (" for " + member.toStdString()));
            // Each turn needs an empty folder, as copies kept aside earlier would spoil the count
            // of copies below.
            QDir(dataFolder()).removeRecursively();
            ASSERT_TRUE(ensureDataFolder());
            forgetReportedUserFiles();
            const QString path = dataFile(*userFileName(member));
            if (c.change != Change::PutWhereNoneWas) {
                ASSERT_TRUE(CreateUserFile1(UserFileFields{}, member, guard_).ok());
            }
            // A new guard knows nothing of the write above, so the file counts as someone else's
            // until this run reads or writes it.
            guard_ = FileGuard();  // the file of another run
            UserFileFields read;
            if (c.seen == Seen::Read || c.seen == Seen::ReadAbsent) {
                // For Anna, reading where no file exists also writes one from the present fields.
                // In her ReadAbsent case the bytes put there later therefore overwrite a file that
                // this run wrote, and they have to be kept all the same.
                ImportUserData1(read, member, guard_);
            } else if (c.seen == Seen::Written) {
                ASSERT_TRUE(CreateUserFile1(UserFileFields{}, member, guard_).ok());
            }
            switch (c.change) {
                case Change::RenamedOver: {
                    putDataFile(*userFileName(member) + ".new", theirs);
                    const QByteArray beside = QFile::encodeName(path + ".new");
                    // Uses the C function because QFile::rename refuses a name that is taken,
                    // while this one replaces the file there in a single step.
                    ASSERT_EQ(::rename(beside.constData(), QFile::encodeName(path).constData()), 0);
                    break;
                }
                case Change::RenamedOverWhileWritten:
                    // After the writer has looked at the file there.
                    setReplaceFault([&, renamed = false](const QString& to) mutable {
                        // exchange returns the old value, false the first time and true
                        // afterwards, so the rename happens once even if the hook is called again.
                        // The path check passes over calls for other files.
                        if (to == path && !std::exchange(renamed, true)) {
                            putDataFile(*userFileName(member) + ".new", theirs);
                            const QByteArray beside = QFile::encodeName(path + ".new");
                            // EXPECT and not ASSERT, because a failed ASSERT returns without a
                            // value and this lambda has to return a status.
                            EXPECT_EQ(
                                ::rename(beside.constData(), QFile::encodeName(path).constData()),
                                0);
                        }
                        // The hook does not fail the write. It only uses the moment to swap the
                        // files, and the write then goes on.
                        return WriteStatus::Ok;
                    });
                    break;
                case Change::RenamedOverAtTheSwap:
                    // Inside this lambda, at is the path that the moment concerns and hides the
                    // time of the same name outside. Both hooks hold references to locals of this
                    // turn, so they must be cleared before it ends.
                    setFileMomentSeam([&, renamed = false](FileMoment moment,
                                                           const QString& at) mutable {
                        if (moment == FileMoment::Swapping && at == path &&
                            !std::exchange(renamed, true)) {
                            putDataFile(*userFileName(member) + ".new", theirs);
                            const QByteArray beside = QFile::encodeName(path + ".new");
                            EXPECT_EQ(
                                ::rename(beside.constData(), QFile::encodeName(path).constData()),
                                0);
                        }
                    });
                    break;
                case Change::InPlace:
                case Change::PutWhereNoneWas:
                    putDataFile(*userFileName(member), theirs);
                    break;
                case Change::Removed:
                    ASSERT_TRUE(QFile::remove(path));
                    break;
            }
            const UserFileWrite written = CreateUserFile1(UserFileFields{}, member, guard_);
            // Cleared before the first check that could leave the test, and before the later
            // writes, which must run undisturbed.
            setReplaceFault({});
            setFileMomentSeam({});
            ASSERT_TRUE(written.ok());
            EXPECT_EQ(fileBytes(path), fixture("default.csv"));
            const QStringList copies = QDir(dataFolder()).entryList({"*.unread-*"}, QDir::Files);
            if (c.kept) {
                // The copy is named after the full path, so a member's copy lies beside that
                // member's file. The stamp is the time taken once before the loops, to the second.
                EXPECT_EQ(written.keptAside, path + ".unread-" + at.toString("yyyyMMddHHmmss"));
                EXPECT_EQ(fileBytes(written.keptAside), theirs);
                EXPECT_TRUE(ownerOnly(written.keptAside)) << "it holds the passwords";
                EXPECT_TRUE(written.replaced);
                // One copy, even where the file was swapped while the write was under way and the
                // writer had already looked at the earlier one.
                EXPECT_EQ(copies.size(), 1);
            } else {
                EXPECT_TRUE(written.keptAside.isEmpty());
                EXPECT_TRUE(copies.isEmpty());
            }
            // The file written is this run's own: the next write keeps nothing more.
            const UserFileWrite again = CreateUserFile1(filledState(), member, guard_);
            EXPECT_TRUE(again.ok());
            EXPECT_TRUE(again.keptAside.isEmpty());
        }
    }

    // A copy that cannot be made leaves the file there as it is.
    QDir(dataFolder()).removeRecursively();
    ASSERT_TRUE(ensureDataFolder());
    forgetReportedUserFiles();
    UserFileFields read;
    // Makes the guard remember that there was no file, so whatever appears under the name
    // afterwards has to be kept aside first. The directory made next cannot be, and the write
    // stops there.
    ImportUserData1(read, QString(), guard_);
    ASSERT_TRUE(QDir().mkpath(dataFile(kUserFile)));
    EXPECT_EQ(CreateUserFile1(UserFileFields{}, QString(), guard_).status,
              UserFileWriteStatus::KeepAsideFailed);
    EXPECT_TRUE(QFileInfo(dataFile(kUserFile)).isDir());
}

TEST_F(UserFileWriter, PasswordKeyIsAnOwnerOnlySetting) {
    // SetUp removed the stored key, so this is the answer without a setting.
    EXPECT_EQ(UserFilePasswordKey(), QByteArray(kDefaultUserFilePasswordKey));
    const QString config = programSettingsPath();
    EXPECT_TRUE(config.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    ASSERT_TRUE(QFileInfo::exists(config));
    EXPECT_TRUE(ownerOnly(config));

    // An installation's own key enciphers the passwords and still reads them back.
    setPasswordKey(QStringLiteral("Q2w9Er7tY4uI0pA"));
    // Storing a key rewrites the settings file, and the permissions have to hold after that as
    // well.
    EXPECT_TRUE(ownerOnly(config));
    UserFileFields f;
    f.User2Password = QStringLiteral("secret");
    ASSERT_TRUE(CreateUserFile1(f, QString(), guard_).ok());
    // The end of the details of user 2: an empty address, the enciphered password and the export
    // flag. The six letters take eight characters in Base64, and the text depends on the key set
    // above.
    EXPECT_TRUE(fileBytes(dataFile(kUserFile)).contains(",,r2pJ1prj,0\n"));
    UserFileFields read;
    ImportUserData1(read, QString(), guard_);
    EXPECT_EQ(read.User2Password, QStringLiteral("secret"));

    // Under another key the field cannot give the password back.
    setPasswordKey(QString::fromLatin1(kDefaultUserFilePasswordKey));
    UserFileFields other;
    ImportUserData1(other, QString(), guard_);
    EXPECT_NE(other.User2Password, QStringLiteral("secret"));

    // A key the cipher refuses writes nothing.
    setPasswordKey(QString());
    EXPECT_EQ(CreateUserFile1(UserFileFields{}, QString(), guard_).status,
              UserFileWriteStatus::NoCipher);
    // The file with the earlier password is still there, so the refusal comes before anything on
    // disk is replaced.
    EXPECT_TRUE(fileBytes(dataFile(kUserFile)).contains(",,r2pJ1prj,0\n"));
}
