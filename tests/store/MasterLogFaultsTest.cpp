// Set notes and the lap and heart-rate tail, rows that cannot be read, and the keeping
// aside of a master log that was not read whole: nothing on disk is ever lost.

#include "StoreFixtures.h"

#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "support/FileChanges.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <string>
#include <utility>

using namespace lanewise;
using namespace lanewise::testing;
using masterlog::LoadStatus;

namespace {

// After the marker come average 126, maximum 131 and minimum 120, a factor, the rest time, the set
// type, then the last lap's index and the last sample's index. An index of 2 means three laps, so
// three pairs of seconds and strokes follow; -1 means no samples. The spaces around 1:30 and
// Interval are there to be trimmed. The leading comma closes the notes, which puts the marker in
// column 26 when the notes hold no comma.
const QString kLapTail =
    ",STARTOFLAPDATA,126,131,120,9.5, 1:30 , Interval ,2,-1,35.125,17,34.5,17,36,18";

// Parses from memory, so these tests need no data folder. Every call passes the same fixedDraw(1),
// which lets stores from two calls be compared with ==.
masterlog::LoadResult parseRows(const QStringList& rows) {
    return masterlog::parse(fileOf(rows), fixedDraw(1));
}

// Plain ints can be compared with a braced list, and gtest prints both lists in full when they
// differ.
std::vector<int> samplesOf(const Set& set) {
    std::vector<int> out;
    for (const HeartRate& hr : set.HeartRate) {
        out.push_back(hr.HR);
    }
    return out;
}

}  // namespace

// Each case builds one row from notes and a tail, parses it and checks both the parsed tail and
// the columns before it. Columns count from 0: a row without a tail has 26 fields, with the notes
// in column 25, and each comma inside the notes moves the marker one column to the right.
TEST(MasterLogTail, NotesAndTailsOfSetRows) {
    struct Case {
        const char* what;
        QString notes;
        QString tail;
        QString expectedNotes;
        int laps;
        std::vector<int> samples;
        int avg, max, min;
    };
    // The values sit on the edges of the rules. An average of 15 clears all three summary values,
    // while 16 keeps them even with a maximum and minimum of 15. In the repaired samples
    // 120,0,0,124,125 the first zero becomes 122, halfway from 120 to 124, and the second 123,
    // halfway from 122 to 124. The last case has the marker's word in columns 26 and 27, so taking
    // the first one found would cut the notes short and misread the tail.
    const Case cases[] = {
        {"26 fields: the notes alone", "  hello ", "", "hello", 0, {}, 0, 0, 0},
        {"the marker's word in column 25 is notes",
         "STARTOFLAPDATA",
         "",
         "STARTOFLAPDATA",
         0,
         {},
         0,
         0,
         0},
        {"pieces of notes are trimmed and joined", "a , b", "", "a,b", 0, {}, 0, 0, 0},
        {"a trailing empty piece keeps its comma", "word,", "", "word,", 0, {}, 0, 0, 0},
        {"laps after the marker in column 26", "", kLapTail, "", 3, {}, 126, 131, 120},
        {"two commas move the marker to column 28",
         "x,y,z",
         ",STARTOFLAPDATA,100,110,90,0,,,-1,4,100,104,108,110,109",
         "x,y,z",
         0,
         {100, 104, 108, 110, 109},
         100,
         110,
         90},
        {"no laps and no samples",
         "",
         ",STARTOFLAPDATA,100,110,90,0,0:20,Normal,-1,-1",
         "",
         0,
         {},
         100,
         110,
         90},
        {"an average of 15 clears the summary",
         "",
         ",STARTOFLAPDATA,15,180,90,0,,,-1,-1",
         "",
         0,
         {},
         0,
         0,
         0},
        {"a maximum of 15 alone changes nothing",
         "",
         ",STARTOFLAPDATA,16,15,15,0,,,-1,-1",
         "",
         0,
         {},
         16,
         15,
         15},
        {"samples are repaired as they are read",
         "",
         ",STARTOFLAPDATA,1,2,3,0,,,-1,4,120,0,0,124,125",
         "",
         0,
         {120, 122, 123, 124, 125},
         1,
         2,
         3},
        {"two samples stay as read",
         "",
         ",STARTOFLAPDATA,1,2,3,0,,,-1,1,0,250",
         "",
         0,
         {0, 250},
         1,
         2,
         3},
        {"fields after the last sample are passed over",
         "",
         ",STARTOFLAPDATA,1,2,3,0,,,-1,0,130,extra,more",
         "",
         0,
         {130},
         1,
         2,
         3},
        {"notes holding the marker's word before the writer's own marker",
         "see,STARTOFLAPDATA",
         ",STARTOFLAPDATA,1,2,3,0,,,-1,2,118,121,125",
         "see,STARTOFLAPDATA",
         0,
         {118, 121, 125},
         1,
         2,
         3},
    };
    for (const Case& c : cases) {
        RowTexts spec;
        spec.notes = c.notes;
        spec.tail = c.tail;
        const auto result = parseRows({rowText(spec)});
        EXPECT_EQ(result.status, LoadStatus::Loaded) << c.what;
        // Logs are looked up by year and day of the year: day 64 of 2011 is 5 March (31 + 28 + 5).
        // Sets are numbered from 1.
        const Set* set = result.store.log({2011, 64, 0})->set(1);
        ASSERT_NE(set, nullptr) << c.what;
        EXPECT_EQ(set->Notes, c.expectedNotes) << c.what;
        EXPECT_EQ(static_cast<int>(set->LapDur.size()), c.laps) << c.what;
        EXPECT_EQ(samplesOf(*set), c.samples) << c.what;
        EXPECT_EQ(set->avgHR, c.avg) << c.what;
        EXPECT_EQ(set->maxHR, c.max) << c.what;
        EXPECT_EQ(set->minHR, c.min) << c.what;
        // Strokes and laps come from the columns before the notes, so they must stay the same
        // whatever the tail holds. The case with three laps in its tail still has a set of 20
        // laps.
        EXPECT_EQ(set->Strokes, 16) << c.what;
        EXPECT_EQ(set->Laps, 20) << c.what;
    }
}

// Uses one tail with every text filled in, to show which values a lap or set takes from the tail
// and which from the rest of the row.
TEST(MasterLogTail, LapsTakeTheLogsPoolAndTheTailItsTexts) {
    RowTexts spec;
    spec.pool = "22.86";
    spec.tail = kLapTail;
    const auto result = parseRows({rowText(spec)});
    const Set* set = result.store.log({2011, 64, 0})->set(1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->RestTime, "1:30");
    EXPECT_EQ(set->settype, "Interval");
    EXPECT_EQ(set->Calk, 9.5) << "the tail's factor, not the log's";
    // A wrong count must end the test here, because the lines below index up to element 2. The
    // seconds can be compared exactly: 35.125 and 36 have no rounding error in binary.
    ASSERT_EQ(set->LapDur.size(), 3u);
    EXPECT_EQ(set->LapDur[0].LapSecs, 35.125);
    EXPECT_EQ(set->LapDur[2].LapSecs, 36.0);
    EXPECT_EQ(set->LapDur[1].Strokes, 17);
    EXPECT_EQ(set->LapDur[2].Strokes, 18);
    for (const LapTimes& lap : set->LapDur) {
        // The pool of 22.86 arrives in the lap as 22: the fraction is dropped, where rounding
        // would give 23.
        EXPECT_EQ(lap.mPoolLength, 22);
        // Not stored: every lap takes its set's average strokes when the log is read.
        EXPECT_EQ(lap.AvgStrokes, set->Strokes);
    }
}

// Loads three good rows once for reference, then again with one bad row put in. The store must
// come out equal to the reference, so a bad row may neither lose a neighbour nor leave a trace of
// itself.
TEST(MasterLogFaults, ABadRowIsSkippedAndCountedAndTheRestIsLoaded) {
    RowTexts first;
    RowTexts second;
    second.setNumber = "2";
    second.setDuration = "00:06:00";
    RowTexts other;
    other.date = "6/3/2011";
    other.tail = kLapTail;
    // The first two rows are sets 1 and 2 of one log and the third is a log of the next day, hence
    // three rows but two logs.
    const QStringList good{rowText(first), rowText(second), rowText(other)};
    const Store expected = parseRows(good).store;
    ASSERT_EQ(expected.logCount(), 2);

    auto dated = [](const char* date) {
        RowTexts spec;
        spec.date = date;
        return rowText(spec);
    };
    auto numbered = [](const char* number) {
        RowTexts spec;
        spec.setNumber = number;
        return rowText(spec);
    };
    // Most rows miss a rule by one step: 25 fields where 26 are needed, set number 256 where 255
    // is the highest, 29 February in 2011, which is no leap year. 5/13/2011 is refused because the
    // day comes first, which makes 13 the month.
    const struct {
        const char* what;
        QString row;
    } cases[] = {
        {"blank line", ""},
        {"white space only", "   "},
        {"too few fields", Split(rowText({}), ",").mid(0, 25).join(',')},
        {"year after the store", dated("5/3/2101")},
        {"year 0", dated("5/3/0")},
        {"31 April", dated("31/4/2011")},
        {"29 February of a common year", dated("29/2/2011")},
        {"month 13", dated("5/13/2011")},
        {"day 0", dated("0/3/2011")},
        {"two date parts", dated("5/3")},
        {"no numbers in the date", dated("a/b/c")},
        {"negative set number", numbered("-1")},
        {"set number above 255", numbered("256")},
    };
    for (const auto& c : cases) {
        // Puts the bad row before the first row, between the two sets of one log, and after the
        // last row. The middle place shows that a skipped row does not split a log in two.
        for (int at : {0, 1, 3}) {
            QStringList rows = good;
            rows.insert(at, c.row);
            const auto result = parseRows(rows);
            EXPECT_EQ(result.status, LoadStatus::RowsSkipped) << c.what << " at " << at;
            EXPECT_EQ(result.skippedRows, 1) << c.what;
            // The skipped row is not part of rowsRead: the two counts add up to the four rows of
            // the file.
            EXPECT_EQ(result.rowsRead, 3) << c.what;
            EXPECT_TRUE(result.store == expected) << c.what << " at " << at;
            EXPECT_FALSE(result.readWhole());
        }
    }
}

// A tail is taken whole or not at all. When its counts do not match the fields that follow, the
// set keeps its columns and its notes but gets no laps, samples or heart-rate summary, and the
// rows around it load as usual.
TEST(MasterLogFaults, ATailThatDoesNotFitLeavesTheSetWithoutIt) {
    // The counts are last indexes, so 5 promises six laps where only two pairs follow, and 9
    // promises ten samples where two follow. 2147483647 is the largest 32-bit int: adding one to
    // turn it into a count would overflow, so it has to be checked before any such sum or
    // allocation.
    const QString tails[] = {
        ",STARTOFLAPDATA,126,131,120,0,,,5,-1,35.125,17,34.5,17",     // fewer laps
        ",STARTOFLAPDATA,126,131,120,0,,,-1,9,120,121",               // fewer samples
        ",STARTOFLAPDATA,126,131,120,0,,,-2,-1",                      // below -1
        ",STARTOFLAPDATA,126,131,120,0,,,-1,-7,1,2,3",                // below -1
        ",STARTOFLAPDATA,126,131,120,0,,,2147483647,2147483647,1,2",  // huge counts
        ",STARTOFLAPDATA,126,131",                                    // cut short
    };
    for (const QString& tail : tails) {
        RowTexts before;
        RowTexts broken;
        broken.setNumber = "2";
        broken.notes = "keep me";
        broken.tail = tail;
        RowTexts after;
        after.setNumber = "3";
        const auto result = parseRows({rowText(before), rowText(broken), rowText(after)});
        // A dropped tail alone is enough for RowsSkipped, although no row was skipped. The status
        // therefore tells that something in the file was not taken over, and the two counters tell
        // what.
        EXPECT_EQ(result.status, LoadStatus::RowsSkipped) << tail.toStdString();
        EXPECT_EQ(result.droppedTails, 1);
        EXPECT_EQ(result.skippedRows, 0);
        const Log* log = result.store.log({2011, 64, 0});
        ASSERT_NE(log, nullptr);
        ASSERT_EQ(log->setUpperBound(), 3) << tail.toStdString();
        EXPECT_EQ(log->set(2)->Notes, "keep me");
        EXPECT_TRUE(log->set(2)->LapDur.empty());
        EXPECT_TRUE(log->set(2)->HeartRate.empty());
        // The summary goes with the rest of the tail: the first tail has a readable average of
        // 126, and still 0 is stored.
        EXPECT_EQ(log->set(2)->avgHR, 0);
    }
}

// The line end that closes the last row starts no new row, but a second one makes an empty line,
// which counts as an unread row like a blank line between two rows.
TEST(MasterLogFaults, AnEmptyLineAfterTheLastRowIsCounted) {
    QByteArray bytes = fileOf({rowText({})});
    bytes += "\n";
    const auto result = masterlog::parse(bytes);
    EXPECT_EQ(result.status, LoadStatus::RowsSkipped);
    EXPECT_EQ(result.skippedRows, 1);
    EXPECT_EQ(result.store.logCount(), 1);
}

namespace {

// Fixes the clock the guard uses for naming kept files, so a file kept aside gets the suffix
// 20240506070809 and tests can compare whole names. Two files kept under one guard therefore want
// the same name, which is how the numbered suffix gets tested.
class KeepAsideTest : public DataFolderTest {
protected:
    QStringList keptFiles() const {
        // QDir::Files lists regular files only, so a FIFO that was moved aside does not show up
        // here; a test that expects one must list the folder with QDir::System as well.
        return QDir(dataFolder()).entryList({"*.unread-*"}, QDir::Files, QDir::Name);
    }

    const QString path_ = dataFile("MasterLog.csv");
    const QDateTime when_{QDate(2024, 5, 6), QTime(7, 8, 9)};
    // The lambda reads when_ through this at each call, so the guard must not outlive the fixture.
    FileGuard guard_{[this] { return when_; }};
};

}  // namespace

// Follows the order a program has to keep: load, hand the result to the guard with noteLoad, then
// save with the same guard. Without noteLoad the guard would not know that the row "5/3" was never
// taken into the store, and the save could drop it for good.
TEST_F(KeepAsideTest, TheFirstRewriteAfterAPartialLoadKeepsTheFileAside) {
    RowTexts later;
    later.date = "6/3/2011";
    const QByteArray damaged = fileOf({rowText({}), "5/3", rowText(later)});
    writeFile(path_, damaged);

    auto loaded = masterlog::load(QString(), fixedDraw(1));
    ASSERT_EQ(loaded.status, LoadStatus::RowsSkipped);
    EXPECT_EQ(loaded.unreadRows(), 1);
    EXPECT_EQ(*readFileBytes(path_), damaged) << "the load itself writes nothing";
    masterlog::noteLoad(guard_, loaded);
    EXPECT_TRUE(guard_.holdsUnreadFile());

    // Day 70 of 2011 is 11 March, a day the file has no row for, so the rewritten file holds
    // something the damaged one did not.
    loaded.store.addLog(2011, 70, fixtureLog({.time = "12:00", .lengths = 40}));
    const auto saved = masterlog::save(loaded.store, QString(), true, guard_);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.keptAside, dataFile("MasterLog.csv.unread-20240506070809"));
    EXPECT_EQ(*readFileBytes(saved.keptAside), damaged);
    // The new master log holds just what the store renders to. The unread row is not carried over
    // into it and lives on in the kept file alone.
    EXPECT_EQ(*readFileBytes(path_), masterlog::render(loaded.store, true));

    // Later rewrites go straight through.
    const auto again = masterlog::save(loaded.store, QString(), true, guard_);
    EXPECT_TRUE(again.ok());
    EXPECT_TRUE(again.keptAside.isEmpty());
    EXPECT_EQ(keptFiles().size(), 1);
}

// Covers two ways a load can fail before any row is read: a header that is not the master log's,
// where the file can still be kept aside, and a path that cannot be opened at all, where the save
// has to give up.
TEST_F(KeepAsideTest, RefusedAndUnopenableFilesAreNeverOverwritten) {
    const QByteArray foreign = "Date,Name,Dist(M),Dist(Yards)\n1/1/2011,Ann,100,109\n";
    writeFile(path_, foreign);
    const auto refused = masterlog::load(QString());
    ASSERT_EQ(refused.status, LoadStatus::HeaderRefused);
    masterlog::noteLoad(guard_, refused);
    const auto saved = masterlog::save(everyKindStore(), QString(), true, guard_);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(*readFileBytes(saved.keptAside), foreign);

    // A file that cannot be read cannot be copied either: then it is not replaced.
    QDir(dataFolder()).mkdir("MasterLog-Bo.csv");
    // A directory under the master log's name cannot be opened as a file by any user, root
    // included, so the result does not depend on who runs the test.
    const auto blocked = masterlog::load("Bo");
    ASSERT_EQ(blocked.status, LoadStatus::CannotOpen);
    masterlog::noteLoad(guard_, blocked);
    const auto refusedSave = masterlog::save(everyKindStore(), "Bo", true, guard_);
    EXPECT_EQ(refusedSave.status, masterlog::SaveStatus::KeepAsideFailed);
    EXPECT_TRUE(QFileInfo(dataFile("MasterLog-Bo.csv")).isDir());
    EXPECT_TRUE(guard_.holdsUnreadFile()) << "still armed for the next try";
}

// Runs the same round twice: a save that fails at the last step, then one that succeeds. With the
// clock fixed both rounds ask for the same name, so the second kept file must get the ending -2
// instead of replacing the first.
TEST_F(KeepAsideTest, KeptFilesNeverReplaceEachOtherAndAFailedWriteKeepsTheFileInPlace) {
    const QByteArray damaged = fileOf({rowText({}), ""});
    for (int round = 0; round < 2; ++round) {
        // The save that ended the previous round left an empty store's file here, so the damaged
        // bytes are put back for this one.
        writeFile(path_, damaged);
        masterlog::noteLoad(guard_, masterlog::load(QString()));
        // The fault stays set until it is cleared, so it is taken away right after the failed
        // save. Otherwise the second save of the round would fail too.
        setReplaceFault([](const QString&) { return WriteStatus::CommitFailed; });
        const auto failed = masterlog::save(Store{}, QString(), true, guard_);
        setReplaceFault({});
        EXPECT_EQ(failed.status, masterlog::SaveStatus::WriteFailed);
        // A failed save must not leave a kept file behind or report one: the second save of the
        // round would then find the plain name taken, and the names checked at the end would not
        // match.
        EXPECT_TRUE(failed.keptAside.isEmpty());
        EXPECT_EQ(*readFileBytes(path_), damaged) << "the master log is still whole";
        EXPECT_TRUE(guard_.holdsUnreadFile()) << "still armed for the next try";
        const auto saved = masterlog::save(Store{}, QString(), true, guard_);
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(*readFileBytes(saved.keptAside), damaged);
    }
    EXPECT_EQ(keptFiles(), (QStringList{"MasterLog.csv.unread-20240506070809",
                                        "MasterLog.csv.unread-20240506070809-2"}));
}

// Keeping aside depends on what was not read, not on how much a save throws away. An empty store
// may replace a file that was read whole without anything being kept.
TEST_F(KeepAsideTest, AWholeLoadOrAMissingFileKeepsNothing) {
    writeFile(path_, golden("every-kind.csv"));
    masterlog::noteLoad(guard_, masterlog::load(QString(), fixedDraw(1)));
    EXPECT_FALSE(guard_.holdsUnreadFile());
    EXPECT_TRUE(masterlog::save(Store{}, QString(), true, guard_).keptAside.isEmpty());

    // An unread file that is gone by the time of the write leaves nothing to keep.
    writeFile(path_, fileOf({""}));
    masterlog::noteLoad(guard_, masterlog::load(QString()));
    ASSERT_TRUE(guard_.holdsUnreadFile());
    QFile::remove(path_);
    const auto saved = masterlog::save(Store{}, QString(), true, guard_);
    EXPECT_TRUE(saved.ok());
    EXPECT_TRUE(saved.keptAside.isEmpty());
    EXPECT_TRUE(keptFiles().isEmpty());

    // Another member's file is not the one the guard holds.
    writeFile(path_, fileOf({""}));
    masterlog::noteLoad(guard_, masterlog::load(QString()));
    EXPECT_TRUE(masterlog::save(Store{}, "Ann", true, guard_).keptAside.isEmpty());
    // Saving Ann's file neither keeps nor clears what the guard holds for the other path, so the
    // next save there is still covered.
    EXPECT_TRUE(guard_.holdsUnreadFile());
}

// Runs load, noteLoad, perhaps a save, then a change by someone else, then the save under test.
// The file was read whole each time, so what makes the save keep it aside is that the file at the
// path is no longer the one the guard knows.
TEST_F(KeepAsideTest, AFileThatIsNotTheOneLastReadOrWrittenIsKeptAsideBeforeASave) {
    const Store store = everyKindStore();
    const QByteArray ours = masterlog::render(store, true);
    const QByteArray theirs = fileOf({rowText({})});
    // The same number of other bytes.
    const QByteArray rewritten(ours.size(), 'x');
    enum class Change {
        RenamedOver,
        InPlace,
        InPlaceTimePutBack,
        PutWhereNoneWas,
        Removed,
        RenamedOverWithOurs
    };
    // Says which step last told the guard about the file: noteLoad, or a save that went through.
    // Both have to leave it knowing the file as it is on disk.
    enum class After { Load, Save };
    const struct {
        const char* what;
        Change change;
        After after;
        bool kept;
    } cases[] = {
        {"another file renamed over it after the load", Change::RenamedOver, After::Load, true},
        {"another file renamed over it after a save", Change::RenamedOver, After::Save, true},
        {"changed in place after the load", Change::InPlace, After::Load, true},
        {"changed in place after a save", Change::InPlace, After::Save, true},
        {"rewritten in place after the load, its size and time kept", Change::InPlaceTimePutBack,
         After::Load, true},
        {"rewritten in place after a save, its size and time kept", Change::InPlaceTimePutBack,
         After::Save, true},
        {"a file put where the load found none", Change::PutWhereNoneWas, After::Load, true},
        {"removed after the load", Change::Removed, After::Load, false},
        {"a file holding the store renamed over it", Change::RenamedOverWithOurs, After::Load,
         false},
    };
    for (const QString& member : {QString(), QStringLiteral("Ann")}) {
        for (const auto& c : cases) {
            // The inner brackets are needed: c.what + " for " would add two char pointers, which
            // does not compile. Inside them the text joins a std::string first.
            SCOPED_TRACE(c.what + (" for " + member.toStdString()));
            // Every pass starts from an empty folder. A kept file from the pass before would spoil
            // the counts and, with the clock fixed, take the name this pass expects.
            QDir(dataFolder()).removeRecursively();
            ASSERT_TRUE(ensureDataFolder());
            const QString path = *masterlog::masterLogPath(member);
            if (c.change != Change::PutWhereNoneWas) {
                writeFile(path, ours);
            }
            // The start's read and save: the save is given the stamp of a file read in the
            // writer's form.
            masterlog::ReadPlan plan;
            plan.writersFormIn = true;
            const masterlog::LoadResult loaded = masterlog::load(member, fixedDraw(1), plan);
            ASSERT_TRUE(loaded.readWhole());
            FileGuard guard{[this] { return when_; }};
            masterlog::noteLoad(guard, loaded);
            // writersFormIn is an optional, so an empty one and one holding false both end up as
            // no stamp. Only a file found to be in the writer's form hands its stamp on.
            std::optional<FileStamp> readInWritersForm =
                loaded.writersFormIn == true ? loaded.stamp : std::nullopt;
            if (c.after == After::Save) {
                ASSERT_TRUE(masterlog::save(store, member, true, guard).ok());
                // The stamp belongs to the load, and a save has come since, so it is no longer
                // passed on.
                readInWritersForm.reset();
            }
            switch (c.change) {
                case Change::RenamedOver:
                    renameOver(path, theirs);
                    break;
                // Truncating and writing keeps the same file under the name, unlike renameOver,
                // which puts another file there. The braces matter: they close the QFile and flush
                // its buffer before the stamp is taken and the save runs.
                case Change::InPlace: {
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
                    ASSERT_EQ(file.write(theirs), theirs.size());
                    break;
                }
                case Change::InPlaceTimePutBack:
                    // Size and modification time are the same as before, so a check of those two
                    // alone would take the file for the known one and overwrite it.
                    ASSERT_TRUE(rewriteInPlaceKeepingItsTime(path, rewritten));
                    break;
                case Change::PutWhereNoneWas:
                    writeFile(path, theirs);
                    break;
                case Change::Removed:
                    ASSERT_TRUE(QFile::remove(path));
                    break;
                case Change::RenamedOverWithOurs:
                    renameOver(path, ours);
                    break;
            }
            const auto replacedStamp = fileStamp(path);
            // The stamp passed in was taken before the change. It must not make the save believe
            // that the file now at the path already holds the store.
            const auto saved = masterlog::save(store, member, true, guard, readInWritersForm);
            ASSERT_TRUE(saved.ok());
            EXPECT_EQ(*readFileBytes(path), ours);
            if (c.kept) {
                EXPECT_EQ(saved.keptAside, path + ".unread-20240506070809");
                EXPECT_EQ(readFileBytes(saved.keptAside),
                          c.change == Change::InPlaceTimePutBack ? rewritten : theirs);
                EXPECT_TRUE(saved.replacedSinceRead);
            } else {
                EXPECT_TRUE(saved.keptAside.isEmpty());
                EXPECT_FALSE(saved.replacedSinceRead);
                EXPECT_TRUE(keptFiles().isEmpty());
            }
            if (c.change == Change::RenamedOverWithOurs) {
                EXPECT_EQ(fileStamp(path), replacedStamp) << "a file holding the store stays";
            }
            // The file written is the one known now: the next save keeps nothing more.
            const auto again = masterlog::save(Store{}, member, true, guard);
            EXPECT_TRUE(again.ok());
            EXPECT_TRUE(again.keptAside.isEmpty());
            // The second save writes an empty store, so it really replaces the file. If the first
            // save had not told the guard about the file it wrote, that file would be kept aside
            // here and the count would be one higher.
            EXPECT_EQ(keptFiles().size(), c.kept ? 1 : 0);
        }
    }
}

// The store takes a while to write: another program's file that takes the name after the
// save has begun, while the new file is written or in the last moment before it takes the
// name, is still kept aside, or not replaced.
TEST_F(KeepAsideTest, AFileRenamedOverItWhileTheSaveWritesIsKeptAsideOrNotReplaced) {
    const Store store = everyKindStore();
    const QByteArray ours = masterlog::render(store, true);
    const QByteArray read = fileOf({rowText({})});
    RowTexts other;
    other.date = "6/3/2011";
    // Differs from the file that was loaded by its date alone, and from the store's own bytes, so
    // the content of the kept file shows which of the three was kept.
    const QByteArray theirs = fileOf({rowText(other)});
    enum class When { WhileWritten, AtTheSwap };
    // The two FIFO cases end differently. One that arrives while the store is being written is
    // refused and stays in place; one that arrives in the last moment is moved aside and the store
    // takes its name.
    const struct {
        const char* what;
        When when;
        bool fifo;      // what takes the name is no regular file
        bool replaced;  // the save puts the store in its place
    } cases[] = {
        {"a regular file while the store is written", When::WhileWritten, false, true},
        {"a FIFO while the store is written", When::WhileWritten, true, false},
        {"a regular file in the last moment", When::AtTheSwap, false, true},
        {"a FIFO in the last moment", When::AtTheSwap, true, true},
    };
    for (const QString& member : {QString(), QStringLiteral("Ann")}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + (" for " + member.toStdString()));
            QDir(dataFolder()).removeRecursively();
            ASSERT_TRUE(ensureDataFolder());
            const QString path = *masterlog::masterLogPath(member);
            writeFile(path, read);
            FileGuard guard{[this] { return when_; }};
            masterlog::noteLoad(guard, masterlog::load(member, fixedDraw(1)));
            bool renamed = false;
            auto renameIn = [&] {
                // std::exchange returns the old value, so the first call goes on and later ones
                // return. However often a hook runs during a save, the name is taken over once.
                if (std::exchange(renamed, true)) {
                    return;
                }
                // mkfifo fails when the name already exists, so the FIFO is made beside the master
                // log and then renamed over it.
                if (c.fifo) {
                    const QString beside = path + ".fifo";
                    EXPECT_EQ(::mkfifo(QFile::encodeName(beside).constData(), 0600), 0);
                    EXPECT_EQ(::rename(QFile::encodeName(beside).constData(),
                                       QFile::encodeName(path).constData()),
                              0);
                } else {
                    renameOver(path, theirs);
                }
            };
            if (c.when == When::WhileWritten) {
                // The hook serves as a moment in the save, not as a fault: it returns Ok, so the
                // write goes on after the other file has taken the name.
                setReplaceFault([&](const QString& at) {
                    if (at == path) {
                        renameIn();
                    }
                    return WriteStatus::Ok;
                });
            } else {
                setFileMomentSeam([&](FileMoment moment, const QString& at) {
                    if (moment == FileMoment::Swapping && at == path) {
                        renameIn();
                    }
                });
            }
            const auto saved = masterlog::save(store, member, true, guard);
            // Both hooks hold references to locals of this pass, so they are cleared before the
            // first ASSERT, which may leave the test at once.
            setReplaceFault({});
            setFileMomentSeam({});
            // Shows that the hook ran. Without this, a save that never reached that moment would
            // be judged as if the file had been swapped.
            ASSERT_TRUE(renamed);
            if (!c.replaced) {
                EXPECT_EQ(saved.status, masterlog::SaveStatus::KeepAsideFailed);
                EXPECT_FALSE(QFileInfo(path).isFile()) << "the FIFO is not replaced";
                EXPECT_TRUE(keptFiles().isEmpty());
                continue;
            }
            ASSERT_TRUE(saved.ok());
            EXPECT_EQ(*readFileBytes(path), ours);
            EXPECT_TRUE(saved.replacedSinceRead);
            EXPECT_EQ(saved.keptAside, path + ".unread-20240506070809");
            if (c.fifo) {
                // The FIFO is checked by its kind instead of its bytes, since it has no content to
                // compare.
                EXPECT_EQ(QFileInfo(saved.keptAside).isFile(), false);
                EXPECT_TRUE(QFileInfo::exists(saved.keptAside));
            } else {
                EXPECT_EQ(readFileBytes(saved.keptAside), theirs);
            }
            // The file written is the one known now.
            const auto again = masterlog::save(Store{}, member, true, guard);
            EXPECT_TRUE(again.ok());
            EXPECT_TRUE(again.keptAside.isEmpty());
            // keptFiles() would miss the FIFO, so this listing adds QDir::System to count kept
            // entries of every kind.
            EXPECT_EQ(QDir(dataFolder())
                          .entryList({"*.unread-*"}, QDir::AllEntries | QDir::System)
                          .size(),
                      1);
        }
    }
}

// A file that holds the store already is left as it is; another program's file renamed over
// it while it is compared is not taken for it.
TEST_F(KeepAsideTest, AFileRenamedOverItWhileItIsComparedIsKeptAsideAtTheNextSave) {
    // The first save finds its own bytes at the path and writes nothing, but the file is swapped
    // just after that comparison. The guard must remember the file that was compared, not whatever
    // has the name afterwards; otherwise the second save would overwrite the other file without
    // keeping it.
    Store store = everyKindStore();
    const QByteArray ours = masterlog::render(store, true);
    const QByteArray theirs = fileOf({rowText({})});
    for (const QString& member : {QString(), QStringLiteral("Ann")}) {
        SCOPED_TRACE(member.toStdString());
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
        const QString path = *masterlog::masterLogPath(member);
        writeFile(path, ours);
        FileGuard guard{[this] { return when_; }};
        const masterlog::LoadResult loaded = masterlog::load(member, fixedDraw(1));
        ASSERT_TRUE(loaded.readWhole());
        masterlog::noteLoad(guard, loaded);
        setFileMomentSeam([&, renamed = false](FileMoment moment, const QString& at) mutable {
            // The exchange stands last, so the flag is set only at the right moment and path. Put
            // first, it would be used up by an earlier call and the rename would never happen.
            if (moment == FileMoment::Compared && at == path && !std::exchange(renamed, true)) {
                renameOver(path, theirs);
            }
        });
        const auto compared = masterlog::save(loaded.store, member, true, guard);
        setFileMomentSeam({});
        ASSERT_TRUE(compared.ok());
        EXPECT_EQ(*readFileBytes(path), theirs) << "nothing written";

        Store changed = loaded.store;
        changed.addLog(2011, 70, fixtureLog({.time = "12:00", .lengths = 40}));
        const auto saved = masterlog::save(changed, member, true, guard);
        ASSERT_TRUE(saved.ok());
        EXPECT_TRUE(saved.replacedSinceRead);
        EXPECT_EQ(saved.keptAside, path + ".unread-20240506070809");
        EXPECT_EQ(readFileBytes(saved.keptAside), theirs);
        EXPECT_EQ(*readFileBytes(path), masterlog::render(changed, true));
    }
}

// Checks by kind of file what the loader agrees to open: a FIFO and a device are refused, while a
// link is judged by the file it leads to.
TEST_F(KeepAsideTest, OnlyARegularFileIsOpenedAndNoWaitIsMade) {
    // A FIFO would block an ordinary open until something writes to it; a device is no
    // master log either.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
    const auto fifo = masterlog::loadFile(path_);
    EXPECT_EQ(fifo.status, LoadStatus::CannotOpen);
    EXPECT_FALSE(fifo.readWhole());
    // Nor is it copied aside, or replaced, by the next save.
    masterlog::noteLoad(guard_, fifo);
    const auto saved = masterlog::save(everyKindStore(), QString(), true, guard_);
    EXPECT_EQ(saved.status, masterlog::SaveStatus::KeepAsideFailed);
    EXPECT_FALSE(QFileInfo(path_).isFile());
    EXPECT_TRUE(keptFiles().isEmpty());
    // The name has to be free again, as neither a link nor a file can be created over an existing
    // entry.
    QFile::remove(path_);

    // /dev/zero never ends, so a loader that opened it and read to the end would not return.
    ASSERT_TRUE(QFile::link("/dev/zero", path_));
    EXPECT_EQ(masterlog::loadFile(path_).status, LoadStatus::CannotOpen);
    QFile::remove(path_);

    // A link to a regular file is read.
    const QString target = path_ + ".target";
    writeFile(target, fileOf({rowText({})}));
    ASSERT_TRUE(QFile::link(target, path_));
    EXPECT_EQ(masterlog::loadFile(path_).status, LoadStatus::Loaded);
}

// Puts one long line among ordinary rows and checks that it costs at most itself: the reader has
// to find the next line end and go on from there. Each row has its own time and so makes its own
// log, which is why logCount equals the rows read.
TEST_F(KeepAsideTest, ALineLongerThanARowCanBeIsOneUnreadRow) {
    // Rows padded in their notes to a given length, between two ordinary rows.
    auto padded = [](qsizetype length) {
        RowTexts spec;
        spec.time = "10:00:00";
        const QByteArray row = rowText(spec).toUtf8();
        // The padding fills the row up to exactly the given number of bytes, so the cases can
        // stand right at the limit and one byte past it.
        return row + QByteArray(length - row.size(), 'n');
    };
    RowTexts late;
    late.time = "11:00:00";
    struct Case {
        const char* what;
        QByteArray line;
        int read, skipped;
    };
    const Case cases[] = {
        {"a line whose row the writer writes as long", padded(masterlog::kLongestLine - 64), 3, 0},
        // A line the reader takes whose row the writer would write longer (its date at the
        // widest, its distances in yards) is an unread row too: read after a save it would be
        // lost.
        {"exactly the longest line", padded(masterlog::kLongestLine), 2, 1},
        {"a byte longer", padded(masterlog::kLongestLine + 1), 2, 1},
        {"30 MB in one line", padded(30 * 1000 * 1000), 2, 1},
        {"30 MB of commas", QByteArray(30 * 1000 * 1000, ','), 2, 1},
    };
    for (const Case& c : cases) {
        // The long line is tried with both line ends and with none, where the end of the file has
        // to close it.
        for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray()}) {
            // Without a line end, the long line comes last.
            const QByteArray file =
                end.isEmpty() ? fileOf({rowText({}), rowText(late)}) + c.line
                              : fileOf({rowText({})}) + c.line + end + rowText(late).toUtf8() + end;
            writeFile(path_, file);
            const auto result = masterlog::loadFile(path_);
            EXPECT_EQ(result.rowsRead, c.read) << c.what;
            EXPECT_EQ(result.skippedRows, c.skipped) << c.what;
            EXPECT_EQ(result.store.logCount(), c.read) << c.what;
            // The same bytes parsed from memory must give the same count as the file, so the limit
            // may not depend on how the input arrives.
            EXPECT_EQ(masterlog::parse(file).skippedRows, c.skipped) << c.what << " in memory";
        }
    }

    // A first line that long is no header.
    writeFile(path_, QByteArray(2 * masterlog::kLongestLine, 'x') + "\n" + rowText({}).toUtf8());
    // The length limit holds for the header too, and there it refuses the whole file instead of
    // skipping a line: the good row below it is not read.
    EXPECT_EQ(masterlog::loadFile(path_).status, LoadStatus::HeaderRefused);
}

// A row's length is judged as the writer would write it, not only as it stands in the file. A byte
// that is not UTF-8 is read as the replacement character, which takes three bytes when written, so
// the thousand bytes become 3000 and the row grows by 2000, far more than the 64 bytes left below
// the limit.
TEST_F(KeepAsideTest, ARowTheWriterWouldWidenPastARowIsUnreadOnAnyThreadsAndTheFileKeptAside) {
    // A row just under the longest line, its notes ending in a thousand bytes that are not
    // UTF-8 (written as characters of three bytes) or in as many letters, between two logs.
    auto row = [](char ending) {
        RowTexts spec;
        spec.time = "10:00:00";
        const QByteArray start = rowText(spec).toUtf8();
        return start + QByteArray(masterlog::kLongestLine - 64 - start.size() - 1000, 'n') +
               QByteArray(1000, ending);
    };
    RowTexts late;
    late.time = "11:00:00";
    masterlog::ReadPlan one;
    one.pieceBytes = 2 * masterlog::kLongestLine;
    masterlog::ReadPlan several;
    several.threads = 4;
    // Pieces of 97 bytes cut the long row into a great many parts, so its length must be judged
    // for the whole row and not for the part one thread sees.
    several.pieceBytes = 97;
    masterlog::ReadPlan streamed = several;
    streamed.streamed = true;
    const struct {
        const char* what;
        QByteArray row;
        int read, skipped;
    } cases[] = {{"letters", row('n'), 3, 0}, {"bytes that are not UTF-8", row('\xFF'), 2, 1}};
    for (const auto& c : cases) {
        // The row fits as it lies in the file, so if it goes unread, the reason is its written
        // form and not its length on disk.
        ASSERT_LT(c.row.size(), masterlog::kLongestLine);
        const QByteArray file =
            fileOf({rowText({})}) + c.row + "\n" + rowText(late).toUtf8() + "\n";
        writeFile(path_, file);
        // Every other plan and source is compared with this result, so the number of threads, the
        // size of the pieces and the streaming must not change what is read. It also has to come
        // from the file, since it is what noteLoad is given below.
        std::optional<masterlog::LoadResult> first;  // the first load, from the file
        for (masterlog::ReadPlan plan : {one, several, streamed}) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(plan.threads) +
                         (plan.streamed ? ", a block at a time" : ""));
            plan.writersFormIn = true;
            for (const auto& read : {masterlog::load(QString(), fixedDraw(0), plan),
                                     masterlog::parse(file, fixedDraw(0), plan)}) {
                EXPECT_EQ(read.rowsRead, c.read);
                EXPECT_EQ(read.skippedRows, c.skipped);
                EXPECT_EQ(read.unreadRows(), c.skipped);
                EXPECT_EQ(read.store.logCount(), c.read);
                if (c.skipped > 0) {
                    // Tests whether the optional holds a value, not the bool inside it: with a row
                    // unread there must be no answer at all, and an optional holding false would
                    // fail here.
                    EXPECT_FALSE(read.writersFormIn);
                }
                if (!first) {
                    first = read;
                }
                EXPECT_TRUE(read.store == first->store);
            }
        }

        // The save keeps the file aside whole before it writes what was read, which reads
        // back whole and in the writer's form.
        FileGuard guard([this] { return when_; });
        masterlog::noteLoad(guard, *first);
        const auto saved = masterlog::save(first->store, QString(), true, guard);
        ASSERT_TRUE(saved.ok()) << c.what;
        // The row of letters was read, so nothing is kept. The row of other bytes was not, so the
        // file must be kept with all its bytes, compared just below.
        EXPECT_EQ(saved.keptAside.isEmpty(), c.skipped == 0) << c.what;
        if (!saved.keptAside.isEmpty()) {
            EXPECT_EQ(*readFileBytes(saved.keptAside), file) << c.what;
            QFile::remove(saved.keptAside);
        }
        for (masterlog::ReadPlan plan : {one, several}) {
            plan.writersFormIn = true;
            const auto again = masterlog::load(QString(), fixedDraw(0), plan);
            EXPECT_EQ(again.status, LoadStatus::Loaded) << c.what;
            EXPECT_TRUE(again.store == first->store) << c.what;
            // Compares with an optional holding true, so a load that gives no answer fails as well
            // as one that answers false.
            EXPECT_EQ(again.writersFormIn, std::optional<bool>(true)) << c.what;
        }
    }
}
