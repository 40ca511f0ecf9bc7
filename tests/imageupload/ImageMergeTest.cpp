// The merge of uploaded rows into the store: which logs are created, where, and with which sets.
#include "ImageFixtures.h"

#include "imageupload/ImageMerge.h"
#include "imageupload/ImageScan.h"
#include "imageupload/PodImage.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::imageupload;
using namespace lanewise::testing;

namespace {

// The stroke type is an index into this list; entry 0 is an empty name and still a valid choice.
const QStringList kStrokes{"", "Free", "Fly", "Back", "Breast", "Drill"};

// Takes logs along the path of a real upload: ring, image with CRC, check, scan. The result has
// one row for each set, in log order, so a log with two sets gives two neighbouring rows that
// tests can alter before they merge them.
std::vector<LogEntry> rowsOf(const std::vector<podsim::ImageLog>& logs, quint8 user = 1) {
    const CheckedImage checked = checkImage(imageOf(podsim::buildRing(logs), 0x1E, user));
    return scanImage(checked.working, checked.version, checked.user);
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty store. Tests
// that loop over cases have to clear it themselves.
class Merge : public ::testing::Test {
protected:
    // Merges into the shared store and returns the places of the logs that were created; an empty
    // result means that no log was added.
    std::vector<LogPlace> merge(const std::vector<LogEntry>& rows, int strokeType = 1) {
        return ImportValidLogs(store, rows, {kStrokes, strokeType});
    }
    // The pointer is followed without a check, so the day must already exist through a merge or
    // addLog.
    const Day& day(const QDate& d) { return *store.day(d); }

    Store store;
    // After the calories each set reads duration/lengths/strokes, so the first one has 20 lengths
    // and 18 strokes.
    const podsim::ImageLog sample =
        swim("2012-05-17 07:30 swim 25m 564 00:20:16/20/18 00:25:00/40/275");
    const podsim::ImageLog other = swim("2012-05-17 18:00 swim 50m 300 00:30:00/30/20");
    const QDate may17{2012, 5, 17};
};

TEST_F(Merge, TheSampleLogIntoAnEmptyStore) {
    const std::vector<LogPlace> created = merge(rowsOf({sample}));
    ASSERT_EQ(created, (std::vector<LogPlace>{{2012, may17.dayOfYear(), 0}}));
    ASSERT_EQ(day(may17).logentry.size(), 1u);
    const Log& log = day(may17).logentry[0];
    EXPECT_EQ(log.Edited, "New");
    EXPECT_EQ(log.User, 1);
    EXPECT_EQ(log.LogTime, "07:30:00");
    EXPECT_EQ(log.LogType, "Swim");
    // The sum of the sets: 00:20:16 + 00:25:00.
    EXPECT_EQ(log.TotalDuration, "00:45:16");
    EXPECT_EQ(log.OriginalDuration, "00:45:16");
    EXPECT_EQ(log.Calories, 564);
    EXPECT_EQ(log.TotalLengths, 60);
    EXPECT_EQ(log.Version, 0x1E);
    EXPECT_DOUBLE_EQ(log.mPool, 25.0);
    // Sets are numbered from 1, so slot 0 exists but stays empty and the upper bound equals the
    // number of sets.
    ASSERT_EQ(log.setUpperBound(), 2);
    EXPECT_FALSE(log.setno[0].has_value());
    struct Want {
        const char* duration;
        int strokes;
        int laps;
        int calories;
    };
    // The log's 564 kcal are shared out by lengths, not by time: 564 × 20 / 60 = 188 and 564 × 40
    // / 60 = 376.
    const Want want[] = {{"00:20:16", 18, 20, 188}, {"00:25:00", 275, 40, 376}};
    for (int n = 1; n <= 2; ++n) {
        const Set* set = log.set(n);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->Duration, want[n - 1].duration);
        EXPECT_EQ(set->Strokes, want[n - 1].strokes);
        EXPECT_EQ(set->Laps, want[n - 1].laps);
        EXPECT_DOUBLE_EQ(set->mPoolLength, 25.0);
        // Calk is the same for both sets although their calories differ.
        EXPECT_DOUBLE_EQ(set->Calk, 4812.8);
        EXPECT_EQ(set->Calories(), want[n - 1].calories);
        EXPECT_EQ(set->StrokeType, "Free");
        EXPECT_EQ(set->year, 0);
        EXPECT_TRUE(set->LapDur.empty());
        EXPECT_TRUE(set->HeartRate.empty());
    }
}

TEST_F(Merge, TheSameImageTwiceAddsNothingTheSecondTime) {
    const std::vector<LogEntry> rows = rowsOf({sample, other});
    EXPECT_EQ(merge(rows).size(), 2u);
    // An edit made in between stays.
    store.day(may17)->logentry[0].set(1)->Strokes = 99;
    store.day(may17)->logentry[0].Edited = "Edited";
    // A copy of the whole store is compared afterwards, so a change in any log or set would show,
    // not only an extra log. The edited 99 strokes must not go back to the 18 in the rows.
    const Store before = store;
    EXPECT_TRUE(merge(rows).empty());
    EXPECT_TRUE(store == before);
}

TEST_F(Merge, TwinsDecideByTheirFirstMatch) {
    struct Case {
        const char* name;
        std::vector<QString> stored;  // Edited of the stored twins, in day order
        size_t logsAfter;
        bool created;
    };
    // Where twins are stored, the first one is Deleted or Edited, and either status is enough to
    // keep the uploaded log out. A soft-deleted log therefore does not come back with the next
    // upload.
    const Case cases[] = {
        {"soft-deleted twin", {"Deleted"}, 1, false},
        {"soft-deleted twin, then a live one", {"Deleted", "New"}, 2, false},
        {"live twin, then a soft-deleted one", {"Edited", "Deleted"}, 2, false},
        {"no twin", {}, 1, true},
    };
    for (const Case& c : cases) {
        store.clear();
        for (const QString& edited : c.stored) {
            Log twin;
            twin.User = 1;
            twin.OriginalDuration = "00:45:16";
            twin.TotalDuration = "00:50:00";  // edited since: the duration first recorded counts
            twin.Edited = edited;
            // Logs are appended to the day, so the order of the list is the order in which the
            // merge meets the twins.
            store.addLog(may17, twin);
        }
        const Store before = store;
        const std::vector<LogPlace> created = merge(rowsOf({sample}));
        EXPECT_EQ(!created.empty(), c.created) << c.name;
        EXPECT_EQ(day(may17).logentry.size(), c.logsAfter) << c.name;
        if (!c.created) {
            EXPECT_TRUE(store == before) << c.name;
        }
    }
}

TEST_F(Merge, OnlyTheSameUserAndFirstDurationMatch) {
    Log otherUser;
    otherUser.User = 2;
    otherUser.OriginalDuration = "00:45:16";
    otherUser.Edited = "New";
    Log sameTotalOnly;
    sameTotalOnly.User = 1;
    sameTotalOnly.TotalDuration = "00:45:16";
    sameTotalOnly.OriginalDuration = "00:40:00";
    sameTotalOnly.Edited = "New";
    // Copied from the log with another first duration, so being deleted does not make it a match
    // either.
    Log deleted = sameTotalOnly;
    deleted.Edited = "Deleted";
    store.addLog(may17, otherUser);
    store.addLog(may17, sameTotalOnly);
    store.addLog(may17, deleted);
    // A fourth log on the day: index 3, with its sets.
    const std::vector<LogPlace> created = merge(rowsOf({sample}));
    // None of the three stored logs matches: one has another user, two have 00:40:00 as their
    // first duration. The new log goes behind them at index 3.
    ASSERT_EQ(created, (std::vector<LogPlace>{{2012, may17.dayOfYear(), 3}}));
    EXPECT_EQ(day(may17).logentry[3].setUpperBound(), 2);
    // The sets must land in the log just created, not in the first one of that day.
    EXPECT_TRUE(day(may17).logentry[0].setno.empty());
}

TEST_F(Merge, TwoLogsOfOneDateUserAndDuration) {
    // Two swims of one morning and evening with the same duration to the second: the start
    // time tells them apart, back to back and with another log between them, and each keeps
    // its own sets. A second merge of the same image adds nothing.
    podsim::ImageLog twin = sample;
    twin.hour = 19;
    // Each set starts with hours, minutes and seconds. 15:16 + 20:00 + 10:00 gives 45:16, the
    // sample's total, while three sets instead of two show whether sets got mixed up.
    twin.sets = {{0, 15, 16, 10, 10}, {0, 20, 0, 20, 20}, {0, 10, 0, 5, 5}};
    for (bool between : {false, true}) {
        store.clear();
        std::vector<podsim::ImageLog> logs{sample};
        if (between) {
            logs.push_back(other);
        }
        logs.push_back(twin);
        const std::vector<LogEntry> rows = rowsOf(logs);
        const std::vector<LogPlace> created = merge(rows);
        ASSERT_EQ(created.size(), between ? 3u : 2u) << between;
        const Log& first = day(may17).logentry[0];
        ASSERT_EQ(first.setUpperBound(), 2) << between;
        EXPECT_EQ(first.set(1)->Duration, "00:20:16");
        EXPECT_EQ(first.set(2)->Strokes, 275);
        // Logs are stored in ring order, so the evening twin moves from index 1 to 2 when another
        // log lies between.
        const Log& second = day(may17).logentry[between ? 2 : 1];
        EXPECT_EQ(second.LogTime, "19:30:00") << between;
        EXPECT_EQ(second.OriginalDuration, "00:45:16");
        ASSERT_EQ(second.setUpperBound(), 3) << between;
        EXPECT_EQ(second.set(1)->Duration, "00:15:16");
        EXPECT_EQ(second.set(3)->Duration, "00:10:00");
        EXPECT_EQ(second.set(3)->Laps, 5);
        const Store before = store;
        // Both twins are now stored as live logs, and each must be recognised by its own start
        // time.
        EXPECT_TRUE(merge(rows).empty()) << between;
        EXPECT_TRUE(store == before) << between;
    }
}

TEST_F(Merge, AStoredLogOfAnotherStartIsADuplicateOnlyWhenEditedOrDeleted) {
    // The stored log has the sample's user, date and first duration; its start time and
    // status decide, as they do for a download from the watch.
    struct Case {
        const char* start;
        const char* edited;
        bool created;
    };
    // With the same start the status does not matter. With another start only an edited or deleted
    // log blocks the upload, and the case of the letters makes no difference: "new" acts like
    // "New" and "EDITED" like "Edited".
    const Case cases[] = {
        {"07:30:00", "New", false}, {"07:30:00", "Edited", false}, {"07:30:00", "Deleted", false},
        {"06:00:00", "New", true},  {"06:00:00", "Edited", false}, {"06:00:00", "Deleted", false},
        {"06:00:00", "new", true},  {"06:00:00", "EDITED", false},
    };
    for (const Case& c : cases) {
        store.clear();
        Log stored;
        stored.User = 1;
        stored.LogTime = c.start;
        stored.OriginalDuration = "00:45:16";
        stored.Edited = c.edited;
        store.addLog(may17, stored);
        const Store before = store;
        const std::vector<LogPlace> created = merge(rowsOf({sample}));
        const std::string name = std::string(c.start) + " " + c.edited;
        ASSERT_EQ(!created.empty(), c.created) << name;
        if (c.created) {
            // The stored log keeps index 0 and gets no sets; the uploaded one follows at index 1
            // with both of its own.
            ASSERT_EQ(created, (std::vector<LogPlace>{{2012, may17.dayOfYear(), 1}})) << name;
            EXPECT_EQ(day(may17).logentry[1].LogTime, "07:30:00") << name;
            EXPECT_EQ(day(may17).logentry[1].setUpperBound(), 2) << name;
            EXPECT_TRUE(day(may17).logentry[0].setno.empty()) << name;
        } else {
            EXPECT_TRUE(store == before) << name;
        }
    }
}

TEST_F(Merge, ASetSlotAlreadyFilledIsKept) {
    std::vector<LogEntry> rows = rowsOf({sample});
    rows.push_back(rows[0]);  // set 1 once more, as if the log went on
    rows.back().Nset = 3;
    // Two rows now claim set 3. The first, with 00:20:16, must win over this one, whose duration
    // is changed to 00:01:00 so that the two can be told apart.
    rows.push_back(rows[0]);
    rows.back().Nset = 3;
    rows.back().Duration = "00:01:00";
    merge(rows);
    const Log& log = day(may17).logentry[0];
    EXPECT_EQ(log.setUpperBound(), 3);
    EXPECT_EQ(log.set(3)->Duration, "00:20:16");
}

TEST_F(Merge, AKeyThatGoesOnOnAnotherDateAddsNoSetThere) {
    // The second log has the first's duration on the next day, where a live twin is stored.
    podsim::ImageLog next = sample;
    next.date = may17.addDays(1);
    Log twin;
    twin.User = 1;
    twin.LogTime = "07:30:00";
    twin.OriginalDuration = "00:45:16";
    twin.Edited = "New";
    store.addLog(next.date, twin);
    std::vector<LogEntry> rows = rowsOf({sample, next});
    // Its set numbers go on from the first log's.
    rows[2].Nset = 3;
    rows[3].Nset = 4;
    merge(rows);
    EXPECT_TRUE(day(next.date).logentry[0].setno.empty());
    EXPECT_EQ(day(may17).logentry[0].setUpperBound(), 2);
}

TEST_F(Merge, StrokeNames) {
    // A type outside the list, 6 or -1 here, falls back to "Free". Type 0 lies inside it and gives
    // the empty name.
    const std::pair<int, const char*> cases[] = {{1, "Free"}, {4, "Breast"}, {5, "Drill"},
                                                 {6, "Free"}, {-1, "Free"},  {0, ""}};
    for (auto [type, name] : cases) {
        store.clear();
        merge(rowsOf({sample}), type);
        EXPECT_EQ(day(may17).logentry[0].set(2)->StrokeType, name) << type;
    }
}

TEST_F(Merge, ASetWhoseRowTheMasterLogCouldNotReadBackIsNotAdded) {
    // A stroke of the user's list as long as the rows of the master log allow, and longer.
    for (const auto& [characters, added] : {std::pair{1'000'000, true}, {1'400'000, false}}) {
        store.clear();
        ImportValidLogs(store, rowsOf({sample}), {{"", QString(characters, QChar(0xFFFD))}, 1});
        // The log itself is created in both cases; only its sets are left out when the name is too
        // long.
        const Log& log = day(may17).logentry[0];
        EXPECT_EQ(log.set(1) != nullptr, added) << characters;
        EXPECT_EQ(log.set(2) != nullptr, added) << characters;
    }
}

TEST_F(Merge, SetsPastTheLengthsALogHoldsAreNotAdded) {
    // A pod's set counts its lengths in fifteen bits; a log holds no more than a watch counts
    // for one, 65,535.
    merge(
        rowsOf({swim("2012-05-17 07:30 swim 25m 564 10:00:00/32767/18 10:00:00/32767/18 "
                     "00:00:10/1/2 00:00:10/2/2")}));
    const Log& log = day(may17).logentry[0];
    ASSERT_NE(log.set(3), nullptr);
    EXPECT_EQ(log.set(3)->Laps, 1);
    EXPECT_EQ(log.set(4), nullptr);
    EXPECT_EQ(log.setUpperBound(), 3);
}

TEST_F(Merge, StopwatchAndYards) {
    std::vector<LogEntry> rows = rowsOf({swim("2012-05-18 06:00 chrono 00:01:10 00:02:00"),
                                         swim("2012-05-19 06:00 swim 25y 200 00:10:00/20/10")});
    merge(rows);
    const Log& chrono = day(QDate(2012, 5, 18)).logentry[0];
    EXPECT_EQ(chrono.LogType, "Chrono");
    // A stopwatch log has no pool and its sets no lengths, so the calorie figures must stay 0
    // instead of coming from a division by zero lengths.
    EXPECT_EQ(chrono.mPool, 0.0);
    ASSERT_EQ(chrono.setUpperBound(), 2);
    EXPECT_EQ(chrono.set(2)->Duration, "00:02:00");
    EXPECT_EQ(chrono.set(1)->Calk, 0.0);
    EXPECT_EQ(chrono.set(1)->Laps, 0);
    const Log& yards = day(QDate(2012, 5, 19)).logentry[0];
    // The pool is stored in metres whatever its unit was: 25 yards × 0.9144 = 22.86.
    EXPECT_DOUBLE_EQ(yards.mPool, 22.86);
    EXPECT_DOUBLE_EQ(yards.set(1)->mPoolLength, 22.86);
}

TEST_F(Merge, RowsOutsideTheStoresYearsAreSkipped) {
    std::vector<LogEntry> rows = rowsOf({sample, other});
    for (LogEntry& row : rows) {
        if (row.LogTime == "07:30:00") {
            // This is a valid QDate with a year the store does not take, unlike the null date used
            // below.
            row.LogDate = QDate(20100, 5, 17);
        }
    }
    // The row with the null date goes first and the sample's two follow it, so the merge must pass
    // over three bad rows and still add the evening log.
    rows.insert(rows.begin(), rows.back());
    rows.front().LogDate = QDate();
    const std::vector<LogPlace> created = merge(rows);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(day(may17).logentry[0].LogTime, "18:00:00");
    EXPECT_EQ(store.logCount(), 1);
}

TEST_F(Merge, NoRowsChangeNothing) {
    EXPECT_TRUE(merge({}).empty());
    EXPECT_EQ(store.logCount(), 0);
}

}  // namespace
