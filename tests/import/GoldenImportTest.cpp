// One small file per layout and the exact store the import makes of it.
#include "ImportFixtures.h"

#include "store/MasterLogWriter.h"

namespace lanewise::testing {
namespace {

using csvimport::Layout;

Set set(const char* duration, int strokes, int laps, double pool, double calk,
        const char* stroke = "Free") {
    Set s;
    s.Duration = QString::fromLatin1(duration);
    s.Strokes = strokes;
    s.Laps = laps;
    s.mPoolLength = pool;
    s.Calk = calk;
    s.StrokeType = QString::fromLatin1(stroke);
    return s;
}

const QByteArray kLegacy = csv({kLegacyHeader, "x,Ann"}) +
                           legacyRow("12/05/2010", "0.45.10", "Set 1", "0.20.00", 20, 18) + "\n" +
                           legacyRow("12/05/2010", "0.45.10", "Set 2", "0.25.10", 20, 16) + "\n";

TEST(GoldenImportTest, LegacyRowsBecomeOneNewLogWithASetEach) {
    const Imported imported = importInto(kLegacy);
    EXPECT_EQ(imported.result.layout, Layout::Legacy);
    EXPECT_FALSE(imported.result.refused());
    EXPECT_EQ(imported.result.ImportedCount, 1);

    Log log;
    log.User = 1;
    log.LogTime = "00:00:00";
    log.LogType = "Swim";
    log.mPool = 25;
    log.TotalDuration = "0:45:10";
    log.OriginalDuration = "0:45:10";
    log.Calories = 300;
    log.TotalLengths = 40;
    log.Version = 0;
    log.Edited = "New";
    log.addSet(set("0:20:00", 18, 20, 25, 3840));
    log.addSet(set("0:25:10", 16, 20, 25, 3840));
    Store expected;
    expected.addLog(2010, 132, log);
    EXPECT_EQ(logAt(imported.store, 2010, 132, 0), log);
    EXPECT_TRUE(imported.store == expected);

    // The same file again finds its log and adds nothing.
    const Imported again = importInto(kLegacy, imported.store);
    EXPECT_EQ(again.result.ImportedCount, 0);
    EXPECT_TRUE(again.store == expected);
}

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

    Log log;
    log.User = 1;
    log.LogTime = "07:30:00";
    log.LogType = "Swim";
    log.mPool = 25 * 0.9144;
    log.TotalDuration = "0:30:00";
    log.OriginalDuration = "0:30:00";
    log.Calories = 200;
    log.TotalLengths = 40;
    log.Edited = "New";
    Set& first = log.addSet(set("0:15:00", 12, 20, 25 * 0.9144, 2560, "Back"));
    first.Notes = "easy";
    first.dayofyear = 187;
    first.year = 2012;
    Set& second = log.addSet(set("0:15:00", 14, 18, 25 * 0.9144, 2560));
    second.Notes = "easy, kick";
    second.dayofyear = 187;
    second.year = 2012;
    EXPECT_EQ(logAt(imported.store, 2012, 187, 0), log);
    EXPECT_DOUBLE_EQ(logAt(imported.store, 2012, 187, 0).mPool, 22.86);
}

// Rows A, B (deleted) and C of one log, with notes, a tail with laps and samples, and the
// watch's no-heart-rate mark 15 in C's tail.
const QByteArray kMasterLog = csv({
    "User Number,Date,Time,Type,Pool Length,,Duration,Calories,Total Laps,Total Distance,"
    "Set Number,Set Duration,Average Strokes,Distance,Speed,Efficiency,Stroke Rate,,,,,,"
    "Watch Version,Status,Notes",
    "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,1,0:05:00,12,2,0,0,0,Free,,,,,12,New,"
    "0:10:00,warm up,STARTOFLAPDATA,130,150,110,999,0:30,swim,1,2,31.5,12,30,11,120,250,0",
    "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,2,0:01:00,9,1,0,0,0,Free,,,,,12, "
    "Deleted ,0:10:00,",
    "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,2,0:05:00,14,2,0,0,0,Back,,,,,12,New,"
    "0:10:00,kick, drill ,STARTOFLAPDATA,15,0,0,1,,,0,-1,29,14",
});

Log masterLogLog() {
    Log log;
    log.User = 2;
    log.LogTime = "10:00:00";
    log.LogType = "SwimHR";
    log.mPool = 25;
    log.TotalDuration = "0:10:00";
    log.OriginalDuration = "0:10:00";
    log.Calories = 100;
    log.TotalLengths = 4;
    log.Version = 12;
    log.Edited = "New";
    Set& a = log.addSet(set("0:05:00", 12, 2, 25, 12800));
    a.Notes = "warm up";
    a.avgHR = 130;
    a.maxHR = 150;
    a.minHR = 110;
    a.RestTime = "0:30";
    a.settype = "swim";
    a.LapDur = {LapTimes{31.5, 12, 25, 0}, LapTimes{30, 11, 25, 0}};
    a.HeartRate = {HeartRate{120}, HeartRate{250}, HeartRate{0}};
    Set& c = log.addSet(set("0:05:00", 14, 2, 25, 12800, "Back"));
    c.Notes = "kick,drill";
    c.avgHR = 15;
    c.LapDur = {LapTimes{29, 14, 25, 0}};
    return log;
}

TEST(GoldenImportTest, MasterLogRowsKeepNotesTailsLapsAndSamplesAsWritten) {
    const Imported imported = importInto(kMasterLog);
    EXPECT_EQ(imported.result.layout, Layout::MasterLog);
    EXPECT_EQ(imported.result.ImportedCount, 1);
    Store expected;
    expected.addLog(2012, 65, masterLogLog());
    EXPECT_EQ(logAt(imported.store, 2012, 65, 0), masterLogLog());
    EXPECT_TRUE(imported.store == expected);

    // This layout compares nothing with the store: a second import is a second log.
    const Imported again = importInto(kMasterLog, imported.store);
    EXPECT_EQ(again.result.ImportedCount, 1);
    expected.addLog(2012, 65, masterLogLog());
    EXPECT_TRUE(again.store == expected);
}

TEST(GoldenImportTest, OlderMasterLogRowsSkipALogTheStoreHolds) {
    const QByteArray text = csv({
        "User Number,Date,Time,Type,Pool Length,,Duration,Calories,Total Laps,Total Distance,"
        "Set Number,Set Duration,Average Strokes,Distance,Speed,Efficiency,Stroke Rate,,,,,,"
        "Watch Version,Status,",
        "1,1/2/2011,09:00:00,Swim,25,,0:40:00,300,40,1000,1,0:20:00,16,20,0,0,0,Free,x,,,,3,New",
        "1,1/2/2011,09:00:00,Swim,25,,0:40:00,300,40,1000,2,0:20:00,16,20,0,0,0,Free,y,,,,3,New",
        "1,1/2/2011,18:00:00,Swim,25,,0:30:00,200,20,500,1,0:30:00,15,20,0,0,0,Fly,z,,,,3,Edited",
    });
    Log stored;
    stored.User = 1;
    stored.LogTime = "09:00:00";
    stored.LogType = "Swim";
    stored.TotalDuration = "0:40:00";
    stored.OriginalDuration = "0:40:00";
    stored.Edited = "Edited";
    Store store;
    store.addLog(2011, 32, stored);

    const Imported imported = importInto(text, store);
    EXPECT_EQ(imported.result.layout, Layout::OlderMasterLog);
    EXPECT_EQ(imported.result.ImportedCount, 1);

    Log evening;
    evening.User = 1;
    evening.LogTime = "18:00:00";
    evening.LogType = "Swim";
    evening.mPool = 25;
    evening.TotalDuration = "0:30:00";
    evening.OriginalDuration = "0:30:00";
    evening.Calories = 200;
    evening.TotalLengths = 20;
    evening.Version = 3;
    evening.Edited = "Edited";
    evening.addSet(set("0:30:00", 15, 20, 25, 5120, "Fly")).Notes = "z";
    Store expected = store;
    expected.addLog(2011, 32, evening);
    EXPECT_EQ(logAt(imported.store, 2011, 32, 1), evening);
    EXPECT_TRUE(imported.store == expected);
}

}  // namespace
}  // namespace lanewise::testing

namespace lanewise::testing {
namespace {

TEST(GoldenImportTest, TheCsvExportOfAStoreImportsBackIntoAnEmptyStoreAsItWas) {
    Store store;
    store.addLog(2012, 65, masterLogLog());
    Log pool = masterLogLog();
    pool.LogTime = "18:00:00";
    pool.LogType = "Swim";
    pool.mPool = 22.86;
    pool.User = 3;
    for (auto& s : pool.setno) {
        if (s) {
            s->LapDur.clear();
            s->HeartRate.clear();
            s->mPoolLength = 22.86;
            s->StrokeType = "";
            s->Notes = "easy,then fast";
        }
    }
    store.addLog(2012, 65, pool);
    Log empty = masterLogLog();
    empty.setno.clear();
    store.addLog(2013, 1, empty);

    const QByteArray text = masterlog::render(store, true, masterlog::StrokeColumn::AsStored);
    const Imported imported = importInto(text);
    EXPECT_EQ(imported.result.ImportedCount, 3);
    EXPECT_EQ(logAt(imported.store, 2012, 65, 1), pool);
    EXPECT_TRUE(imported.store == store);
}

}  // namespace
}  // namespace lanewise::testing
