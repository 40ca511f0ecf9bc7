/*
 * Exercises the container that files logs by year, day of the year and index, and the Log inside
 * it that files sets by number. Adding a log creates the year and day it needs and hands back a
 * place, which later lookups take; a lookup that finds nothing gives a null pointer. The store
 * also carries a generation number, which a caller can compare to learn whether the logs may have
 * changed since.
 */
#include "model/LogEntry.h"
#include "model/Store.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lanewise;

TEST(Store, SlotsAreAbsentUntilALogArrives) {
    Store store;
    EXPECT_EQ(store.year(2014), nullptr);
    auto place = store.addLog(2014, 100, Log{});
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, (LogPlace{2014, 100, 0}));
    EXPECT_NE(store.year(2014), nullptr);
    // The neighbouring years and the other days of 2014 must stay null: only the slot that
    // received a log comes into being.
    EXPECT_EQ(store.year(2013), nullptr);
    EXPECT_EQ(store.year(2015), nullptr);
    EXPECT_EQ(store.day(2014, 99), nullptr);
    EXPECT_EQ(store.day(2014, 0), nullptr);
    EXPECT_NE(store.day(2014, 100), nullptr);

    auto second = store.addLog(2014, 100, Log{});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(store.day(2014, 100)->logentry.size(), 2u);
    EXPECT_EQ(store.log({2014, 100, 2}), nullptr);
    EXPECT_EQ(store.log({2014, 100, -1}), nullptr);
}

TEST(Store, EndsOfTheStore) {
    Store store;
    // 2100 is no leap year, so 365 is its last day; 2016 is one, and its 31 December is day 366.
    EXPECT_TRUE(store.addLog(2100, 365, Log{}));
    EXPECT_TRUE(store.addLog(2016, 366, Log{}));
    EXPECT_FALSE(store.addLog(2101, 1, Log{}));
    EXPECT_FALSE(store.addLog(2014, 367, Log{}));
    EXPECT_FALSE(store.addLog(-1, 1, Log{}));
    EXPECT_EQ(store.year(2101), nullptr);
    EXPECT_EQ(store.year(-5), nullptr);
    EXPECT_EQ(store.day(2100, 400), nullptr);
    EXPECT_NE(store.day(QDate(2016, 12, 31)), nullptr);
    EXPECT_EQ(store.day(QDate()), nullptr);
    EXPECT_EQ(store.logCount(), 2);
}

TEST(Store, VisitsInCalendarOrderAndCopiesDeep) {
    Store store;
    Log a;
    a.LogTime = "a";
    Log b;
    b.LogTime = "b";
    Log c;
    c.LogTime = "c";
    // The 2015 log goes in first, so the order a, b, c can come only from the walk itself: by
    // year, then day, then index.
    store.addLog(2015, 3, c);
    store.addLog(2014, 200, a);
    store.addLog(2014, 200, b);
    QStringList order;
    store.forEachLog([&](const LogPlace&, const Log& log) { order << log.LogTime; });
    EXPECT_EQ(order, (QStringList{"a", "b", "c"}));
    // Days without logs are passed over.
    store.ensureDay(2014, 100);
    QStringList days;
    store.forEachDay([&](int year, int day, const Day& logs) {
        days << QString("%1/%2:%3").arg(year).arg(day).arg(logs.logentry.size());
    });
    EXPECT_EQ(days, (QStringList{"2014/200:2", "2015/3:1"}));

    Store copy = store;
    EXPECT_EQ(copy, store);
    // A copy that shared its logs with the original would change both here.
    copy.log({2014, 200, 0})->LogTime = "changed";
    EXPECT_NE(copy, store);
    EXPECT_EQ(store.log({2014, 200, 0})->LogTime, "a");
}

// Each way into the store that can change it gives the store a generation it never had and
// no other store has; reading it through const keeps the generation it had.
TEST(Store, EveryWayInThatCanChangeItTakesANewGeneration) {
    const auto filled = [] {
        Store s;
        s.addLog(2020, 10, Log{});
        return s;
    };
    // The lookups by year, day, date and place count as changes because they return pointers
    // through which a caller can alter the logs. The store cannot see such a write, so the lookup
    // itself has to take the new generation.
    const struct {
        const char* way;
        std::function<void(Store&)> run;
    } ways[] = {
        {"addLog", [](Store& s) { s.addLog(2021, 1, Log{}); }},
        {"ensureDay", [](Store& s) { s.ensureDay(2020, 11); }},
        {"year", [](Store& s) { s.year(2020)->day(10)->logentry.clear(); }},
        {"day", [](Store& s) { s.day(2020, 10)->logentry.front().Calories = 5; }},
        {"day of a date", [](Store& s) { s.day(QDate(2020, 1, 10))->logentry.clear(); }},
        {"log",
         [](Store& s) {
             s.log({2020, 10, 0})->Edited = QStringLiteral("Deleted");
         }},
        {"forEachLog", [](Store& s) { s.forEachLog([](const LogPlace&, Log& l) { l.User = 2; }); }},
        {"forEachDay",
         [](Store& s) { s.forEachDay([](int, int, Day& d) { d.logentry.clear(); }); }},
        {"clear", [](Store& s) { s.clear(); }},
        {"copy assigned", [&filled](Store& s) { s = filled(); }},
        {"move assigned",
         [&filled](Store& s) {
             Store other = filled();
             s = std::move(other);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Store store = filled();
        const std::uint64_t before = store.generation();
        way.run(store);
        EXPECT_NE(store.generation(), before);
    }

    Store store = filled();
    const std::uint64_t before = store.generation();
    // The const reference selects the const overloads; the same lookups on store itself would take
    // a new generation.
    const Store& reading = store;
    EXPECT_NE(reading.day(2020, 10), nullptr);
    EXPECT_NE(reading.log({2020, 10, 0}), nullptr);
    EXPECT_EQ(reading.logCount(), 1);
    EXPECT_EQ(store.generation(), before);

    // A copy holds the same logs under a generation of its own; a store moved from changes.
    const Store copy(store);
    EXPECT_TRUE(copy == store);
    EXPECT_NE(copy.generation(), store.generation());
    Store moved(std::move(store));
    EXPECT_NE(moved.generation(), before);
    EXPECT_NE(store.generation(), before);
    // The store moved from stays usable: it is empty and still answers for its count and
    // generation.
    EXPECT_EQ(store.logCount(), 0);
}

TEST(Log, SetsStartAtOneAndGapsReadAsAbsent) {
    Log log;
    // -1 means there is no set array at all. Once set 1 exists, slot 0 is there too but stays
    // empty, so that set numbers serve directly as indexes.
    EXPECT_EQ(log.setUpperBound(), -1);
    EXPECT_EQ(log.set(0), nullptr);
    EXPECT_EQ(log.set(1), nullptr);
    EXPECT_FALSE(log.firstSetHasHeartRate());
    Set& first = log.addSet();
    EXPECT_EQ(first.StrokeType, "Free");
    EXPECT_EQ(log.setUpperBound(), 1);
    EXPECT_EQ(log.set(0), nullptr);
    EXPECT_EQ(log.set(1), &first);

    log.putSet(4, Set{});
    EXPECT_EQ(log.setUpperBound(), 4);
    EXPECT_EQ(log.set(2), nullptr);
    EXPECT_NE(log.set(4), nullptr);
    EXPECT_EQ(log.set(5), nullptr);

    // Looked up again rather than reached through first, since putSet may have grown the array and
    // moved the sets.
    log.set(1)->HeartRate.push_back({120});
    EXPECT_TRUE(log.firstSetHasHeartRate());
    Log gap;
    gap.putSet(2, Set{});
    // Set 2 has a heart rate, yet the answer concerns slot 1 alone, which is empty.
    gap.set(2)->HeartRate.push_back({120});
    EXPECT_FALSE(gap.firstSetHasHeartRate());
}

TEST(Log, StoredSetsPassOverEmptySlots) {
    struct Case {
        const char* name;
        std::vector<int> filled;  // slots that hold a set
        int arraySize;            // size of the set array
    };
    const Case cases[] = {
        {"no array", {}, 0}, {"slot 0 only", {}, 1}, {"one set", {1}, 2},
        {"gaps", {2, 5}, 6}, {"empty tail", {1}, 4},
    };
    for (const Case& c : cases) {
        Log log;
        log.setno.resize(c.arraySize);
        for (int n : c.filled) {
            log.setno[n] = Set{};
            // Laps repeats the slot number, so the loop below can tell that each number arrives
            // with its own set.
            log.setno[n]->Laps = n;
        }
        std::vector<int> seen;
        for (auto [n, set] : log.storedSets()) {
            EXPECT_EQ(set->Laps, n) << c.name;
            seen.push_back(n);
        }
        EXPECT_EQ(seen, c.filled) << c.name;
        // An array whose slots are all empty counts as having no sets.
        EXPECT_EQ(log.hasSets(), !c.filled.empty()) << c.name;
    }
}

TEST(Model, NewObjectsStartEmpty) {
    const Set set;
    EXPECT_TRUE(set.HeartRate.empty());
    EXPECT_TRUE(set.LapDur.empty());
    EXPECT_EQ(set.StrokeType, "Free");
    EXPECT_TRUE(set.settype.isEmpty());
    const LogEntry entry;
    EXPECT_TRUE(entry.LogDate.isNull());
    EXPECT_EQ(entry.Nset, 0);
    const Day day;
    EXPECT_EQ(day.TotalDistance, 0);
    EXPECT_TRUE(day.logentry.empty());
    Log deleted;
    // The status is compared without regard to case; other tests write it as "Deleted".
    deleted.Edited = "DELETED";
    EXPECT_TRUE(deleted.isDeleted());
}
