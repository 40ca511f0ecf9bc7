/*
 * Checks how the bytes of a user settings file turn into a UserFileFields, and what the caller
 * learns from the UserFileLoad that comes back. A test puts a file into the data folder, calls
 * ImportUserData1 with the fixture's guard_, then compares status, title, messages and fields. The
 * guard carries what a read saw into a later CreateUserFile1, so tests that mix the two depend on
 * the order of the calls. Ordinary files come first, then odd lines, absent or unreadable files
 * and club members, and last the layout report, the size bound and files kept aside.
 */
#include "UserFileTestSupport.h"

#include "app/userfile/UserFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <functional>

using namespace lanewise;
using namespace lanewise::test;

namespace {
const QString kUserFile = QStringLiteral("Users1.csv");
// Ten fields: stroke type, age, the limits of zones 5 down to 1, e-mail address, password in
// Base64 and export flag. With the password key at its default, the ninth field reads back as "a",
// which several cases below compare with.
const QByteArray kDetails = "1,30,190,170,150,130,110,me@example.org,Kg==,1";
const QByteArray kMarker = "Change for BootloaderUpdate";

// A file as the writers lay it out, with lines replaced where a case needs it.
QByteArray writtenFile(std::initializer_list<std::pair<int, QByteArray>> replace = {},
                       const QByteArray& tail = "\n") {
    QList<QByteArray> lines = {"1,Metric", "One,60",   kDetails, "Two,70",
                               kDetails,   "Three,80", kDetails, kMarker};
    for (const auto& [n, text] : replace) {
        // The number in a pair counts lines from one, so {3, "5"} replaces the details of user 1.
        // It has to lie between 1 and 8, as nothing here checks it.
        lines[n - 1] = text;
    }
    return lines.join('\n') + tail;
}
}  // namespace

using UserFileReader = UserFileTest;

TEST_F(UserFileReader, RoundTripGivesBackEveryValue) {
    const UserFileFields written = filledState();
    ASSERT_TRUE(CreateUserFile1(written, QString(), guard_).ok());

    UserFileFields read;
    // The fields start out fresh, so a value that matches the written state must have come through
    // the file or from the copy of the current user.
    const UserFileLoad load = ImportUserData1(read, QString(), guard_);
    EXPECT_EQ(load.status, UserFileStatus::Read);
    EXPECT_TRUE(load.redraw);
    EXPECT_TRUE(load.messages.isEmpty());
    EXPECT_EQ(load.title, QString::fromUtf8("LanewisePro - Zo\xC3\xAB Ngata"));

    // What the file holds comes back; the working copies are user 2's; StrokeType is not read.
    UserFileFields expected = written;
    // filledState() gives StrokeType the value 5, which the file does not carry, so the expected
    // value goes back to the starting one. copyCurrentUser then replaces the stale working copies
    // with those of user 2: Age goes from 99 to 41.5 and Zone5UpperLimit from 1 to 179.5.
    expected.StrokeType = UserFileFields{}.StrokeType;
    ASSERT_TRUE(copyCurrentUser(expected));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.UserPassword, QStringLiteral("Sw1mF4st!2024xy"));
    EXPECT_EQ(read.Zone3UpperLimit, 143.25);
    // The comparison is exact, without a tolerance. 154 lb divided by 2.2046226218487757 has a
    // long fraction, so a writer that rounded the weight to a few decimals would fail here.
    EXPECT_EQ(read.mUser2m, 69.85322498000001);
}

TEST_F(UserFileReader, ReadsTheGoldenFile) {
    // The writer's tests compare their output with this same fixture. Reading it from disk ties
    // the reader to the stored layout, where a round trip alone would still pass if both sides
    // changed together.
    putDataFile(kUserFile, fixture("filled.csv"));
    UserFileFields read;
    ASSERT_EQ(ImportUserData1(read, QString(), guard_).status, UserFileStatus::Read);
    UserFileFields expected = filledState();
    expected.StrokeType = UserFileFields{}.StrokeType;
    copyCurrentUser(expected);
    EXPECT_EQ(read, expected);
}

TEST_F(UserFileReader, LinesAndFieldsAsTheyCome) {
    // One line of the table: before sets fields ahead of the read, so that a value that is kept
    // can be told from one that is read, and check looks at the fields and the load afterwards.
    struct Case {
        const char* what;
        QByteArray file;
        std::function<void(UserFileFields&)> before;
        std::function<void(const UserFileFields&, const UserFileLoad&)> check;
    };
    const auto keepPort = [](UserFileFields& f) { f.COM = 5; };
    const auto none = [](UserFileFields&) {};
    const Case cases[] = {
        {"no port line keeps the port and flags", writtenFile(), keepPort,
         [](const UserFileFields& f, const UserFileLoad&) {
             EXPECT_EQ(f.COM, 5);
             EXPECT_FALSE(f.ManualCom);
             EXPECT_FALSE(f.BootLoaderBoolean);
             EXPECT_EQ(f.User3Password, QStringLiteral("a"));
         }},
        {"a port line sets the port chosen by hand", writtenFile({}, "\n7\n"), keepPort,
         [](const UserFileFields& f, const UserFileLoad&) {
             EXPECT_EQ(f.COM, 7);
             EXPECT_TRUE(f.ManualCom);
         }},
        {"a second marker field asks for the boot loader",
         writtenFile({{8, kMarker + ",bootloader"}}), none,
         [](const UserFileFields& f, const UserFileLoad&) { EXPECT_TRUE(f.BootLoaderBoolean); }},
        {"user 2 in imperial units",
         writtenFile({{1, "2,Imperial"}, {5, "3,44,5,4,3,2,1,two@x,,1"}}), none,
         [](const UserFileFields& f, const UserFileLoad& load) {
             EXPECT_EQ(f.UserNumber, 2);
             EXPECT_FALSE(f.Metric);
             EXPECT_EQ(load.title, QStringLiteral("LanewisePro - Two"));
             EXPECT_EQ(f.Age, 44);
             // The zone limits run from zone 5 down to zone 1 in the line, so 5,4,3,2,1 puts 5
             // into Zone5UpperLimit and 1 into Zone1UpperLimit. Swapping the order in the reader
             // would show at these two ends.
             EXPECT_EQ(f.Zone5UpperLimit, 5);
             EXPECT_EQ(f.Zone1UpperLimit, 1);
             EXPECT_EQ(f.UserEmail, QStringLiteral("two@x"));
             EXPECT_EQ(f.UserPassword, QString());
             EXPECT_EQ(f.AutoExport, 1);
         }},
        {"an empty units word is imperial", writtenFile({{1, "1,"}}), none,
         [](const UserFileFields& f, const UserFileLoad&) { EXPECT_FALSE(f.Metric); }},
        {"the units word ignores case", writtenFile({{1, "1,METRIC"}}),
         [](UserFileFields& f) { f.Metric = false; },
         [](const UserFileFields& f, const UserFileLoad&) { EXPECT_TRUE(f.Metric); }},
        {"user 4 is read as user 1", writtenFile({{1, "4,Metric"}}),
         [](UserFileFields& f) { f.Age = 12; },
         [](const UserFileFields& f, const UserFileLoad& load) {
             EXPECT_EQ(f.UserNumber, 1);
             EXPECT_EQ(load.title, QStringLiteral("LanewisePro - One"));
             EXPECT_EQ(f.Age, 30);
             EXPECT_EQ(f.Zone5UpperLimit, 190);
             EXPECT_TRUE(f.Metric);
             EXPECT_TRUE(load.redraw);
         }},
        {"a details line of one field keeps the user's details", writtenFile({{3, "5"}}),
         [](UserFileFields& f) { f.User1Email = QStringLiteral("kept"); },
         [](const UserFileFields& f, const UserFileLoad&) {
             // The lone 5 is not taken as a stroke type. A details line this short is passed over
             // whole, which is also why the address and the zone limit stay as they were.
             EXPECT_EQ(f.U1Stroketype, 0);
             EXPECT_EQ(f.User1Email, QStringLiteral("kept"));
             EXPECT_EQ(f.Zone5User1, 200);
             EXPECT_EQ(f.UserEmail, QStringLiteral("kept"));  // copied all the same
         }},
        {"nine fields leave the export flag",
         writtenFile({{3, "2,30,190,170,150,130,110,me@example.org,Kg=="}}),
         [](UserFileFields& f) { f.AutoExport1 = 7; },
         [](const UserFileFields& f, const UserFileLoad&) {
             // Stroke type and password are read from nine fields, while the flag keeps the 7 set
             // before. The 7 is a value that the line could not have supplied.
             EXPECT_EQ(f.U1Stroketype, 2);
             EXPECT_EQ(f.User1Password, QStringLiteral("a"));
             EXPECT_EQ(f.AutoExport1, 7);
         }},
        {"eleven fields leave the export flag too", writtenFile({{3, kDetails + ",extra"}}),
         [](UserFileFields& f) { f.AutoExport1 = 7; },
         [](const UserFileFields& f, const UserFileLoad&) {
             // The field after the flag does not disturb those in front of it, but the flag itself
             // is left alone. Ten fields give a flag, nine and eleven do not.
             EXPECT_EQ(f.User1Password, QStringLiteral("a"));
             EXPECT_EQ(f.AutoExport1, 7);
         }},
        {"spaces stay and a comma cuts a hand-written name",
         writtenFile({{2, " One ,60"}, {4, "Two, Jr,70"}}), none,
         [](const UserFileFields& f, const UserFileLoad& load) {
             EXPECT_EQ(f.User1, QStringLiteral(" One "));
             // Two spaces stand after the dash: one belongs to the title, the other is the first
             // character of the name, which is not trimmed.
             EXPECT_EQ(load.title, QStringLiteral("LanewisePro -  One "));
             EXPECT_EQ(f.User2, QStringLiteral("Two"));
             // "Two, Jr,70" splits into three fields, so " Jr" stands where the weight belongs.
             // The weight comes out as 0, and the 70 behind it is not used.
             EXPECT_EQ(f.mUser2m, 0);
         }},
        {"a short file keeps what it lacks", "2,Imperial\nOne,60\n",
         [](UserFileFields& f) { f.User2 = QStringLiteral("kept"); },
         [](const UserFileFields& f, const UserFileLoad& load) {
             EXPECT_EQ(f.UserNumber, 2);
             EXPECT_EQ(f.User1, QStringLiteral("One"));
             EXPECT_EQ(f.User2, QStringLiteral("kept"));
             EXPECT_EQ(load.title, QStringLiteral("LanewisePro - kept"));
         }},
        {"a password field that is not Base64 keeps the password",
         writtenFile({{7, "1,30,190,170,150,130,110,me@example.org,K*==,1"}}),
         [](UserFileFields& f) { f.User3Password = QStringLiteral("held"); },
         [](const UserFileFields& f, const UserFileLoad&) {
             // Only the password is skipped. The flag behind it in the same line is still read, so
             // one bad field does not cost the rest of the line.
             EXPECT_EQ(f.User3Password, QStringLiteral("held"));
             EXPECT_EQ(f.AutoExport3, 1);
         }},
        {"line ends of another system", writtenFile({}, "\n7\n").replace("\n", "\r\n"), none,
         [](const UserFileFields& f, const UserFileLoad&) {
             EXPECT_EQ(f.AutoExport3, 1);
             EXPECT_EQ(f.COM, 7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putDataFile(kUserFile, c.file);
        // Each case starts from fresh fields and overwrites the file of the case before. Only
        // guard_ is carried along, and nothing is written in this test that could depend on it.
        UserFileFields f;
        c.before(f);
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        EXPECT_EQ(load.status, UserFileStatus::Read);
        c.check(f, load);
    }
}

TEST_F(UserFileReader, AUserNumberNoWatchHasIsUserOne) {
    // Both readers: the current file, and the older one taken over on the way.
    // The older layout holds numbers only, so only those are taken over from it.
    const struct {
        // The numbers cover zero, a negative one, the first above the range, a fraction below 1
        // and two too large for a 32-bit int. The last two entries hold no number at all.
        const char* number;
        bool olderLayout;
    } cases[] = {{"0", true},   {"-1", true},     {"4", true}, {"99999999999", true},
                 {"0.5", true}, {"2.5e9", false}, {"", false}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QByteArray line = QByteArray(c.number) + ",Imperial";
        putDataFile(kUserFile, writtenFile({{1, line}}));
        UserFileFields f;
        // 3 is a valid user, so a reader that kept the earlier number when it met a bad one would
        // leave 3 here and not 1.
        f.UserNumber = 3;
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        EXPECT_EQ(load.status, UserFileStatus::Read);
        EXPECT_EQ(f.UserNumber, 1);
        EXPECT_EQ(load.title, QStringLiteral("LanewisePro - One"));
        EXPECT_EQ(f.UserEmail, QStringLiteral("me@example.org"));
        EXPECT_FALSE(f.Metric);

        if (c.olderLayout) {
            putDataFile(QStringLiteral("Users.csv"), line + "\nA,60\nB,70\nC,80\n1\n");
            UserFileFields older;
            older.UserNumber = 3;
            const OlderUserFileRead read = ImportUserData(older);
            ASSERT_EQ(read.status, OlderUserFileStatus::Read);
            EXPECT_EQ(older.UserNumber, 1);
            EXPECT_EQ(read.title, QStringLiteral("LanewisePro - A"));
            // Takes the older file away again, so that the turns after this one and the check
            // below the loop run with Users1.csv alone.
            QFile::remove(dataFile(QStringLiteral("Users.csv")));
        }
    }
    // In range, the number stands.
    putDataFile(kUserFile, writtenFile({{1, "3,Metric"}}));
    UserFileFields f;
    EXPECT_EQ(ImportUserData1(f, QString(), guard_).title, QStringLiteral("LanewisePro - Three"));
    EXPECT_EQ(f.UserNumber, 3);
}

TEST_F(UserFileReader, WithoutAFileNothingChanges) {
    UserFileFields f;
    const UserFileLoad load = ImportUserData1(f, QString(), guard_);
    EXPECT_EQ(load.status, UserFileStatus::Absent);
    EXPECT_FALSE(load.redraw);
    EXPECT_FALSE(load.title.has_value());
    EXPECT_TRUE(load.messages.isEmpty());
    EXPECT_EQ(f, UserFileFields{});
    // A read without a member name does not create the file. With a member name it does, as the
    // club member test further down shows.
    EXPECT_FALSE(QFileInfo::exists(dataFile(kUserFile)));
}

TEST_F(UserFileReader, AFileThatCannotBeOpenedChangesNothing) {
    // mkpath makes a directory with the name of the file. Opening that fails whatever rights the
    // test runs with, which taking away permissions would not ensure for root.
    ASSERT_TRUE(QDir().mkpath(dataFile(kUserFile)));
    UserFileFields f = filledState();
    const UserFileLoad load = ImportUserData1(f, QString(), guard_);
    EXPECT_EQ(load.status, UserFileStatus::CannotOpen);
    EXPECT_EQ(load.messages, QList<UserFileMessage>{UserFileMessage::CannotOpen});
    const TextId text = userFileMessageText(UserFileMessage::CannotOpen);
    EXPECT_EQ((std::array{text.w, text.c, text.e, text.k}), (std::array{1, 43, 12, 0}));
    EXPECT_FALSE(load.redraw);
    EXPECT_FALSE(load.title.has_value());
    EXPECT_EQ(f, filledState());
}

TEST_F(UserFileReader, ClubMemberWithoutAFileGetsOneFromThePresentState) {
    // Fills the shared file with the starting state first. If the read for Anna fell back to that
    // file, or wrote to it, the comparisons below would show it.
    ASSERT_TRUE(CreateUserFile1(UserFileFields{}, QString(), guard_).ok());
    UserFileFields f = filledState();
    const UserFileLoad load = ImportUserData1(f, QStringLiteral("Anna"), guard_);
    EXPECT_EQ(load.status, UserFileStatus::Read);
    EXPECT_TRUE(load.write.ok());
    EXPECT_TRUE(load.newMemberFile);
    EXPECT_EQ(fileBytes(dataFile(QStringLiteral("Users1-Anna.csv"))), fixture("filled.csv"));
    EXPECT_EQ(fileBytes(dataFile(kUserFile)), fixture("default.csv"));
    // filledState() holds the working copy "stale". After the write the member's file is read
    // back, and the password of user 2 takes its place.
    EXPECT_EQ(f.UserPassword, QStringLiteral("Sw1mF4st!2024xy"));
    // Once written, the member's file is read like any other.
    EXPECT_FALSE(ImportUserData1(f, QStringLiteral("Anna"), guard_).newMemberFile);

    // When that write fails the member's settings stay as they are and the user is told.
    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    UserFileFields g = filledState();
    const UserFileLoad failed = ImportUserData1(g, QStringLiteral("Ben"), guard_);
    // The fault stays in force until it is cleared, so it goes before the checks and before the
    // next import.
    setReplaceFault({});
    EXPECT_EQ(failed.status, UserFileStatus::Absent);
    // newMemberFile is set although the write failed: it says that the member had no file, while
    // status and messages tell how the attempt ended.
    EXPECT_TRUE(failed.newMemberFile);
    EXPECT_EQ(failed.messages, QList<UserFileMessage>{UserFileMessage::NotSaved});
    EXPECT_EQ(g, filledState());

    // A member name that is no safe file name reads and writes nothing.
    UserFileFields h;
    const UserFileLoad unsafe = ImportUserData1(h, QStringLiteral("../x"), guard_);
    EXPECT_EQ(unsafe.status, UserFileStatus::UnsafeName);
    EXPECT_EQ(h, UserFileFields{});
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/../Users1-x.csv")));
}

TEST_F(UserFileReader, AFileNotInTheWritersLayoutIsReadAndReportedOnce) {
    struct Case {
        const char* what;
        QByteArray file;
        bool inLayout;
    };
    // inLayout says whether the writer could have laid the file out this way, not whether it can
    // be read: all of these give status Read. Small variations such as a nine-field details line,
    // CR LF or a missing last line end still count as in the layout.
    const Case cases[] = {
        {"as written", writtenFile(), true},
        {"with a port chosen by hand", writtenFile({}, "\n7\n"), true},
        {"the boot-loader request", writtenFile({{8, kMarker + ",BootLoader"}}), true},
        {"a placeholder and a nine-field details line",
         writtenFile({{3, "x"}, {5, "1,30,190,170,150,130,110,me@example.org,Kg=="}}), true},
        {"the last line without its line end", writtenFile({}, ""), true},
        {"CR LF line ends", writtenFile().replace("\n", "\r\n"), true},
        {"a comma in a name", writtenFile({{2, "One,Two,60"}}), false},
        {"a weight that is no number", writtenFile({{4, "Two,heavy"}}), false},
        {"a details line of eleven fields", writtenFile({{7, kDetails + ",1"}}), false},
        {"an age that is no number", writtenFile({{3, "1,old,190,170,150,130,110,a,,1"}}), false},
        {"seven lines", writtenFile().left(writtenFile().indexOf(kMarker)), false},
        {"lines after the port", writtenFile({}, "\n7\nmore\n"), false},
        {"another units word", writtenFile({{1, "1,Nautical"}}), false},
        {"UTF-16",
         QByteArray("\xFF\xFE") +
             QByteArray(reinterpret_cast<const char*>(QString::fromUtf8(writtenFile()).utf16()),
                        writtenFile().size() * 2),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A report is remembered beyond one call. Without this, what an earlier case or test had
        // reported could silence the message expected here.
        forgetReportedUserFiles();
        putDataFile(kUserFile, c.file);
        UserFileFields f;
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        EXPECT_EQ(load.status, UserFileStatus::Read);
        const QList<UserFileMessage> told =
            c.inLayout ? QList<UserFileMessage>{}
                       : QList<UserFileMessage>{UserFileMessage::NotInCurrentLayout};
        EXPECT_EQ(load.messages, told);
        // Read again (the window reopens, the settings are read back): not told again.
        UserFileFields again;
        EXPECT_TRUE(ImportUserData1(again, QString(), guard_).messages.isEmpty());
        // Staying quiet the second time must not change what is read, so both sets of fields have
        // to agree, for files outside the layout too.
        EXPECT_EQ(again, f) << "read the same way";
    }

    // A changed file is reported anew.
    putDataFile(kUserFile, writtenFile({{2, "One,Two,61"}}));
    UserFileFields f;
    // Nothing was forgotten since the last turn of the loop. The message comes because these bytes
    // differ from those reported there, though the path is the same.
    EXPECT_EQ(ImportUserData1(f, QString(), guard_).messages,
              QList<UserFileMessage>{UserFileMessage::NotInCurrentLayout});
    const TextId text = userFileMessageText(UserFileMessage::NotInCurrentLayout);
    EXPECT_EQ((std::array{text.w, text.c, text.e, text.k}), (std::array{1, 43, 12, 3}));
}

TEST_F(UserFileReader, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    const QString path = dataFile(kUserFile);
    // Padding after the last line, which the reader ignores.
    auto sized = [](qsizetype size) {
        QByteArray file = writtenFile({}, "\n7\n");
        return file + QByteArray(size - file.size(), '\n');
    };
    putDataFile(kUserFile, sized(kLargestUserFile));
    UserFileFields f;
    EXPECT_EQ(ImportUserData1(f, QString(), guard_).status, UserFileStatus::Read);
    EXPECT_EQ(f.COM, 7);

    // The bound is inclusive: a file of exactly kLargestUserFile bytes is read, and one byte more
    // is refused with nothing taken from it.
    putDataFile(kUserFile, sized(kLargestUserFile + 1));
    UserFileFields big = filledState();
    const UserFileLoad refused = ImportUserData1(big, QString(), guard_);
    EXPECT_EQ(refused.status, UserFileStatus::CannotOpen);
    EXPECT_EQ(refused.messages, QList<UserFileMessage>{UserFileMessage::CannotOpen});
    EXPECT_EQ(big, filledState());

    // A FIFO would hold the start until something writes to it; a device is no file.
    for (const char* what : {"fifo", "device"}) {
        SCOPED_TRACE(what);
        // mkfifo and link both fail when the name is already in use. Removing the link of an
        // earlier turn takes away only the link, not the device it points to.
        QFile::remove(path);
        if (QByteArray(what) == "fifo") {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            // QFile::link makes a symbolic link, so the reader meets the device through an
            // ordinary name. /dev/zero has no end, and reading it to the end would not return.
            ASSERT_TRUE(QFile::link("/dev/zero", path));
        }
        UserFileFields g = filledState();
        const UserFileLoad load = ImportUserData1(g, QString(), guard_);
        EXPECT_EQ(load.status, UserFileStatus::CannotOpen);
        EXPECT_EQ(g, filledState());
    }
}

// A file the reader cannot take is kept aside before a write replaces it, and the writer
// writes no file its reader would refuse: the settings read back whole at the next start.
TEST_F(UserFileReader, AFileItCannotTakeIsKeptAsideAndNoneIsWrittenPastItsReader) {
    const QString path = dataFile(kUserFile);
    // Each of these bytes is invalid in UTF-8 and decodes to U+FFFD, which takes three bytes when
    // written. 400,000 bytes would grow to 1,200,000, more than the 1,048,576 of a mebibyte, while
    // 400,000 plain letters keep their size.
    const QByteArray notUtf8(400'000, '\xFF');
    const struct {
        const char* what;
        QByteArray file;
        bool taken;
    } cases[] = {
        // Each byte would be written as a character of three, past the reader's bound.
        {"a name of 400,000 bytes that are not UTF-8", writtenFile({{2, notUtf8 + ",60"}}), false},
        {"larger than the reader reads", writtenFile() + QByteArray(kLargestUserFile, '\n'), false},
        {"a name of 400,000 letters", writtenFile({{2, QByteArray(400'000, 'n') + ",60"}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand so that each case begins with an empty data folder. It does not touch
        // guard_, which is why the next line replaces it. Otherwise the guard would still know the
        // file written in the turn before.
        SetUp();
        guard_ = FileGuard();
        putDataFile(kUserFile, c.file);
        UserFileFields f;
        const UserFileLoad load = ImportUserData1(f, QString(), guard_);
        EXPECT_EQ(load.status, c.taken ? UserFileStatus::Read : UserFileStatus::CannotOpen);
        if (!c.taken) {
            EXPECT_EQ(load.messages, QList<UserFileMessage>{UserFileMessage::CannotOpen});
            EXPECT_EQ(f, UserFileFields{}) << "nothing taken from it";
        }
        // Uses the guard that saw the refused file. That is how the writer learns that the file
        // there was not taken and has to be kept.
        const UserFileWrite written = CreateUserFile1(filledState(), QString(), guard_);
        ASSERT_TRUE(written.ok());
        if (c.taken) {
            EXPECT_TRUE(written.keptAside.isEmpty());
        } else {
            EXPECT_EQ(written.keptAside, path + ".unread-" + now().toString("yyyyMMddHHmmss"));
            EXPECT_EQ(fileBytes(written.keptAside), c.file);
            // The refused file is still the one that the guard saw, so replaced stays false. It is
            // true when another file took its place, as the writer's tests check, and
            // keptAsideMessage picks its text for the unread case here.
            EXPECT_FALSE(written.replaced);
            EXPECT_EQ(keptAsideMessage(written), UserFileMessage::UnreadKeptAside);
        }
        // The next start.
        FileGuard nextStart;
        // New fields and a new guard stand for a program that starts again and knows only what is
        // on disk.
        UserFileFields next;
        EXPECT_EQ(ImportUserData1(next, QString(), nextStart).status, UserFileStatus::Read);
        EXPECT_EQ(next.User2, filledState().User2);
    }
    const TextId text = userFileMessageText(UserFileMessage::UnreadKeptAside);
    EXPECT_EQ((std::array{text.w, text.c, text.e, text.k}), (std::array{1, 43, 12, 5}));

    // Settings that would be written past the reader's bound are not written.
    UserFileFields wide = filledState();
    // 350,000 characters of three bytes make 1,050,000, just over the 1,048,576 of a mebibyte,
    // although the count of characters is far below it. The bound therefore has to be checked on
    // the encoded bytes.
    wide.User2 = QString(350'000, QChar(0xFFFD));
    EXPECT_EQ(CreateUserFile1(wide, QString(), guard_).status, UserFileWriteStatus::TooLarge);
    EXPECT_EQ(fileBytes(path), fixture("filled.csv")) << "the file written last stays";
}
