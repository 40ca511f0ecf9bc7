/*
 * Tests the take-over of the older settings file, Users.csv, into the current one, Users1.csv.
 * ImportUserData1 reads the older file if there is one, writes what it held as the current file,
 * deletes the older one only after that write succeeded, and then reads the current file. The
 * tests follow both files byte by byte through success, refusal, failed writes and changes made by
 * other programs. guard_ carries what this run knows of the current file from call to call, and
 * the seams and faults set here are shared by the whole process, so the tests clear them after
 * use.
 */
#include "UserFileTestSupport.h"

#include "app/userfile/UserFile.h"
#include "platform/Files.h"
#include "support/FileChanges.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

using namespace lanewise;
using namespace lanewise::test;

namespace {
const QString kOlder = QStringLiteral("Users.csv");
const QString kUserFile = QStringLiteral("Users1.csv");
}  // namespace

using OlderUserFile = UserFileTest;

TEST_F(OlderUserFile, IsConvertedOnceAndDeleted) {
    putDataFile(kOlder, fixture("older.csv"));
    UserFileFields f;
    // The empty second argument means no club member, so the result goes to Users1.csv.
    const UserFileLoad load = ImportUserData1(f, QString(), guard_);
    EXPECT_TRUE(load.converted);
    EXPECT_EQ(load.status, UserFileStatus::Read);
    EXPECT_TRUE(load.redraw);
    EXPECT_TRUE(load.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataFile(kOlder)));
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("older-converted.csv"));

    EXPECT_EQ(load.title, QString::fromUtf8("LanewisePro - Zo\xC3\xAB Ngata"));
    EXPECT_EQ(f.UserNumber, 2);
    EXPECT_FALSE(f.Metric);
    EXPECT_EQ(f.mUser2m, 70.5);
    // The port and boot-loader request stay in memory only; the port was not chosen by hand.
    EXPECT_EQ(f.COM, 7);
    EXPECT_FALSE(f.ManualCom);
    EXPECT_TRUE(f.BootLoaderBoolean);
    // The older current-user values were working values only; the new file's user 2 wins.
    EXPECT_EQ(f.StrokeType, 3);
    EXPECT_EQ(f.Age, 0);
    EXPECT_EQ(f.Zone5UpperLimit, 200);

    // Next time there is nothing to convert.
    UserFileFields again;
    // The same guard_ with fresh fields stands for a later read in the same run. The bytes are
    // compared again because a second conversion could also have shown itself as a rewritten file.
    EXPECT_FALSE(ImportUserData1(again, QString(), guard_).converted);
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("older-converted.csv"));
}

TEST_F(OlderUserFile, ReplacesAnExistingCurrentFileWithWhatIsHeld) {
    ASSERT_TRUE(CreateUserFile1(filledState(), QString(), guard_).ok());
    // The fifth line holds a stroke type alone, and there is no port line; both are allowed in the
    // older layout.
    putDataFile(kOlder, "1,Metric\nNew One,61\nNew Two,62\nNew Three,63\n1\n");
    UserFileFields f = filledState();
    const UserFileLoad load = ImportUserData1(f, QString(), guard_);
    EXPECT_TRUE(load.converted);
    EXPECT_FALSE(QFileInfo::exists(dataFile(kOlder)));
    EXPECT_EQ(f.User1, QStringLiteral("New One"));
    EXPECT_EQ(f.mUser3m, 63);
    EXPECT_TRUE(f.Metric);
    // Accounts come from what the window held, through the rewritten file.
    EXPECT_EQ(f.User2Password, QStringLiteral("Sw1mF4st!2024xy"));
    EXPECT_EQ(load.title, QStringLiteral("LanewisePro - New One"));
    // The name and weight are the older file's, but 34 appears nowhere in it: the user's own
    // settings line comes from the fields held before the import.
    EXPECT_TRUE(fileBytes(dataFile(kUserFile)).startsWith("1,Metric\nNew One,61\n1,34,"));
}

TEST_F(OlderUserFile, TakingItOverKeepsAsideACurrentFileAnotherProgramPutThere) {
    // Three ways in which the current file's name can hold something this run did not write. In
    // each, that file must survive under another name while the converted one takes its place.
    enum class Before {
        Written,  // the current file was written first, then changed
        Unread,   // there before this run, which never read it (a second process wrote it)
        None,     // none there until just before the new file takes the name
    };
    const struct {
        const char* what;
        Before before;
    } cases[] = {
        {"changed since it was written", Before::Written},
        {"there already, never read by this run", Before::Unread},
        {"put where none was, just before the new file takes the name", Before::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A new guard has no record of the files of the pass before; with the old one, a file
        // meant to be unknown could count as already seen.
        guard_ = FileGuard();
        if (c.before == Before::Written) {
            // Writing through guard_ first makes the file known to it; putDataFile then changes
            // the file behind its back.
            ASSERT_TRUE(CreateUserFile1(filledState(), QString(), guard_).ok());
            putDataFile(kUserFile, fixture("default.csv"));
        } else if (c.before == Before::Unread) {
            putDataFile(kUserFile, fixture("default.csv"));
        } else {
            // Runs inside the import, at the moment before a new file takes its name. As it acts
            // only while that name is free, it does not overwrite a file that is already there.
            setFileMomentSeam([](FileMoment moment, const QString& path) {
                if (moment == FileMoment::Swapping && !QFileInfo::exists(path)) {
                    putDataFile(kUserFile, fixture("default.csv"));
                }
            });
        }
        putDataFile(kOlder, fixture("older.csv"));
        UserFileFields f;
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        // Cleared before any check that can leave the test, so that the seam does not act on later
        // writes.
        setFileMomentSeam({});
        EXPECT_TRUE(load.converted);
        EXPECT_EQ(load.messages, QList<UserFileMessage>{UserFileMessage::KeptAside});
        ASSERT_FALSE(load.write.keptAside.isEmpty());
        EXPECT_EQ(fileBytes(load.write.keptAside), fixture("default.csv"));
        // Both files have to exist in the end: the foreign one intact under the reported path, and
        // the converted one under the usual name.
        EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("older-converted.csv"));
    }
    const TextId text = userFileMessageText(UserFileMessage::KeptAside);
    // Differs from the numbers of OlderKeptAside in the last one only, 4 against 6, so mixing up
    // the two messages would show here.
    EXPECT_EQ((std::array{text.w, text.c, text.e, text.k}), (std::array{1, 43, 12, 4}));
}

// Between the read and the delete another program may put a file of its own in the older
// file's place (a restore, a sync): that one was never taken over, so it is kept aside and
// the user told, never deleted unread.
TEST_F(OlderUserFile, OnlyTheFileTakenOverIsDeleted) {
    // A well-formed older file, so it is kept aside because it is not the file that was read, not
    // because its layout is refused.
    const QByteArray theirs = "1,Metric\nTheirs,61\nB,62\nC,63\n1\n";
    QByteArray rewritten = fixture("older.csv");
    // Both names have four letters, so the size stays the same. With the time put back as well,
    // neither size nor modification time gives the change away.
    rewritten.replace("Anna", "Ella");
    enum class Change { RenamedOver, InPlaceTimePutBack, Removed };
    const struct {
        const char* what;
        Change change;
        // Points at the byte arrays above, which outlive the loop. A null pointer means that
        // nothing was left to keep.
        const QByteArray* keeps;  // what is kept aside, or nullptr
    } cases[] = {
        {"another file renamed over it", Change::RenamedOver, &theirs},
        {"rewritten in place, its time put back", Change::InPlaceTimePutBack, &rewritten},
        {"removed by another program", Change::Removed, nullptr},
    };
    const QString older = dataFile(kOlder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        guard_ = FileGuard();
        putDataFile(kOlder, fixture("older.csv"));
        // Readable by others, as another program may leave it: what is kept of it, which
        // holds passwords, is its owner's alone all the same.
        ASSERT_EQ(::chmod(QFile::encodeName(older).constData(), 0644), 0);
        // Once the older file is read, as the current file takes its name.
        bool changed = false;
        setFileMomentSeam([&](FileMoment moment, const QString& path) {
            // The order of the tests matters: exchange runs only once the moment and the path fit,
            // so an unrelated file does not use up the single change. The first fitting call finds
            // false and goes on, and later ones find true and return.
            if (moment != FileMoment::Swapping || path != dataFile(kUserFile) ||
                std::exchange(changed, true)) {
                return;
            }
            switch (c.change) {
                case Change::RenamedOver:
                    // Written beside the older file and then renamed over it, so the name passes
                    // in one step to a different file. Its mode is set beforehand, as a rename
                    // carries the mode along.
                    putDataFile(QStringLiteral("Users.csv.theirs"), theirs);
                    EXPECT_EQ(::chmod(QFile::encodeName(older + ".theirs").constData(), 0644), 0);
                    EXPECT_EQ(::rename(QFile::encodeName(older + ".theirs").constData(),
                                       QFile::encodeName(older).constData()),
                              0);
                    break;
                case Change::InPlaceTimePutBack:
                    EXPECT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(older, rewritten));
                    break;
                case Change::Removed:
                    EXPECT_TRUE(QFile::remove(older));
                    break;
            }
        });
        UserFileFields f;
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        // The callback refers to locals of this pass, such as changed, so it must not stay set
        // once they are gone.
        setFileMomentSeam({});
        EXPECT_TRUE(load.converted);
        EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("older-converted.csv"));
        EXPECT_FALSE(QFileInfo::exists(older));
        // Looks in the folder itself instead of relying on the result, so a copy that was kept but
        // not reported would be found too.
        const QStringList kept =
            QDir(dataFolder()).entryList({kOlder + ".unread-*"}, QDir::Files, QDir::Name);
        if (c.keeps) {
            EXPECT_EQ(load.messages, QList<UserFileMessage>{UserFileMessage::OlderKeptAside});
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(load.olderKeptAside, dataFile(kept.first()));
            EXPECT_EQ(fileBytes(load.olderKeptAside), *c.keeps);
            struct stat keptInfo {};
            ASSERT_EQ(::stat(QFile::encodeName(load.olderKeptAside).constData(), &keptInfo), 0);
            // The source had mode 0644, so 0600 shows that the kept file's rights were narrowed
            // and not carried over.
            EXPECT_EQ(keptInfo.st_mode & 0777, 0600u);
        } else {
            EXPECT_TRUE(load.messages.isEmpty());
            EXPECT_TRUE(kept.isEmpty());
            EXPECT_TRUE(load.olderKeptAside.isEmpty());
        }
        // What was taken over is the file read.
        EXPECT_EQ(f.User1, QStringLiteral("Anna Berg"));
    }
    const TextId text = userFileMessageText(UserFileMessage::OlderKeptAside);
    EXPECT_EQ((std::array{text.w, text.c, text.e, text.k}), (std::array{1, 43, 12, 6}));
}

// The older file has one name for everybody, while the current one carries the member's name. The
// conversion must write the member's file and not create the common one beside it.
TEST_F(OlderUserFile, ClubMemberGetsTheConvertedFile) {
    putDataFile(kOlder, fixture("older.csv"));
    UserFileFields f;
    EXPECT_TRUE(ImportUserData1(f, QStringLiteral("Anna"), guard_).converted);
    EXPECT_EQ(fileBytes(dataFile(QStringLiteral("Users1-Anna.csv"))),
              fixture("older-converted.csv"));
    EXPECT_FALSE(QFileInfo::exists(dataFile(kUserFile)));
}

// Calls ImportUserData directly, which only reads the older file into the fields, so no current
// file is involved and the working values can be seen as the lines set them.
TEST_F(OlderUserFile, LinesAsTheyCome) {
    struct Case {
        const char* what;
        QByteArray file;
        // Gets the read result as well, because the window title is returned there and not held in
        // the fields.
        std::function<void(const UserFileFields&, const OlderUserFileRead&)> check;
    };
    // The four lines before the variable part: user number and units, then a name and weight for
    // each of three users. The cases add the stroke type line and the optional port line.
    const QByteArray head = "1,Metric\nA,60\nB,70\nC,80\n";
    const Case cases[] = {
        {"NA names no port", head + "1,30,190,170,150,130,110\nNA\n",
         [](const UserFileFields& f, const OlderUserFileRead&) {
             EXPECT_EQ(f.COM, 5);
             EXPECT_FALSE(f.BootLoaderBoolean);
         }},
        {"NA with the boot-loader request", head + "1,30,190,170,150,130,110\nNA,BootLoader\n",
         [](const UserFileFields& f, const OlderUserFileRead&) {
             EXPECT_EQ(f.COM, 5);
             EXPECT_TRUE(f.BootLoaderBoolean);
         }},
        {"a port number", head + "1,30,190,170,150,130,110\n9\n",
         [](const UserFileFields& f, const OlderUserFileRead&) {
             EXPECT_EQ(f.COM, 9);
             EXPECT_FALSE(f.ManualCom);
         }},
        {"five lines and a final line end", head + "1,30,190,170,150,130,110\n",
         [](const UserFileFields& f, const OlderUserFileRead&) {
             EXPECT_EQ(f.COM, 5);
             EXPECT_FALSE(f.BootLoaderBoolean);
             EXPECT_EQ(f.Age, 30);
             // The zones stand from the fifth down to the first after stroke type and age, so 190
             // belongs to zone 5 and 110 to zone 1.
             EXPECT_EQ(f.Zone5UpperLimit, 190);
             EXPECT_EQ(f.Zone1UpperLimit, 110);
         }},
        {"a stroke type alone", head + "4\n",
         [](const UserFileFields& f, const OlderUserFileRead&) {
             EXPECT_EQ(f.StrokeType, 4);
             EXPECT_EQ(f.Age, 11);
             EXPECT_EQ(f.Zone5UpperLimit, 200);
         }},
        {"user 2 in imperial units", "2,Imperial\nA,60\nB,70\nC,80\n1\n",
         [](const UserFileFields& f, const OlderUserFileRead& read) {
             EXPECT_EQ(f.UserNumber, 2);
             EXPECT_FALSE(f.Metric);
             EXPECT_EQ(read.title, QStringLiteral("LanewisePro - B"));
             EXPECT_EQ(f.mUser3m, 80);
             // Only the working values: no user's own settings change.
             EXPECT_EQ(f.U2Stroketype, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putDataFile(kOlder, c.file);
        UserFileFields f;
        // Values set beforehand, so a case can tell a field the file left alone from one it set:
        // COM stays 5 where no port is named, and Age stays 11 where the line has only a stroke
        // type.
        f.COM = 5;
        f.Age = 11;
        f.User3 = QStringLiteral("kept");
        const OlderUserFileRead read = ImportUserData(f);
        EXPECT_EQ(read.status, OlderUserFileStatus::Read);
        c.check(f, read);
    }
}

TEST_F(OlderUserFile, ThatCannotBeOpenedIsKeptAndTheCurrentFileRead) {
    ASSERT_TRUE(CreateUserFile1(filledState(), QString(), guard_).ok());
    // A folder under the file's name exists but cannot be read as a file. Unlike withdrawn read
    // rights, this also holds when the tests run as root.
    ASSERT_TRUE(QDir().mkpath(dataFile(kOlder)));
    UserFileFields f;
    const UserFileLoad load = ImportUserData1(f, QString(), guard_);
    EXPECT_FALSE(load.converted);
    EXPECT_EQ(load.messages, QList<UserFileMessage>{UserFileMessage::CannotOpen});
    EXPECT_TRUE(QFileInfo(dataFile(kOlder)).isDir());
    // The failure with the older file does not end the import: the current file is still read, and
    // its bytes stay as they were.
    EXPECT_EQ(load.status, UserFileStatus::Read);
    EXPECT_EQ(f.User1, QStringLiteral("Anna Berg"));
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("filled.csv"));
}

TEST_F(OlderUserFile, IsKeptWhenTheNewFileCannotBeWritten) {
    putDataFile(kOlder, fixture("older.csv"));
    // Makes the write of the new file fail. At that point the older file is the only copy of the
    // settings, so it must not be deleted.
    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    UserFileFields f;
    const UserFileLoad load = ImportUserData1(f, QString(), guard_);
    setReplaceFault({});
    EXPECT_FALSE(load.converted);
    EXPECT_EQ(load.write.status, UserFileWriteStatus::WriteFailed);
    EXPECT_EQ(load.messages, QList<UserFileMessage>{UserFileMessage::NotSaved});
    EXPECT_EQ(fileBytes(dataFile(kOlder)), fixture("older.csv"));
    // What it held is shown all the same.
    EXPECT_EQ(load.status, UserFileStatus::Absent);
    EXPECT_TRUE(load.redraw);
    EXPECT_EQ(f.User2, QString::fromUtf8("Zo\xC3\xAB Ngata"));

    // The next start converts it.
    UserFileFields g;
    // Works only because the fault was cleared above. Empty fields show that everything needed
    // comes from the older file that was kept.
    EXPECT_TRUE(ImportUserData1(g, QString(), guard_).converted);
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("older-converted.csv"));
}

// Each file here fails the older layout at some point. The refusal has to come before any field is
// set, since a half-read file would leave a mix of old and new values.
TEST_F(OlderUserFile, NotInItsLayoutIsKeptAndNothingWritten) {
    const QByteArray older = fixture("older.csv");
    auto utf16 = [&older](bool bigEndian) {
        const QString text = QString::fromUtf8(older);
        QByteArray bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const QChar c : text) {
            const char high = static_cast<char>(c.unicode() >> 8);
            const char low = static_cast<char>(c.unicode() & 0xFF);
            // The length of 1 is given because the high byte of an ASCII letter is zero, and read
            // as a C string it would be empty. A (0x0041) becomes 00 41 with the high byte first
            // and 41 00 with the low byte first.
            bytes += bigEndian ? QByteArray{&high, 1} + low : QByteArray{&low, 1} + high;
        }
        return bytes;
    };
    const QByteArray head = "1,Metric\nA,60\nB,70\nC,80\n";
    struct Case {
        const char* what;
        QByteArray file;
    };
    // The cases built on head have four good lines, so only what follows can be refused: a fifth
    // line of three fields, where one or seven are accepted, or a port that is neither a number
    // nor NA.
    const Case cases[] = {
        {"UTF-16, low byte first", utf16(false)},
        {"UTF-16, high byte first", utf16(true)},
        {"a short file", "3,Metric\nA\n"},
        {"empty", ""},
        {"a comma in a name", "1,Metric\nA,B,60\nB,70\nC,80\n1\n"},
        {"a weight that is no number", "1,Metric\nA,sixty\nB,70\nC,80\n1\n"},
        {"a user number that is no number", "one,Metric\nA,60\nB,70\nC,80\n1\n"},
        {"three fields of zones", head + "1,30,190\n"},
        {"a port that is no number", head + "1\nCOM3\n"},
        {"a current settings file under the older name", fixture("filled.csv")},
        {"another program's file", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What has been reported is remembered beyond a single import, as the last check of this
        // loop shows. Forgetting it lets each case expect its own message.
        forgetReportedUserFiles();
        QFile::remove(dataFile(kUserFile));
        putDataFile(kOlder, c.file);
        UserFileFields f;
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        EXPECT_FALSE(load.converted);
        EXPECT_EQ(load.messages, QList<UserFileMessage>{UserFileMessage::OlderNotTakenOver});
        EXPECT_EQ(load.status, UserFileStatus::Absent);
        EXPECT_FALSE(load.redraw);
        // Compares every field with fresh ones, so even a user number or name read before the bad
        // line would show.
        EXPECT_EQ(f, UserFileFields{}) << "nothing taken from it";
        EXPECT_EQ(fileBytes(dataFile(kOlder)), c.file) << "kept as it was";
        EXPECT_FALSE(QFileInfo::exists(dataFile(kUserFile))) << "nothing written";
        // Told once: the next read keeps quiet about the same file.
        EXPECT_TRUE(ImportUserData1(f, QString(), guard_).messages.isEmpty());
    }
    const TextId text = userFileMessageText(UserFileMessage::OlderNotTakenOver);
    EXPECT_EQ((std::array{text.w, text.c, text.e, text.k}), (std::array{1, 43, 12, 2}));

    // The current file is read all the same.
    ASSERT_TRUE(CreateUserFile1(filledState(), QString(), guard_).ok());
    UserFileFields f;
    const UserFileLoad load = ImportUserData1(f, QString(), guard_);
    EXPECT_EQ(load.status, UserFileStatus::Read);
    EXPECT_EQ(f.User1, QStringLiteral("Anna Berg"));
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("filled.csv"));
}

TEST_F(OlderUserFile, InItsLayoutItIsTakenOver) {
    const QByteArray head = "1,Metric\nA,60\nB,70\nC,80\n";
    // Variations that still count as the layout: spaces around the stroke type, NA or a negative
    // port, CRLF line ends, a byte order mark, no final line end, and empty lines at the end.
    for (const QByteArray& file :
         {head + "1\n", head + " 1 ,30,190,170,150,130,110\n", head + "1\nNA\n",
          head + "1\n-3,BootLoader\n", QByteArray(head + "1\n").replace("\n", "\r\n"),
          "\xEF\xBB\xBF" + head + "1", head + "1\n\n\n"}) {
        SCOPED_TRACE(file.toStdString());
        putDataFile(kOlder, file);
        UserFileFields f;
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        EXPECT_TRUE(load.converted);
        // From the second pass on, the current file of the pass before is replaced. No message
        // comes, as that file was written through guard_ and is not a foreign one.
        EXPECT_TRUE(load.messages.isEmpty());
        EXPECT_EQ(f.User3, QStringLiteral("C"));
    }
}

TEST_F(OlderUserFile, ThatIsAFifoOrTooLargeIsNotOpened) {
    // Opening a FIFO for reading normally waits until a writer appears, so an import that tried it
    // would hang here and not merely fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dataFile(kOlder)).constData(), 0600), 0);
    UserFileFields f;
    EXPECT_EQ(ImportUserData1(f, QString(), guard_).messages,
              QList<UserFileMessage>{UserFileMessage::CannotOpen});
    QFile::remove(dataFile(kOlder));

    QByteArray big = fixture("older.csv");
    // Empty lines at the end are accepted in a small file, so only the size can be the reason for
    // refusal: the limit in line ends plus the fixture itself.
    big += QByteArray(kLargestUserFile, '\n');
    putDataFile(kOlder, big);
    EXPECT_EQ(ImportUserData1(f, QString(), guard_).messages,
              QList<UserFileMessage>{UserFileMessage::CannotOpen});
    // The same fields went through both imports, so this covers the FIFO and the large file
    // together.
    EXPECT_EQ(f, UserFileFields{});
    EXPECT_EQ(fileBytes(dataFile(kOlder)), big);
}
