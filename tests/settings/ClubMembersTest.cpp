/*
 * Checks the club's member list, a file of names separated by commas, together with the master log
 * and the user file that carry each member's name. The tests put real files into the data folder,
 * read the list, pass it to the functions that add, select, rename or delete a member, and then
 * compare the bytes and file names left on disk. The folder is shared by all of them, so the
 * fixture empties it before and after each test. The last part stops a rename at a chosen step and
 * lets finishInterruptedRename complete it, undo it or drop its record.
 */
#include "settings/club/ClubMembers.h"

#include "app/TextIds.h"
#include "app/userfile/UserFile.h"
#include "platform/Files.h"
#include "store/MasterLogFormat.h"
#include "support/BuiltLanguage.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace lanewise::club {
namespace {

class ClubMembersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Whatever an earlier run left behind is removed first, since many checks are about files
        // that must not exist. Tests with a table of cases call SetUp again to get a fresh folder
        // for each case.
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
    }
    void TearDown() override {
        // Gives the owner access to the list again before the folder is removed. Where there is no
        // list file the call merely fails, and its result is not used.
        QFile::setPermissions(dataFile(kMemberListFileName), QFile::ReadOwner | QFile::WriteOwner);
        QDir(dataFolder()).removeRecursively();
    }
    // Opening with WriteOnly empties an existing file, so the bytes become the whole content. The
    // file is closed on return, so the code under test finds them on disk.
    static void put(const QString& name, const QByteArray& bytes) {
        QFile file(dataFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray listFile() {
        return readFileBytes(dataFile(kMemberListFileName)).value_or("<missing>");
    }
    // True for a folder of that name as well as for a file.
    static bool has(const QString& name) { return QFileInfo::exists(dataFile(name)); }
    // The contents name the member they were made for, so after a rename a test can tell whose
    // file it is looking at.
    static void giveFiles(const QString& member) {
        put("MasterLog-" + member + ".csv", "log of " + member.toUtf8());
        put("Users1-" + member + ".csv", "users of " + member.toUtf8());
    }
};

TEST(ClubMemberListText, SplitsAtEveryCommaAndKeepsBlanks) {
    struct Case {
        QByteArray bytes;
        QStringList names;
    };
    // An empty file gives no names, not one empty name, while two commas in a row do give an empty
    // name between them. Blanks around a name belong to it. A byte-order mark at the start and a
    // line end at the close are not part of any name.
    const Case cases[] = {
        {"Tom,Anna,Bea", {"Tom", "Anna", "Bea"}},
        {"", {}},
        {" Tom,Bea ", {" Tom", "Bea "}},
        {"Tom,,Bea", {"Tom", "", "Bea"}},
        {"\xEF\xBB\xBFTom,Anna\n", {"Tom", "Anna"}},
        {"Tom,Anna\r\n", {"Tom", "Anna"}},
        {"J\xC3\xBCrgen", {QString::fromUtf8("J\xC3\xBCrgen")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseMemberList(c.bytes), c.names) << c.bytes.toStdString();
    }
    EXPECT_EQ(memberListBytes({"Tom", "Anna", "Bea"}), QByteArray("Tom,Anna,Bea"));
    // 3 + 4 + 3 letters and two commas: neither a line end nor a byte-order mark is added.
    EXPECT_EQ(memberListBytes({"Tom", "Anna", "Bea"}).size(), 12);
    EXPECT_EQ(memberListBytes({}), QByteArray());
}

// No list file is the normal state before the first member is added, so it counts as readable.
// Reading must not leave an empty file behind.
TEST_F(ClubMembersTest, AMissingFileIsAnEmptyListAndIsNotCreated) {
    const MemberList list = readMemberList();
    EXPECT_TRUE(list.readable);
    EXPECT_TRUE(list.names.isEmpty());
    EXPECT_FALSE(has(kMemberListFileName));
}

TEST_F(ClubMembersTest, AnEmptyFileIsAnEmptyReadableList) {
    put(kMemberListFileName, "");
    const MemberList list = readMemberList();
    EXPECT_TRUE(list.readable);
    EXPECT_TRUE(list.names.isEmpty());
}

TEST(ClubMemberTitle, TheMemberNamesTheWindowOnlyWhenNoWatchUserIsNamed) {
    struct Case {
        QStringList users;
        QString member;
        // No value means that the member does not name the window.
        std::optional<QString> title;
    };
    // One named watch user in any place is enough to keep the member out of the title. An empty
    // member is not a special case: the title then ends after the dash and its blank.
    const Case cases[] = {
        {{"", "", ""}, "Tom", "LanewisePro - Tom"},
        {{"", "Sam", ""}, "Tom", std::nullopt},
        {{"Anna Berg", "", ""}, "Anna", std::nullopt},
        {{"", "", ""}, "", "LanewisePro - "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memberTitle(c.users, c.member), c.title) << c.users.join('|').toStdString();
    }
}

// The list object is used again after each call, and addMember has to keep it in step with the
// file: "CARL" is a duplicate only because "Carl" was added to the same object just before.
TEST_F(ClubMembersTest, AddingAppendsLastAndRefusesBadNames) {
    put(kMemberListFileName, "Tom,Anna,Bea");
    MemberList list = readMemberList();
    EXPECT_EQ(addMember(list, "Carl"), AddResult::Added);
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea,Carl"));

    struct Case {
        QString name;
        AddResult result;
    };
    // Names are compared without regard to case. No text at all is reported as Empty, but blanks
    // alone are Refused, so the two can be told apart.
    const Case refused[] = {
        {"", AddResult::Empty},
        {"tom", AddResult::Duplicate},
        {"CARL", AddResult::Duplicate},
        {"   ", AddResult::Refused},
        {"A,B", AddResult::Refused},
        {"../x", AddResult::Refused},
        {"a/b", AddResult::Refused},
        {QString(201, QLatin1Char('x')), AddResult::Refused},
        // Invisible format characters: a byte-order mark, a zero-width space, a direction mark.
        {QChar(0xFEFF) + QString("Tom2"), AddResult::Refused},
        {"An" + QString(QChar(0x200B)) + "na2", AddResult::Refused},
        {"Bea2" + QString(QChar(0x200E)), AddResult::Refused},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(addMember(list, c.name), c.result) << c.name.toStdString();
    }
    // None of the refused names may have reached the file.
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea,Carl"));
    // A leading blank makes another name.
    EXPECT_EQ(addMember(list, " Tom"), AddResult::Added);
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea,Carl, Tom"));
}

// The refusal shows the marks of what the rule refuses, and never names the colon, which
// the rule takes: French and Spanish call a colon "two dots" unless the dots follow each other.
TEST(ClubNameRefusal, SaysWhatTheRuleRefuses) {
    // One dot within a name is accepted, as in "A.B" below, but a name that is only a dot, or that
    // has two dots in a row, is not.
    for (const char* name : {"a/b", "a\\b", "a..b", ".", "A,B", "   "}) {
        EXPECT_FALSE(namesFiles(name)) << name;
    }
    EXPECT_TRUE(namesFiles("A:B"));
    EXPECT_TRUE(namesFiles("A.B"));

    using testing::Language;
    struct Case {
        Language language;
        QString colon;      // the language's name of ':'
        QString twoInARow;  // that name made two dots one after the other
    };
    const Case cases[] = {
        {Language::English, "colon", {}},
        {Language::Deutsch, "Doppelpunkt", {}},
        {Language::Francais, "deux points", "deux points consécutifs"},
        {Language::Espanol, "dos puntos", "dos puntos seguidos"},
    };
    for (const Case& c : cases) {
        const testing::ActiveLanguage active(c.language);
        // Without this check a language that failed to load would have another language's text
        // tested in its place.
        ASSERT_TRUE(active.loaded());
        const QString text = languageText(texts::ClubNameRefused);
        for (const char* mark : {"/", "\\", "(..)"}) {
            EXPECT_TRUE(text.contains(QLatin1String(mark))) << mark << " in " << text.toStdString();
        }
        // The longer wording contains the shorter one, so equal counts mean that the colon's name
        // occurs only as part of it. A Spanish text with "dos puntos" once alone and once in "dos
        // puntos seguidos" would count 2 against 1 and fail. Where there is no longer wording, the
        // colon's name must not occur at all.
        EXPECT_EQ(text.count(c.colon, Qt::CaseInsensitive),
                  c.twoInARow.isEmpty() ? 0 : text.count(c.twoInARow, Qt::CaseInsensitive))
            << text.toStdString();
    }
}

// Reads up to the terminating zero. A code point above U+FFFF becomes two QChars: U+1F3CA turns
// into 0xD83C and 0xDFCA, the halves that a later test uses singly.
QString points(const char32_t* text) {
    return QString::fromUcs4(text);
}

// Follows such names through the whole life of a member: added to the list, used in both file
// names, listed by the folder, renamed and deleted.
TEST_F(ClubMembersTest, EmojiNameTheirMembersFilesAndTheListKeepsThem) {
    const QString emoji[] = {
        points(U"Ann \U0001F3CA"),
        // A swimmer with a gender, a skin tone, the rainbow flag: pictures joined by U+200D.
        points(U"\U0001F3CA\u200D\u2640\uFE0F Bea"),
        points(U"\U0001F469\U0001F3FD\u200D\U0001F4BB"),
        points(U"\U0001F3F3\uFE0F\u200D\U0001F308"),
        // A head shaking from side to side, and up and down: a face joined to an arrow.
        points(U"\U0001F642\u200D\u2194\uFE0F Cy"),
        points(U"\U0001F642\u200D\u2195\uFE0F"),
        // A regional flag: a black flag, its tags, a cancel tag.
        points(U"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F Isla"),
    };
    put(kMemberListFileName, "Tom");
    giveFiles("Tom");
    MemberList list = readMemberList();
    // Mirrors the order the file should have, with Tom in row 0, so emoji[0] is in row 1, the row
    // passed to renameMember below.
    QStringList names{"Tom"};
    for (const QString& name : emoji) {
        ASSERT_EQ(addMember(list, name), AddResult::Added) << name.toStdString();
        names.append(name);
        EXPECT_EQ(masterlog::masterLogFileName(name), "MasterLog-" + name + ".csv");
        EXPECT_EQ(userFileName(name), "Users1-" + name + ".csv");
        giveFiles(name);
    }
    EXPECT_EQ(listFile(), names.join(',').toUtf8());
    EXPECT_EQ(readMemberList().names, names);
    // The folder gives the names back as they were written.
    const QStringList written = QDir(dataFolder()).entryList(QDir::Files);
    // The comparison is exact: a file system that changed a single code point of a name would fail
    // here.
    for (const QString& name : emoji) {
        EXPECT_TRUE(written.contains("MasterLog-" + name + ".csv")) << name.toStdString();
        EXPECT_TRUE(written.contains("Users1-" + name + ".csv")) << name.toStdString();
    }

    const QString renamed = points(U"\U0001F420 Ann");
    // Read from disk again, so the rename starts from names that have been through the file and
    // not from those still in memory.
    list = readMemberList();
    EXPECT_EQ(renameMember(list, names, 1, emoji[0], renamed, "").kind, RenameKind::Renamed);
    EXPECT_EQ(readFileBytes(dataFile("MasterLog-" + renamed + ".csv")),
              "log of " + emoji[0].toUtf8());
    EXPECT_EQ(readFileBytes(dataFile("Users1-" + renamed + ".csv")),
              "users of " + emoji[0].toUtf8());
    EXPECT_FALSE(has("MasterLog-" + emoji[0] + ".csv"));

    list = readMemberList();
    EXPECT_TRUE(deleteMembers(list, {emoji[1]}, "").done);
    EXPECT_FALSE(has("MasterLog-" + emoji[1] + ".csv"));
    EXPECT_FALSE(has("Users1-" + emoji[1] + ".csv"));
    // The next member's files are untouched by the deletion.
    EXPECT_TRUE(has("MasterLog-" + emoji[2] + ".csv"));
}

TEST_F(ClubMembersTest, HalvesOfPairsAndJoinersOutsideAnEmojiAreRefused) {
    put(kMemberListFileName, "Tom");
    const QString refused[] = {
        // Half of a surrogate pair has no UTF-8 form: the file would carry another name.
        "Ann" + QString(QChar(0xD83C)),
        QString(QChar(0xDFCA)) + "Ann",
        QString(QChar(0xDFCA)) + QChar(0xD83C),
        // A joiner between letters, or at either end, shows nothing.
        points(U"An\u200Dna"),
        points(U"\U0001F3CA\u200D"),
        points(U"\u200D\U0001F3CA"),
        points(U"\U0001F3CA\u200D\u200D\U0001F3CA"),
        // Tags outside a black flag's, or a flag's that never end.
        points(U"Ann\U000E0067\U000E007F"),
        points(U"\U0001F3F4\U000E0067\U000E0062"),
        points(U"\U0001F3F4\U000E007F"),
    };
    MemberList list = readMemberList();
    // The list and both functions that make file names have to agree on what they refuse;
    // otherwise a member could be listed without being able to have files.
    for (const QString& name : refused) {
        EXPECT_EQ(addMember(list, name), AddResult::Refused) << name.toStdString();
        EXPECT_FALSE(masterlog::masterLogFileName(name)) << name.toStdString();
        EXPECT_FALSE(userFileName(name)) << name.toStdString();
    }
    EXPECT_EQ(listFile(), QByteArray("Tom"));
}

// A list that cannot be read must not be taken for an empty one: writing it back with one new name
// would lose all the others.
TEST_F(ClubMembersTest, AListThatCannotBeReadIsNeverWrittenOver) {
    // A folder where the list file belongs is there but cannot be read as the list.
    ASSERT_TRUE(QDir(dataFolder()).mkdir(kMemberListFileName));
    giveFiles("Tom");
    MemberList list = readMemberList();
    EXPECT_FALSE(list.readable);
    // Each function reports the unreadable list and stops before it touches a file. Deleting and
    // renaming name Tom, whose files exist, so the checks at the end would show a file removed or
    // moved too early.
    EXPECT_EQ(addMember(list, "Carl"), AddResult::ListUnreadable);
    EXPECT_FALSE(deleteMembers(list, {"Tom"}, "").done);
    EXPECT_EQ(renameMember(list, {"Tom"}, 0, "Tom", "Ted", "").kind, RenameKind::ListUnreadable);
    EXPECT_EQ(selectTyped(list, "Carl").kind, SelectKind::ListUnreadable);
    EXPECT_TRUE(QFileInfo(dataFile(kMemberListFileName)).isDir());
    EXPECT_TRUE(has("MasterLog-Tom.csv"));
    EXPECT_TRUE(has("Users1-Tom.csv"));
}

TEST_F(ClubMembersTest, DeletingRemovesFilesAndEveryCaseOfTheName) {
    struct Case {
        const char* file;
        QStringList doomed;
        // The member whose data is open, or an empty text for none.
        QString current;
        QByteArray after;
        bool currentDeleted;
    };
    // The second case finds the current member "bea" in the deleted "Bea", whatever the case of
    // the letters. The third leaves a list file without names rather than no file. The last drops
    // only the blank entry, and although the current name is empty too, no current member counts
    // as deleted.
    const Case cases[] = {
        {"Tom,Anna,Bea", {"Anna"}, "Tom", "Tom,Bea", false},
        {"Tom,Anna,Bea", {"Tom", "Bea"}, "bea", "Anna", true},
        {"Tom", {"Tom"}, "", "", false},
        {"Tom,,Bea", {""}, "", "Tom,Bea", false},
    };
    for (const Case& c : cases) {
        put(kMemberListFileName, c.file);
        // Names are given files by the same parser that the code under test uses. An empty name is
        // left out because it has no member files.
        for (const QString& name : parseMemberList(c.file)) {
            if (!name.isEmpty()) {
                giveFiles(name);
            }
        }
        MemberList list = readMemberList();
        const DeleteResult result = deleteMembers(list, c.doomed, c.current);
        EXPECT_TRUE(result.done) << c.file;
        EXPECT_FALSE(result.writeFailed);
        EXPECT_EQ(result.currentDeleted, c.currentDeleted) << c.file;
        EXPECT_EQ(listFile(), c.after) << c.file;
        for (const QString& name : c.doomed) {
            if (!name.isEmpty()) {
                EXPECT_FALSE(has("MasterLog-" + name + ".csv")) << name.toStdString();
                EXPECT_FALSE(has("Users1-" + name + ".csv")) << name.toStdString();
            }
        }
        // Those who stay on the list keep their logs.
        for (const QString& name : parseMemberList(c.after)) {
            EXPECT_TRUE(has("MasterLog-" + name + ".csv")) << name.toStdString();
        }
    }
}

// A list edited by hand can hold a name that addMember would refuse. Deleting it must take it off
// the list without building a path from it, so the shared files without a member's name and the
// folder itself have to survive.
TEST_F(ClubMembersTest, AListedNameThatFailsTheCheckIsOnlyDroppedFromTheList) {
    put(kMemberListFileName, "..,Tom");
    put("MasterLog.csv", "shared");
    put("Users1.csv", "shared");
    MemberList list = readMemberList();
    EXPECT_TRUE(deleteMembers(list, {".."}, "").done);
    EXPECT_EQ(listFile(), QByteArray("Tom"));
    EXPECT_TRUE(has("MasterLog.csv"));
    EXPECT_TRUE(has("Users1.csv"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder()));
}

TEST_F(ClubMembersTest, SelectingATypedName) {
    put(kMemberListFileName, "Tom,Anna");
    struct Case {
        QString typed;
        SelectKind kind;
        QString member;
        AddResult added;
    };
    // A new name is added and switched to. A name already listed is switched to in the list's own
    // spelling, so "tom" gives "Tom", and is reported as a Duplicate without being an error. A
    // refused name gives no member.
    const Case cases[] = {
        {"Bea", SelectKind::Switch, "Bea", AddResult::Added},
        {"tom", SelectKind::Switch, "Tom", AddResult::Duplicate},
        {"Anna", SelectKind::Switch, "Anna", AddResult::Duplicate},
        {"  ", SelectKind::Refused, "", AddResult::Refused},
        {"a,b", SelectKind::Refused, "", AddResult::Refused},
        {"x/../y", SelectKind::Refused, "", AddResult::Refused},
    };
    for (const Case& c : cases) {
        // Read anew for every case, so the names added by earlier cases are seen through the file.
        MemberList list = readMemberList();
        const SelectResult result = selectTyped(list, c.typed);
        EXPECT_EQ(result.kind, c.kind) << c.typed.toStdString();
        EXPECT_EQ(result.member, c.member) << c.typed.toStdString();
        EXPECT_EQ(result.added, c.added) << c.typed.toStdString();
    }
    // Of all the typed names only "Bea" was new and acceptable.
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea"));
}

TEST(ClubMemberSelection, SelectingARow) {
    struct Case {
        // No value stands for no selected row, which is different from a selected row with an
        // empty name.
        std::optional<QString> row;
        QString current;
        SelectKind kind;
        QString member;
    };
    // An empty row switches away from the current member to none, and stays when there is none
    // already. A listed name has to pass the same check as a typed one, since it would go on to
    // name files.
    const Case cases[] = {
        {std::nullopt, "Tom", SelectKind::NothingSelected, ""},
        {"Tom", "", SelectKind::Switch, "Tom"},
        {"Anna", "Tom", SelectKind::Switch, "Anna"},
        {"TOM", "Tom", SelectKind::Stay, ""},
        {"", "Tom", SelectKind::Switch, ""},
        {"", "", SelectKind::Stay, ""},
        {"../etc", "", SelectKind::Refused, ""},
        {"   ", "Tom", SelectKind::Refused, ""},
    };
    for (const Case& c : cases) {
        // The function takes a pointer, and null means that no row is selected.
        const SelectResult result = selectListed(c.row ? &*c.row : nullptr, c.current);
        EXPECT_EQ(result.kind, c.kind) << c.row.value_or("<none>").toStdString();
        EXPECT_EQ(result.member, c.member) << c.row.value_or("<none>").toStdString();
    }
}

TEST_F(ClubMembersTest, RenamingMovesTheFilesOrRefusesAndChangesNothing) {
    struct Case {
        // The rows as they are displayed, in an order that may differ from the file's.
        QStringList rows;
        int row;
        QString oldName;
        QString newName;
        QString current;
        RenameKind kind;
        bool currentRenamed;
    };
    // The first case renames row 2 of Anna, Bea, Tom to Ted, and the file, which held
    // "Tom,Anna,Bea", becomes "Anna,Bea,Ted". A new name that differs only in case counts as no
    // change, as does a row beyond the last, such as 7. "Gone" is not a listed member, but a
    // settings file of that name is still there, and a rename must not replace it.
    const Case cases[] = {
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "Ted", "", RenameKind::Renamed, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "Ted", "tom", RenameKind::Renamed, true},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "Tom", "", RenameKind::Unchanged, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "TOM", "", RenameKind::Unchanged, false},
        {{"", "Bea", "Tom"}, 0, "", "Carl", "", RenameKind::Unchanged, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "", "", RenameKind::Empty, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "anna", "", RenameKind::Duplicate, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "T,m", "", RenameKind::Refused, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "../Tom", "", RenameKind::Refused, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "  ", "", RenameKind::Refused, false},
        {{"Anna", "Bea", "Tom"}, 2, "Tom", "Gone", "", RenameKind::FileExists, false},
        {{"Anna", "Bea", "Tom"}, 7, "Tom", "Ted", "", RenameKind::Unchanged, false},
        // A listed name that fails the check names no files, so it cannot be renamed.
        {{"Anna", "Bea", "Tom", "../Tom"}, 3, "../Tom", "Ted", "", RenameKind::Refused, false},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, as the successful renames move Tom's files.
        SetUp();
        put(kMemberListFileName, "Tom,Anna,Bea");
        giveFiles("Tom");
        put("Users1-Gone.csv", "a former member's settings");
        MemberList list = readMemberList();
        const RenameResult result =
            renameMember(list, c.rows, c.row, c.oldName, c.newName, c.current);
        const std::string what = c.newName.toStdString();
        EXPECT_EQ(result.kind, c.kind) << what;
        EXPECT_EQ(result.currentRenamed, c.currentRenamed) << what;
        if (c.kind == RenameKind::Renamed) {
            // The list file keeps the rows' order with the new name in the member's place.
            EXPECT_EQ(listFile(), QByteArray("Anna,Bea,Ted"));
            EXPECT_EQ(readFileBytes(dataFile("MasterLog-Ted.csv")), QByteArray("log of Tom"));
            EXPECT_EQ(readFileBytes(dataFile("Users1-Ted.csv")), QByteArray("users of Tom"));
            EXPECT_FALSE(has("MasterLog-Tom.csv"));
        } else {
            // Any other outcome has to leave the list, both of Tom's files and the former member's
            // file as they were.
            EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea")) << what;
            EXPECT_TRUE(has("MasterLog-Tom.csv")) << what;
            EXPECT_TRUE(has("Users1-Tom.csv")) << what;
            EXPECT_EQ(readFileBytes(dataFile("Users1-Gone.csv")),
                      QByteArray("a former member's settings"));
        }
    }
}

// The list is written after the files have been moved, so a failure there has to move them back;
// otherwise the list would name Tom while his data lay under Ted.
TEST_F(ClubMembersTest, ARenameWhoseListCannotBeWrittenPutsTheFilesBack) {
    put(kMemberListFileName, "Tom,Anna");
    giveFiles("Tom");
    MemberList list = readMemberList();
    // Fails only the replacement of the list file; other files written on the way, such as the
    // rename's record, go through. The fault stays set until it is cleared, which is done right
    // after the call.
    setReplaceFault([](const QString& path) {
        return path.endsWith(kMemberListFileName) ? WriteStatus::CannotOpen : WriteStatus::Ok;
    });
    const RenameResult result = renameMember(list, {"Anna", "Tom"}, 1, "Tom", "Ted", "Tom");
    setReplaceFault({});
    EXPECT_EQ(result.kind, RenameKind::Failed);
    EXPECT_FALSE(result.currentRenamed);
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna"));
    EXPECT_EQ(readFileBytes(dataFile("MasterLog-Tom.csv")), QByteArray("log of Tom"));
    EXPECT_EQ(readFileBytes(dataFile("Users1-Tom.csv")), QByteArray("users of Tom"));
    EXPECT_FALSE(has("MasterLog-Ted.csv"));
    // A record left behind would make the next start take up a rename that has already been
    // reported as failed.
    EXPECT_FALSE(has(kRenameRecordFileName));
    // The list in memory has to keep its old names and order too, not the order of the rows passed
    // in.
    EXPECT_EQ(list.names, QStringList({"Tom", "Anna"}));
}

// A hook is asked after each step of a rename whether to stop there. That leaves the folder as a
// program ended at that moment would, for finishInterruptedRename to deal with.
class RenameStopTest : public ClubMembersTest {
protected:
    // Cleared here as well, so that a test that ends early cannot leave the hook set for the next
    // one.
    void TearDown() override {
        setRenameInterruption({});
        ClubMembersTest::TearDown();
    }
    // Renames Tom, listed second, to Ted and ends the run after the step.
    static void renameStoppingAfter(RenameStep step) {
        // Returns true only at the wanted step, so the steps before it are really carried out.
        setRenameInterruption([step](RenameStep reached) { return reached == step; });
        MemberList list = readMemberList();
        EXPECT_EQ(renameMember(list, {"Anna", "Tom"}, 1, "Tom", "Ted", "Tom").kind,
                  RenameKind::Interrupted);
        setRenameInterruption({});
    }
};

// The record is written before anything is moved, so from the first step on the next start knows
// both names. Finishing has to cope with steps already done: a file that has been moved is no
// longer under its old name.
TEST_F(RenameStopTest, TheNextStartFinishesARenameStoppedAfterAnyStep) {
    for (const RenameStep step : {RenameStep::RecordWritten, RenameStep::SettingsRenamed,
                                  RenameStep::MasterLogRenamed, RenameStep::ListWritten}) {
        // A member may never have saved anything, so missing files must not keep the rename from
        // being finished.
        for (const bool withFiles : {true, false}) {
            SetUp();
            put(kMemberListFileName, "Tom,Anna");
            if (withFiles) {
                giveFiles("Tom");
            }
            renameStoppingAfter(step);
            const std::string what =
                std::to_string(static_cast<int>(step)) + (withFiles ? " with files" : "");

            EXPECT_EQ(finishInterruptedRename(), RecoveryResult::Finished) << what;
            EXPECT_EQ(listFile(), QByteArray("Anna,Ted")) << what;
            EXPECT_FALSE(has("MasterLog-Tom.csv")) << what;
            EXPECT_FALSE(has("Users1-Tom.csv")) << what;
            if (withFiles) {
                EXPECT_EQ(readFileBytes(dataFile("MasterLog-Ted.csv")), QByteArray("log of Tom"))
                    << what;
                EXPECT_EQ(readFileBytes(dataFile("Users1-Ted.csv")), QByteArray("users of Tom"))
                    << what;
            }
            EXPECT_FALSE(has(kRenameRecordFileName)) << what;
            // A second start finds no record and does nothing, which shows that the recovery is
            // not repeated.
            EXPECT_EQ(finishInterruptedRename(), RecoveryResult::NothingToDo) << what;
        }
    }
}

TEST_F(RenameStopTest, ARenameThatCannotBeFinishedIsUndone) {
    put(kMemberListFileName, "Tom,Anna");
    giveFiles("Tom");
    // At this point the settings are already Ted's while the master log is still Tom's.
    renameStoppingAfter(RenameStep::SettingsRenamed);
    // Something took the new master log's name before the next start.
    ASSERT_TRUE(QDir(dataFolder()).mkdir("MasterLog-Ted.csv"));

    EXPECT_EQ(finishInterruptedRename(), RecoveryResult::Undone);
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna"));
    EXPECT_EQ(readFileBytes(dataFile("MasterLog-Tom.csv")), QByteArray("log of Tom"));
    EXPECT_EQ(readFileBytes(dataFile("Users1-Tom.csv")), QByteArray("users of Tom"));
    EXPECT_FALSE(has("Users1-Ted.csv"));
    EXPECT_FALSE(has(kRenameRecordFileName));
}

// The record is read from disk and may be damaged, so it is checked before any file is moved on
// its word.
TEST_F(RenameStopTest, ARecordThatIsNotOneIsDroppedAndChangesNothing) {
    put(kMemberListFileName, "Tom,Anna");
    giveFiles("Tom");
    // The first record is too short. The second has all its lines, but a name that would lead out
    // of the data folder. The third is not valid UTF-8.
    for (const QByteArray& bytes :
         {QByteArray("Tom\nTed\n"), QByteArray("Tom\n../x\nAnna,../x\nTom,Anna\n"),
          QByteArray("\xff\xfe")}) {
        put(kRenameRecordFileName, bytes);
        EXPECT_EQ(finishInterruptedRename(), RecoveryResult::RecordDropped) << bytes.toStdString();
        // The record is removed even though it was not used, so that it is not met again at every
        // start.
        EXPECT_FALSE(has(kRenameRecordFileName));
        EXPECT_EQ(listFile(), QByteArray("Tom,Anna"));
        EXPECT_TRUE(has("MasterLog-Tom.csv"));
        EXPECT_TRUE(has("Users1-Tom.csv"));
    }
}

// With no files to move the rename still succeeds, and it must not create empty ones under the new
// name.
TEST_F(ClubMembersTest, AMemberWithoutFilesIsRenamedInTheListOnly) {
    put(kMemberListFileName, "Tom,Anna");
    MemberList list = readMemberList();
    EXPECT_EQ(renameMember(list, {"Anna", "Tom"}, 1, "Tom", "Ted", "").kind, RenameKind::Renamed);
    EXPECT_EQ(listFile(), QByteArray("Anna,Ted"));
    EXPECT_FALSE(has("MasterLog-Ted.csv"));
    EXPECT_FALSE(has("Users1-Ted.csv"));
}

}  // namespace
}  // namespace lanewise::club
