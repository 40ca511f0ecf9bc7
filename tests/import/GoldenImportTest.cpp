// One small file per layout and the exact store the import makes of it.
#include "ImportFixtures.h"

#include "store/MasterLogWriter.h"
#include "support/LogBuilder.h"

namespace lanewise::testing {
namespace {

using csvimport::Layout;

// Both rows carry the same date and the same time text, 0.45.10, and that pair joins them into one
// log; the set names and set times differ. csv ends its last line with a line feed, so the first
// row starts on a line of its own.
const QByteArray kLegacy = csv({kLegacyHeader, "x,Ann"}) +
                           legacyRow("12/05/2010", "0.45.10", "Set 1", "0.20.00", 20, 18) + "\n" +
                           legacyRow("12/05/2010", "0.45.10", "Set 2", "0.25.10", 20, 16) + "\n";

TEST(GoldenImportTest, LegacyRowsBecomeOneNewLogWithASetEach) {
    const Imported imported = importInto(kLegacy);
    EXPECT_EQ(imported.result.layout, Layout::Legacy);
    EXPECT_FALSE(imported.result.refused());
    EXPECT_EQ(imported.result.ImportedCount, 1);

    // What the import derives: dotted times come out with colons, 0.45.10 as 0:45:10, and the log
    // starts at midnight as the first of its day in this layout. The row's 300 calories are split
    // evenly over the two sets although their times differ: 300 / 2 = 150, and 150 * 25.6 = 3840
    // for calk.
    const Log log =
        makeLog({.time = "00:00:00",
                 .duration = "0:45:10",
                 .lengths = 40,
                 .calories = 300,
                 .sets = {{.laps = 20, .duration = "0:20:00", .strokes = 18, .calk = 3840},
                          {.laps = 20, .duration = "0:25:10", .strokes = 16, .calk = 3840}},
                 .originalDuration = "0:45:10"});
    // 12 May 2010 is day 31 + 28 + 31 + 30 + 12 = 132. Comparing whole stores as well as the
    // single log also catches an extra log or one filed under another day.
    Store expected;
    expected.addLog(2010, 132, log);
    EXPECT_EQ(logAt(imported.store, 2010, 132, 0), log);
    EXPECT_TRUE(imported.store == expected);

    // The same file again finds its log and adds nothing.
    const Imported again = importInto(kLegacy, imported.store);
    EXPECT_EQ(again.result.ImportedCount, 0);
    EXPECT_TRUE(again.store == expected);
}

// Set distances become lengths through the pool length as the file writes it: 500 yd / 25 = 20 and
// 450 yd / 25 = 18. The log keeps the row's own total of 40 lengths, not the sum of 38, and the
// pool is stored in metres.
TEST(GoldenImportTest, OneFieldRowsInYardsStoreMetresAndLengths) {
    const QByteArray text = csv({
        "Lanewise export",
        "owner,1",
        "a,b,05/07/2012,d,07:30:00,Swim,25,yd,0:30:00,200,40,,,0:15:00,12,500,,,,,,,,Back,easy",
        "a,b,05/07/2012,d,07:30:00,Swim,25,yd,0:30:00,200,40,,,0:15:00,14,450,,,,,,,,,easy, kick",
    });
    const Imported imported = importInto(text);
    EXPECT_EQ(imported.result.layout, Layout::OneField);
    EXPECT_EQ(imported.result.ImportedCount, 1);

    // Read day first, 05/07/2012 is 5 July, day 187 of a leap year, and in this layout the sets
    // carry that day and year too. The 200 calories over two sets give 100 * 25.6 = 2560 each. The
    // second row's stroke field is empty, so its stroke is left to makeLog's default; its notes
    // keep both the comma and the space after it.
    const Log log = makeLog({.time = "07:30:00",
                             .duration = "0:30:00",
                             .pool = 25 * 0.9144,
                             .lengths = 40,
                             .calories = 200,
                             .sets = {{.laps = 20,
                                       .duration = "0:15:00",
                                       .strokes = 12,
                                       .poolLength = 25 * 0.9144,
                                       .stroke = "Back",
                                       .notes = "easy",
                                       .calk = 2560,
                                       .dayOfYear = 187,
                                       .year = 2012},
                                      {.laps = 18,
                                       .duration = "0:15:00",
                                       .strokes = 14,
                                       .poolLength = 25 * 0.9144,
                                       .notes = "easy, kick",
                                       .calk = 2560,
                                       .dayOfYear = 187,
                                       .year = 2012}},
                             .originalDuration = "0:30:00"});
    EXPECT_EQ(logAt(imported.store, 2012, 187, 0), log);
    // Pins the conversion to a plain number, 25 * 0.9144 = 22.86, instead of repeating the
    // product. The comparison allows a few units in the last place, since the product need not be
    // the very double the literal gives.
    EXPECT_DOUBLE_EQ(logAt(imported.store, 2012, 187, 0).mPool, 22.86);
}

// Rows A, B (deleted) and C of one log, with notes, a tail with laps and samples, and the
// watch's no-heart-rate mark 15 in C's tail.
const QByteArray kMasterLog = csv({
    kMasterHeader,
    "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,1,0:05:00,12,2,0,0,0,Free,,,,,12,New,"
    "0:10:00,warm up,STARTOFLAPDATA,130,150,110,999,0:30,swim,1,2,31.5,12,30,11,120,250,0",
    "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,2,0:01:00,9,1,0,0,0,Free,,,,,12, "
    "Deleted ,0:10:00,",
    "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,2,0:05:00,14,2,0,0,0,Back,,,,,12,New,"
    "0:10:00,kick, drill ,STARTOFLAPDATA,15,0,0,1,,,0,-1,29,14",
});

// The log that kMasterLog must produce. It is built anew on each call, so the tests below can
// change their copy without touching another's.
Log masterLogLog() {
    // In the first tail the numbers after the marker are the average, highest and lowest heart
    // rate (130, 150, 110), then calk, rest and set type. The pair 1,2 gives the last index of the
    // laps and of the samples: two laps (31.5 s with 12 strokes, 30 s with 11) and three samples
    // (120, 250, 0). The last row's 0,-1 means one lap and no samples. Its calk of 1 also comes
    // from the tail, not from a share of the log's 100 calories.
    return makeLog({.user = 2,
                    .type = "SwimHR",
                    .time = "10:00:00",
                    .duration = "0:10:00",
                    .lengths = 4,
                    .calories = 100,
                    .sets = {{.laps = 2,
                              .duration = "0:05:00",
                              .strokes = 12,
                              .samples = {120, 250, 0},
                              .maxHR = 150,
                              .avgHR = 130,
                              .minHR = 110,
                              .notes = "warm up",
                              .rest = "0:30",
                              .calk = 999,
                              // Each length's average strokes are its set's.
                              .lapTimes = {{31.5, 12, 25, 12}, {30, 11, 25, 12}},
                              .setType = "swim"},
                             {.laps = 2,
                              .duration = "0:05:00",
                              .strokes = 14,
                              .avgHR = 15,
                              .stroke = "Back",
                              .notes = "kick,drill",
                              .calk = 1,
                              .lapTimes = {{29, 14, 25, 14}}}},
                    .version = 12,
                    .originalDuration = "0:10:00"});
}

// The middle row's status is Deleted with spaces round it. The row is dropped without using up set
// number 2, so the Back row after it becomes the second set. Notes with commas are put together
// again from trimmed fields, which is why "kick, drill " comes out as "kick,drill".
TEST(GoldenImportTest, MasterLogRowsKeepNotesTailsLapsAndSamplesAsWritten) {
    const Imported imported = importInto(kMasterLog);
    EXPECT_EQ(imported.result.layout, Layout::MasterLog);
    EXPECT_EQ(imported.result.ImportedCount, 1);
    Store expected;
    // Day 65 is 5 March in a leap year: 31 + 29 + 5. A month-first reading would file the log
    // under 3 May.
    expected.addLog(2012, 65, masterLogLog());
    EXPECT_EQ(logAt(imported.store, 2012, 65, 0), masterLogLog());
    EXPECT_TRUE(imported.store == expected);

    // The same file again adds nothing, and says so.
    const Imported again = importInto(kMasterLog, imported.store);
    EXPECT_EQ(again.result.ImportedCount, 0);
    EXPECT_EQ(again.result.duplicateLogs, 1);
    EXPECT_TRUE(again.store == expected);
}

// The store holds one log and the file one copy of it with a single change. A change to the user,
// day, start time, type, sets, laps or samples makes it a new log; notes and a status of Edited do
// not count. A new field that should tell two swims apart needs a row here.
TEST(GoldenImportTest, AMasterLogLogIsLeftOutOnlyWhenAStoredLogHasAllItsFigures) {
    Store stored;
    stored.addLog(2012, 65, masterLogLog());
    const struct {
        const char* name;
        int dayOfYear;
        // Edits the file's log in place, never the stored one. A plain function pointer is enough
        // because the lambdas capture nothing. Sets are numbered from 1, laps and samples from 0:
        // set(1)->LapDur[1] is the first set's second lap, changed from 30 to 30.5 seconds.
        void (*change)(Log&);
        bool added;
    } cases[] = {
        {"the same swim", 65, [](Log&) {}, false},
        {"other notes and status", 65,
         [](Log& log) {
             log.set(1)->Notes = "other";
             log.Edited = "Edited";
         },
         false},
        {"another user", 65, [](Log& log) { log.User = 3; }, true},
        {"another day", 66, [](Log&) {}, true},
        {"another start time", 65, [](Log& log) { log.LogTime = "10:00:01"; }, true},
        {"another type", 65, [](Log& log) { log.LogType = "Swim"; }, true},
        {"a set's lengths", 65, [](Log& log) { log.set(2)->Laps = 3; }, true},
        {"a set's duration", 65, [](Log& log) { log.set(1)->Duration = "0:05:01"; }, true},
        {"a lap's time", 65, [](Log& log) { log.set(1)->LapDur[1].LapSecs = 30.5; }, true},
        {"a heart-rate sample", 65, [](Log& log) { log.set(1)->HeartRate[2].HR = 90; }, true},
        {"one set fewer", 65, [](Log& log) { log.setno.pop_back(); }, true},
    };
    for (const auto& c : cases) {
        // A fresh log for each case, so one case's change does not carry over into the next.
        Log log = masterLogLog();
        c.change(log);
        Store file;
        file.addLog(2012, c.dayOfYear, log);
        // The changed log goes through the writer and back through the reader, so the figures
        // compared are those that survive as text. A figure rounded on the way would make "the
        // same swim" count as new.
        const QByteArray text = masterlog::render(file, true, masterlog::StrokeColumn::AsStored);
        const Imported imported = importInto(text, stored);
        EXPECT_EQ(imported.result.ImportedCount, c.added ? 1 : 0) << c.name;
        EXPECT_EQ(imported.result.duplicateLogs, c.added ? 0 : 1) << c.name;
        EXPECT_EQ(imported.store.logCount(), c.added ? 2 : 1) << c.name;
    }
}

// A stored copy with the status Deleted, in either letter case, does not hold the swim back. One
// live copy among the day's logs is enough to leave the file's log out, whether it stands before
// or after the deleted one.
TEST(GoldenImportTest, AStoredDeletedLogIsNoCopyAndTheSwimComesBackBesideIt) {
    // The store's logs of the day, by status, each with every figure of the file's log.
    const struct {
        std::vector<const char*> stored;
        bool added;
    } cases[] = {
        {{"Deleted"}, true},
        {{"deleted"}, true},
        {{"Deleted", "Deleted"}, true},
        {{"Deleted", "Edited"}, false},
        {{"New", "Deleted"}, false},
    };
    // The file is the same for every case; just the statuses of the stored copies vary.
    Store file;
    file.addLog(2012, 65, masterLogLog());
    const QByteArray text = masterlog::render(file, true, masterlog::StrokeColumn::AsStored);
    for (const auto& c : cases) {
        Store stored;
        std::string name;
        for (const char* status : c.stored) {
            Log log = masterLogLog();
            log.Edited = status;
            stored.addLog(2012, 65, log);
            name += std::string(status) + " ";
        }
        const Imported imported = importInto(text, stored);
        EXPECT_EQ(imported.result.ImportedCount, c.added ? 1 : 0) << name;
        EXPECT_EQ(imported.result.duplicateLogs, c.added ? 0 : 1) << name;
        const int before = static_cast<int>(c.stored.size());
        // This has to stop the test on failure, because the lines below take logs by index up to
        // this count.
        ASSERT_EQ(imported.store.logCount(), before + (c.added ? 1 : 0)) << name;
        // The stored logs keep their places and contents: a deleted log is not revived or
        // overwritten, and the imported one goes in after them.
        for (int i = 0; i < before; ++i) {
            EXPECT_EQ(logAt(imported.store, 2012, 65, i), logAt(stored, 2012, 65, i));
        }
        if (c.added) {
            EXPECT_EQ(logAt(imported.store, 2012, 65, before), masterLogLog());
        }
    }
}

// This layout matches a stored log on far less than the current one does. Both 09:00 rows belong
// to the held log and add nothing, neither a log nor sets to it; the 18:00 row differs in duration
// and becomes the day's second log.
TEST(GoldenImportTest, OlderMasterLogRowsSkipALogTheStoreHolds) {
    const QByteArray text = csv({
        "User Number,Date,Time,Type,Pool Length,,Duration,Calories,Total Laps,Total Distance,"
        "Set Number,Set Duration,Average Strokes,Distance,Speed,Efficiency,Stroke Rate,,,,,,"
        "Watch Version,Status,",
        "1,1/2/2011,09:00:00,Swim,25,,0:40:00,300,40,1000,1,0:20:00,16,20,0,0,0,Free,x,,,,3,New",
        "1,1/2/2011,09:00:00,Swim,25,,0:40:00,300,40,1000,2,0:20:00,16,20,0,0,0,Free,y,,,,3,New",
        "1,1/2/2011,18:00:00,Swim,25,,0:30:00,200,20,500,1,0:30:00,15,20,0,0,0,Fly,z,,,,3,Edited",
    });
    // It agrees with the 09:00 rows in day, start time and duration, but has no sets, a pool of 0
    // and the status Edited where the rows say New. That still counts as held.
    const Log stored = makeLog({.edited = "Edited",
                                .time = "09:00:00",
                                .duration = "0:40:00",
                                .pool = 0,
                                .originalDuration = "0:40:00"});
    Store store;
    store.addLog(2011, 32, stored);

    const Imported imported = importInto(text, store);
    EXPECT_EQ(imported.result.layout, Layout::OlderMasterLog);
    EXPECT_EQ(imported.result.ImportedCount, 1);

    // With one set the whole 200 calories go to it: 200 * 25.6 = 5120. Watch version and status
    // are taken from the row.
    const Log evening = makeLog({.edited = "Edited",
                                 .time = "18:00:00",
                                 .duration = "0:30:00",
                                 .lengths = 20,
                                 .calories = 200,
                                 .sets = {{.laps = 20,
                                           .duration = "0:30:00",
                                           .strokes = 15,
                                           .stroke = "Fly",
                                           .notes = "z",
                                           .calk = 5120}},
                                 .version = 3,
                                 .originalDuration = "0:30:00"});
    // Starting from a copy of the store means the held log must come out unchanged, still without
    // sets.
    Store expected = store;
    expected.addLog(2011, 32, evening);
    EXPECT_EQ(logAt(imported.store, 2011, 32, 1), evening);
    EXPECT_TRUE(imported.store == expected);
}

}  // namespace
}  // namespace lanewise::testing

namespace lanewise::testing {
namespace {

// Export and import must be inverse for three kinds of log: one with laps and samples, one with
// bare sets in a 22.86 m pool, and one with no sets. The second belongs to user 3 while user 1 is
// current, so this layout must take other users' logs too.
TEST(GoldenImportTest, TheCsvExportOfAStoreImportsBackIntoAnEmptyStoreAsItWas) {
    Store store;
    store.addLog(2012, 65, masterLogLog());
    Log pool = masterLogLog();
    pool.LogTime = "18:00:00";
    pool.LogType = "Swim";
    pool.mPool = 22.86;
    pool.User = 3;
    for (auto& s : pool.setno) {
        // A slot in setno can be empty, so it is tested before use.
        if (s) {
            s->LapDur.clear();
            s->HeartRate.clear();
            s->mPoolLength = 22.86;
            s->StrokeType = "";
            // The comma has no space after it on purpose: the import trims the parts of the notes,
            // so "easy, then fast" would not come back as it was.
            s->Notes = "easy,then fast";
        }
    }
    store.addLog(2012, 65, pool);
    Log empty = masterLogLog();
    // A log without sets still has to get a row of its own in the export, or it would be lost on
    // the way back.
    empty.setno.clear();
    store.addLog(2013, 1, empty);

    // Each set's own calories, apart from the log's average.
    store.day(2012, 65)->logentry[0].set(2)->Calk = 6400;

    const QByteArray text = masterlog::render(store, true, masterlog::StrokeColumn::AsStored);
    const Imported imported = importInto(text);
    EXPECT_EQ(imported.result.ImportedCount, 3);
    EXPECT_EQ(logAt(imported.store, 2012, 65, 1), pool);
    EXPECT_TRUE(imported.store == store);
    // Rendering the imported store must give the same bytes, so repeated exports and imports do
    // not drift.
    EXPECT_EQ(masterlog::render(imported.store, true, masterlog::StrokeColumn::AsStored), text);

    // Imported into the store it came from, it adds nothing.
    const Imported again = importInto(text, store);
    EXPECT_EQ(again.result.ImportedCount, 0);
    // The log without sets is recognised as a duplicate too, which makes three.
    EXPECT_EQ(again.result.duplicateLogs, 3);
    EXPECT_TRUE(again.store == store);
}

}  // namespace
}  // namespace lanewise::testing
