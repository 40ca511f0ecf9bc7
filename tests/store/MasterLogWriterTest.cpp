// The master log's bytes, pinned by golden files, and its atomic, guarded save.

#include "StoreFixtures.h"

#include "platform/DebugLog.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogWriter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <functional>
#include <limits>
#include <vector>

using namespace lanewise;
using namespace lanewise::testing;

namespace {

// Rows are cut at line ends alone, so a line end left in a set's notes would show up as an extra
// row. Empty input skips the removal, since removeFirst needs an element.
QStringList rowsOf(const QByteArray& bytes) {
    QStringList rows = splitLines(bytes);
    if (!rows.isEmpty()) {
        rows.removeFirst();  // the header
    }
    return rows;
}

// Every kind of log again and again, over years that include year 0 and the store's last,
// with empty days between, one to three logs a day, a log whose sets leave a slot empty,
// notes and a stroke type not in ASCII, an empty stroke type, and one day far heavier than
// any other (its log alone more work than a piece).
Store spreadStore() {
    // Thirteen logs come from everyKindStore and odd makes fourteen, so next % kinds.size() walks
    // one cycle of fourteen through all the years. heavy stays out of kinds and is therefore added
    // just once, at the end.
    std::vector<Log> kinds;
    everyKindStore().forEachLog(
        [&kinds](const LogPlace&, const Log& log) { kinds.push_back(log); });
    Log odd = fixtureLog({.time = "06:30:00",
                          .lengths = 40,
                          .sets = {{.laps = 2,
                                    .duration = "00:01:00",
                                    .strokes = 10,
                                    .stroke = "",
                                    .notes = "Zoë, ça va,très bien"}}});
    // The log already holds set 1, so putting this one at slot 4 leaves slots 2 and 3 empty.
    odd.putSet(4, makeSet({.laps = 4,
                           .duration = "00:02:00",
                           .strokes = 11,
                           .stroke = "Brust\u00df",
                           .notes = "\u6c34\u6cf3"}));
    // finishLog reaches the slots filled at the time of the call, so it has to follow the last
    // putSet; a set added later would miss the pool length and Calk it takes from its log.
    finishLog(odd);
    kinds.push_back(odd);
    Log heavy = fixtureLog({.time = "05:00:00", .lengths = 40});
    for (int s = 0; s < 3000; ++s) {
        heavy.addSet(makeSet({.laps = 2, .duration = "00:01:00", .strokes = 10 + s % 7}));
    }
    finishLog(heavy);

    Store store;
    // next counts logs across all the years and drives three choices: which log comes, how many
    // the day gets and how far off the next day is. Year 0 gets one log on day 1, two on day 3,
    // one on day 7 and two on day 8. Nothing is random, so a mismatch can be repeated.
    std::size_t next = 0;
    for (int year : {0, 1999, 2008, 2011, 2100}) {
        // A year starts on day 1 or 2, by year % 3. The step is worked out after the inner loop
        // has moved next on: after day 1 of year 0 next is 1, so the step is 1 + 1 and day 3
        // follows.
        for (int day = 1 + year % 3; day <= Year::kUpperBound; day += 1 + int(next % 4)) {
            const int count = 1 + int(next % 3);
            for (int i = 0; i < count; ++i) {
                store.addLog(year, day, kinds[next++ % kinds.size()]);
            }
        }
    }
    // Day 100 of 2008 has lighter days on both sides of it, so the heavy one falls inside the work
    // to be shared out, not at an end.
    store.addLog(2008, 100, heavy);
    return store;
}

// googletest builds a new fixture object for each test, so no test sees the store or guard left by
// another. The base class empties the data folder beforehand and clears any replace fault
// afterwards.
class MasterLogSave : public DataFolderTest {
protected:
    Store store_ = everyKindStore();
    FileGuard guard_;
};

}  // namespace

TEST(MasterLogBytes, GoldenFilesPinEveryKindOfLogInBothUnits) {
    // The golden files hold exactly what everyKindStore gives, so a log added or changed there
    // alters both of them and the list of field counts further down.
    const Store store = everyKindStore();
    const QByteArray metric = masterlog::render(store, true);
    EXPECT_TRUE(matchesGolden(metric, "every-kind.csv"));
    EXPECT_TRUE(matchesGolden(masterlog::render(store, false), "every-kind-yards.csv"));
    // No state carries from one call to the next.
    EXPECT_EQ(masterlog::render(store, true), metric);
    // An empty store is the header and its line end alone.
    EXPECT_TRUE(matchesGolden(masterlog::render(Store{}, true), "empty.csv"));
}

TEST(MasterLogBytes, RenderedInPiecesOnThreadsTheBytesAreThoseOfOneThread) {
    const Store store = spreadStore();
    // Counts the days that hold a log, since two of the piece counts below are chosen by it. A
    // year or day the store does not hold comes back null, and both upper bounds are included.
    int days = 0;
    for (int y = 0; y <= Store::kUpperBound; ++y) {
        if (const Year* year = store.year(y)) {
            for (int d = 0; d <= Year::kUpperBound; ++d) {
                days += year->day(d) ? 1 : 0;
            }
        }
    }
    ASSERT_GT(days, 100);
    for (const bool metric : {true, false}) {
        // The two forms give different bytes here because odd has a set with an empty stroke type:
        // one form writes Free in column 17, the other leaves it blank.
        for (const auto strokeColumn :
             {masterlog::StrokeColumn::FreeWhenEmpty, masterlog::StrokeColumn::AsStored}) {
            // One thread gives the reference; every other mix of threads and pieces must join its
            // parts in store order to match it byte for byte.
            const QByteArray one = masterlog::render(store, metric, strokeColumn, {.threads = 1});
            // The store as the goldens have it renders as they do, so this is today's render.
            ASSERT_GT(one.size(), 500'000);
            ASSERT_TRUE(one.contains("Zoë, ça va,très bien"));
            // One thread with several pieces is among the mixes, which checks the cutting apart
            // from the threading.
            for (const int threads : {1, 2, 3, 8}) {
                // By the store's size, a few pieces, one a day, more pieces than days.
                for (const int pieces : {0, 2, 7, days, days + 50}) {
                    SCOPED_TRACE(::testing::Message()
                                 << (metric ? "metres" : "yards") << ", stroke form "
                                 << int(strokeColumn) << ", " << threads << " threads, " << pieces
                                 << " pieces");
                    const QByteArray spread = masterlog::render(
                        store, metric, strokeColumn, {.threads = threads, .pieces = pieces});
                    // A mismatch of megabytes is no use printed whole.
                    ASSERT_EQ(spread.size(), one.size());
                    EXPECT_TRUE(spread == one);
                }
            }
        }
    }
    // The header alone, however it is spread.
    EXPECT_TRUE(matchesGolden(masterlog::render(Store{}, true, {}, {.threads = 8, .pieces = 8}),
                              "empty.csv"));
    // This store has logs on seven days, so 100 pieces are far more than there are days to hand
    // out.
    const Store kinds = everyKindStore();
    EXPECT_TRUE(matchesGolden(masterlog::render(kinds, true, {}, {.threads = 3, .pieces = 100}),
                              "every-kind.csv"));
}

TEST(MasterLogBytes, RowsHaveTheirFieldCounts) {
    // 26 fields without a tail, 35 + 2 x laps + samples with one, one more for each comma
    // in the notes.
    const QStringList rows = rowsOf(masterlog::render(everyKindStore(), true));
    // A tail adds nine fields to the 26: the marker, six values and the two counts. The first row
    // is thus 35 + 6 + 6 = 47. Rows follow the store's order, by year, day and place in the day,
    // so a log added to everyKindStore shifts this list and the rows[16] below.
    const int expected[] = {35 + 2 * 3 + 6,  // three laps, six samples
                            35 + 2 * 2 + 1,  // two laps, a comma in the notes
                            35 + 3 + 1,      // three samples, a comma in the notes
                            35 + 2 * 2,      // stopwatch laps
                            26,
                            26 + 1,
                            26 + 1,  // notes "kick,then pull" and "word,"
                            26,
                            26,
                            26,
                            26,
                            26,  // two logs without sets
                            26,
                            26,
                            26,
                            26,
                            35 + 4,  // samples without laps
                            26};
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Split(rows[i], ",").size(), expected[i]) << rows[i].toStdString();
    }
    // Both counts are written as a last index, one less than the size: no laps give -1 and four
    // samples give 3. They stand seven and eight places after the marker in column 26.
    const QStringList lateRow = Split(rows[16], ",");
    EXPECT_EQ(lateRow[26], "STARTOFLAPDATA");
    EXPECT_EQ(lateRow[33], "-1") << "samples without laps";
    EXPECT_EQ(lateRow[34], "3");
}

TEST(MasterLogBytes, WriterRulesForOddStores) {
    // build changes a log without sets before finishLog runs, so a case states only what it is
    // about. The strings in columns10to25 carry the tail too, because the comparison takes
    // everything from column 10 on.
    struct Case {
        const char* what;
        std::function<void(Log&)> build;
        QStringList columns10to25;  // of each row
    };
    // The figures after the lap count can be checked by hand: 2 laps of 25 m in 60 seconds are 120
    // seconds per 100 m, and 30 seconds plus 10 strokes a length make 40. With 11 strokes a length
    // the 40 becomes 41.
    const Case cases[] = {
        {"an empty stroke type is written Free",
         [](Log& log) {
             log.addSet(makeSet({.laps = 2, .duration = "00:01:00", .strokes = 10, .stroke = ""}));
         },
         {"1,00:01:00,10,2,120,40,20,Free,,,,,7,New,00:30:00,"}},
        {"a set list holding only slot 0 is a log without sets",
         [](Log& log) { log.setno.resize(1); },
         {",,,,,,,,,,,,7,New,00:30:00,"}},
        {"empty set slots are passed over and the sets close up",
         [](Log& log) {
             // Slots 1, 2 and 4 stay empty. The rows are numbered 1 and 2 as they are written, not
             // 3 and 5 after their slots.
             log.putSet(3, makeSet({.laps = 2, .duration = "00:01:00", .strokes = 10}));
             log.putSet(5, makeSet({.laps = 4, .duration = "00:02:00", .strokes = 11}));
         },
         {"1,00:01:00,10,2,120,40,20,Free,,,,,7,New,00:30:00,",
          "2,00:02:00,11,4,120,41,22,Free,,,,,7,New,00:30:00,"}},
        {"notes are written as they stand",
         [](Log& log) {
             // The comma cuts the notes into two fields when the row is split and the join puts it
             // back, so the blanks before kick and then are both checked.
             log.addSet(makeSet(
                 {.laps = 2, .duration = "00:01:00", .strokes = 10, .notes = " kick, then pull"}));
         },
         {"1,00:01:00,10,2,120,40,20,Free,,,,,7,New,00:30:00, kick, then pull"}},
        {"a piece of the notes that is the tail marker's word gets a blank before it",
         [](Log& log) {
             // The first piece lands in column 25, the notes column, which is not searched for the
             // marker. The third lands in column 27, where that word as a whole field would be
             // taken for the start of a tail; the blank makes it a different field.
             log.addSet(makeSet({.laps = 2,
                                 .duration = "00:01:00",
                                 .strokes = 10,
                                 .notes = "STARTOFLAPDATA,x,STARTOFLAPDATA"}));
         },
         {"1,00:01:00,10,2,120,40,20,Free,,,,,7,New,00:30:00,STARTOFLAPDATA,x, STARTOFLAPDATA"}},
        {"a line end in the notes is a blank, so the set's laps stay on its row",
         [](Log& log) {
             // Left as it stands, the first line end would cut the row after kick and part the set
             // from its tail. One lap is counted as 0 and no samples as -1, then come the lap's
             // 30.5 and 10.
             log.addSet(makeSet({.laps = 2,
                                 .duration = "00:01:00",
                                 .strokes = 10,
                                 .notes = "kick\npull, Zo\u00eb\n",
                                 .lapTimes = {{.secs = 30.5, .strokes = 10}}}));
         },
         {"1,00:01:00,10,2,120,40,20,Free,,,,,7,New,00:30:00,kick pull, Zo\u00eb ,STARTOFLAPDATA,0,"
          "0,0,3200,,,0,-1,30.5,10"}},
        {"a set with tail values but no laps or samples keeps them in a tail",
         [](Log& log) {
             // With both counts at -1 nothing follows them, yet the tail is needed: the average
             // heart rate, rest and set type appear nowhere else in the row.
             log.addSet(makeSet({.laps = 2,
                                 .duration = "00:01:00",
                                 .strokes = 10,
                                 .avgHR = 130,
                                 .rest = "0:30",
                                 .setType = "Interval"}));
         },
         {"1,00:01:00,10,2,120,40,20,Free,,,,,7,New,00:30:00,,STARTOFLAPDATA,130,0,0,3200,0:30,"
          "Interval,-1,-1"}},
        {"heart-rate samples are written in their digits, whatever their size",
         [](Log& log) {
             Set set = makeSet({.laps = 2, .duration = "00:01:00", .strokes = 10});
             // The values sit on both sides of a change in digit count, such as 9 and 10 or 99 and
             // 100. The smallest int has no positive counterpart that fits in an int, so its
             // digits cannot be had by negating it. Thirteen samples are counted as 12.
             for (const int hr :
                  {0, 9, 10, 99, 100, 101, 185, 999, 1000, -1, -100,
                   std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
                 set.HeartRate.push_back(HeartRate{hr});
             }
             log.addSet(set);
         },
         {"1,00:01:00,10,2,120,40,20,Free,,,,,7,New,00:30:00,,STARTOFLAPDATA,0,0,0,3200,,,-1,12,"
          "0,9,10,99,100,101,185,999,1000,-1,-100,-2147483648,2147483647"}},
    };
    for (const Case& c : cases) {
        Log log = fixtureLog({.time = "09:00:00", .lengths = 40});
        c.build(log);
        finishLog(log);
        Store store;
        // Day 64 of 2011 is 31 + 28 + 5, the 5/3/2011 that each row must begin with.
        store.addLog(2011, 64, log);
        const QStringList rows = rowsOf(masterlog::render(store, true));
        // Asserted because the loop uses the row's index in columns10to25 as well.
        ASSERT_EQ(rows.size(), c.columns10to25.size()) << c.what;
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(Split(rows[i], ",").mid(10).join(",").toStdString(),
                      c.columns10to25[i].toStdString())
                << c.what;
            // 40 lengths of 25 m give the 1000 in column 9; 00:30:00 and 250 are what fixtureLog
            // fills in.
            EXPECT_TRUE(rows[i].startsWith("1,5/3/2011,09:00:00,Swim,25,,00:30:00,250,40,1000,"))
                << c.what;
        }
    }
}

TEST(MasterLogBytes, AStopwatchSetWritesTheEfficiencyOfItsLaps) {
    // Pool length 0, no distance and so no speed: column 15 is the stroke term alone,
    // 1200 strokes over 1500 lengths (80 per 100) in metres, over 1635 yards in yards.
    Log log = fixtureLog({.type = "Chrono",
                          .time = "09:00:00",
                          .pool = 0,
                          .lengths = 40,
                          .sets = {{.laps = 1500, .duration = "00:30:00", .strokes = 1200}}});
    finishLog(log);
    Store store;
    store.addLog(2011, 64, log);
    // Column 15 comes to a quarter of the strokes per 100: 80 / 4 is 20 in metres. Over 1635 yards
    // there are about 73.4 per 100, and a quarter of that is written as 18.
    for (const auto& [metric, efficiency] : {std::pair{true, "20"}, std::pair{false, "18"}}) {
        const QStringList rows = rowsOf(masterlog::render(store, metric));
        ASSERT_EQ(rows.size(), 1);
        const QStringList fields = Split(rows[0], ",");
        EXPECT_EQ(fields[13], "1500");
        EXPECT_EQ(fields[14], "0");
        EXPECT_EQ(fields[15], efficiency) << (metric ? "metres" : "yards");
    }
}

TEST(MasterLogBytes, DatesComeFromTheStoreSlots) {
    struct Case {
        int year, day;
        const char* text;
    };
    // February decides most of these: 31 + 29 makes day 60 of 2008 the 29th, while day 60 of 2009
    // is already 1 March. 2100 is no leap year, so 365 is its last day. Day and month have no
    // leading zero.
    const Case cases[] = {{2009, 64, "5/3/2009"},
                          {2008, 60, "29/2/2008"},
                          {2009, 60, "1/3/2009"},
                          {2012, 366, "31/12/2012"},
                          {2011, 1, "1/1/2011"},
                          {2100, 365, "31/12/2100"},
                          // no load fills it, but a log there must not vanish from the file
                          {2011, 366, "1/1/2012"}};
    for (const Case& c : cases) {
        EXPECT_EQ(masterlog::dateText(c.year, c.day), c.text);
    }
}

TEST(MasterLogBytes, StrokeTypeAsStoredForTheExport) {
    const Log log =
        fixtureLog({.time = "09:00:00",
                    .lengths = 40,
                    .sets = {{.laps = 2, .duration = "00:01:00", .strokes = 10, .stroke = ""}}});
    Store store;
    store.addLog(2011, 64, log);
    // The form has to be named, as the default one writes Free for an empty stroke type.
    const QStringList rows =
        rowsOf(masterlog::render(store, true, masterlog::StrokeColumn::AsStored));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(Split(rows[0], ",")[17], "");
}

TEST_F(MasterLogSave, WritesTheFileOfTheMemberAndNoOther) {
    // A null name stands for no member and leads to the plain file name.
    const auto plain = masterlog::save(store_, QString(), true, guard_);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.path, dataFile("MasterLog.csv"));
    EXPECT_TRUE(matchesGolden(*readFileBytes(plain.path), "every-kind.csv"));

    // Ann's store is empty so that the two files must differ; had it gone to the plain path, the
    // later check of that file would fail.
    const auto ann = masterlog::save(Store{}, "Ann", true, guard_);
    ASSERT_TRUE(ann.ok());
    EXPECT_EQ(ann.path, dataFile("MasterLog-Ann.csv"));
    EXPECT_TRUE(matchesGolden(*readFileBytes(ann.path), "empty.csv"));
    // The plain master log is untouched by the member's.
    EXPECT_TRUE(matchesGolden(*readFileBytes(plain.path), "every-kind.csv"));
    EXPECT_TRUE(ann.keptAside.isEmpty());
}

TEST_F(MasterLogSave, ClubMemberNamesThatWouldLeaveTheFolderAreRefused) {
    const QString names[] = {"../Ann",      "Ann/../../x",    "a/b",
                             "..",          "Ann..",          " ",
                             "\t",          "a\\b",           QString("a") + QChar(0) + "b",
                             "line\nbreak", QString(300, 'x')};
    const QString parent = QFileInfo(dataFolder()).absolutePath();
    // A name such as ../Ann would put its file beside the data folder, so the parent's entries are
    // listed here and compared after the loop.
    const QStringList before = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // Any value but Ok counts as a refusal; which one each name gets is not pinned.
        EXPECT_NE(masterlog::checkMemberName(name), masterlog::MemberName::Ok);
        EXPECT_FALSE(masterlog::masterLogPath(name));
        const auto result = masterlog::save(store_, name, true, guard_);
        EXPECT_EQ(result.status, masterlog::SaveStatus::BadMemberName);
        EXPECT_TRUE(result.path.isEmpty());
    }
    // SetUp emptied the folder, so any file found here would come from the loop.
    EXPECT_TRUE(QDir(dataFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    // Names that are one harmless piece are used unchanged.
    for (const QString& name : {QString("Ann"), QString("Ann Lee"), QString("Zoë"),
                                QString(" Ann "), QString("a.b"), QString("Ann-2")}) {
        // The blanks around Ann are kept, and a dot inside a name passes although Ann.. is refused
        // above.
        EXPECT_EQ(masterlog::masterLogFileName(name), "MasterLog-" + name + ".csv");
    }
    EXPECT_EQ(masterlog::masterLogFileName(QString()), "MasterLog.csv");
}

TEST_F(MasterLogSave, AFailedWriteLeavesTheOldFileWholeAndIsReported) {
    const QString path = dataFile("MasterLog.csv");
    writeFile(path, golden("every-kind.csv"));
    for (WriteStatus fault :
         {WriteStatus::CannotOpen, WriteStatus::WriteFailed, WriteStatus::CommitFailed}) {
        setReplaceFault([fault](const QString&) { return fault; });
        // An empty store is what reaches the fault: its bytes differ from the file's, whereas a
        // file already holding the right bytes is left alone and no replace is tried.
        const auto result = masterlog::save(Store{}, QString(), true, guard_);
        EXPECT_EQ(result.status, masterlog::SaveStatus::WriteFailed);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(*readFileBytes(path), golden("every-kind.csv"));
    }
    // With the fault cleared, the next failure comes from the file system itself.
    setReplaceFault({});
    // A directory in the file's place fails for root too.
    QDir(dataFolder()).mkdir("MasterLog-Ann.csv");
    const auto blocked = masterlog::save(store_, "Ann", true, guard_);
    EXPECT_EQ(blocked.status, masterlog::SaveStatus::WriteFailed);
    EXPECT_TRUE(QFileInfo(dataFile("MasterLog-Ann.csv")).isDir());
}

TEST_F(MasterLogSave, AFileHoldingTheBytesAlreadyIsLeftAsItIs) {
    const QString path = dataFile("MasterLog.csv");
    int replaces = 0;
    // Returning Ok lets the real replace go ahead, so the hook only counts; the bytes read back
    // below show that the write still took place.
    setReplaceFault([&replaces](const QString&) {
        ++replaces;
        return WriteStatus::Ok;
    });
    // A small store is rendered whole, a large one in pieces compared as they are.
    for (const Store& store : {store_, spreadStore()}) {
        const QByteArray bytes = masterlog::render(store, true, {}, {.threads = 1});
        QByteArray oneByteOff = bytes;
        // A fixed new byte might equal the old one, so a 1 becomes 2 and anything else becomes 1.
        // The size stays the same, so only comparing the contents finds the change.
        oneByteOff[oneByteOff.size() / 2] = oneByteOff[oneByteOff.size() / 2] == '1' ? '2' : '1';
        const struct {
            const char* name;
            QByteArray onDisk;
            bool replaced;
        } cases[] = {
            {"the same bytes", bytes, false},
            {"one byte differs", oneByteOff, true},
            {"the last byte differs", bytes.chopped(1) + "x", true},
            {"one byte short", bytes.chopped(1), true},
            {"one byte more", bytes + "\n", true},
            {"empty", QByteArray(), true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << bytes.size() << " bytes");
            writeFile(path, c.onDisk);
            replaces = 0;
            const auto result = masterlog::save(store, QString(), true, guard_);
            EXPECT_TRUE(result.ok());
            EXPECT_EQ(replaces, c.replaced ? 1 : 0);
            EXPECT_TRUE(*readFileBytes(path) == bytes);
        }
    }
    setReplaceFault({});
}

TEST_F(MasterLogSave, AFileReadInTheWritersFormIsLeftAloneWhileItKeepsItsStamp) {
    const QString path = dataFile("MasterLog.csv");
    writeFile(path, golden("every-kind.csv"));
    const auto stamp = fileStamp(path);
    ASSERT_TRUE(stamp);
    int replaces = 0;
    setReplaceFault([&replaces](const QString&) {
        ++replaces;
        return WriteStatus::Ok;
    });
    // The caller's word is taken while the stamp holds: the store is not even rendered.
    EXPECT_TRUE(masterlog::save(Store{}, QString(), true, guard_, stamp).ok());
    // An empty store would render to other bytes, so no replace and an unchanged file mean that
    // the stamp alone decided.
    EXPECT_EQ(replaces, 0);
    EXPECT_TRUE(matchesGolden(*readFileBytes(path), "every-kind.csv"));
    // Once the file has changed, its stamp no longer holds and the store is written.
    writeFile(path, golden("every-kind-yards.csv"));
    // Were the stamps equal, the next save would skip its write, so the test stops here first.
    ASSERT_NE(fileStamp(path), stamp);
    EXPECT_TRUE(masterlog::save(store_, QString(), true, guard_, stamp).ok());
    EXPECT_EQ(replaces, 1);
    EXPECT_TRUE(matchesGolden(*readFileBytes(path), "every-kind.csv"));
    // A file gone since gives no stamp: the store is written.
    QFile::remove(path);
    EXPECT_TRUE(masterlog::save(store_, QString(), true, guard_, stamp).ok());
    EXPECT_EQ(replaces, 2);
    setReplaceFault({});
}

TEST_F(MasterLogSave, EachSaveLeavesOneLineInTheDebugLog) {
    // Qt takes the handler as a plain function pointer, so the lambda cannot capture and the count
    // must be static. It is set to 0 separately because a static keeps its value if the test runs
    // again in one process.
    static int lines = 0;
    lines = 0;
    QLoggingCategory::setFilterRules("lanewise.debug=true");
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.contains("createmasterlog")) {
                ++lines;
            }
        });
    masterlog::save(store_, QString(), true, guard_);
    // A refused name writes no file but must still leave its line.
    masterlog::save(store_, "../x", true, guard_);
    // The handler and the filter rules belong to the whole process, so both are put back before
    // the check.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(lines, 2);
}
