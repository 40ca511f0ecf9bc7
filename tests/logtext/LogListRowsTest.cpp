#include "logtext/LogListRows.h"
#include "platform/Dates.h"
#include "support/BuiltLanguage.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <array>

using namespace lanewise;
using namespace lanewise::loglists;
using lanewise::testing::addAt;

namespace {

using Rows = std::vector<ListRow>;

std::string show(const Rows& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += std::to_string(r) + ": " + rows[r].join(QStringLiteral(" | ")).toStdString() +
                (rows[r].isEmpty() ? "(blank)" : "") + "\n";
    }
    return text;
}

Rows rows(std::initializer_list<std::initializer_list<const char*>> cells) {
    Rows out;
    for (const auto& row : cells) {
        ListRow r;
        for (const char* cell : row) {
            r << QString::fromUtf8(cell);
        }
        out.push_back(r);
    }
    return out;
}

Rows operator+(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shown day of the fixture, 14 March 2024; the locale makes its short date 3/14/24.
const QDate kDay(2024, 3, 14);

Rows header(const char* time, const char* duration) {
    return rows({{"Date:", "3/14/24"}, {"Start time:", time}, {"Duration:", duration}});
}

// A log's block: its header, the figures from lengths to rest time, the average and maximum
// heart rate (empty for two blank rows) and a blank row. Lengths of "OWS" is open water's
// one-cell row; the distance and stroke length labels carry the unit.
Rows block(const char* time, const char* duration, const std::array<const char*, 8>& figures,
           std::initializer_list<const char*> heartRate, const char* unit = "m") {
    const QString lengths = QString::fromUtf8(figures[0]);
    Rows out = header(time, duration);
    out.push_back(lengths == QLatin1String("OWS") ? ListRow{lengths}
                                                  : ListRow{QStringLiteral("Laps:"), lengths});
    const QString u = QString::fromUtf8(unit);
    const QString labels[] = {"Distance (" + u + "):",
                              "Calories:",
                              "Avg stroke rate:",
                              "Avg time per 100:",
                              "Avg efficiency:",
                              "Stroke length(" + u + "):",
                              "Rest time:"};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        out.push_back(ListRow{labels[i], QString::fromUtf8(figures[i + 1])});
    }
    if (heartRate.size() == 2) {
        out = out + rows({{"Avg heart rate:", *heartRate.begin()},
                          {"Max heart rate:", *(heartRate.begin() + 1)}});
    } else {
        out = out + rows({{}, {}});
    }
    return out + rows({{}});
}

// A stopwatch block: the swim figures are "N/A".
Rows stopwatch(const char* time, const char* duration, const char* rest,
               std::initializer_list<const char*> heartRate) {
    const char* na = "N/A";
    return block(time, duration, {na, na, na, na, na, na, na, rest}, heartRate);
}

// The shown day: pool swims, open water, stopwatch logs of both kinds, a log of another
// user, a deleted log and a log of unknown kind; and a log on the next day.
Store dayStore() {
    Store store;
    const int y = kDay.year();
    const int d = kDay.dayOfYear();
    // A: pool swim; set 1 stored with another pool length, set 2 without strokes.
    addAt(store, y, d,
          {.type = "Swim",
           .time = "07:30:00",
           .duration = "00:10:00",
           .lengths = 20,
           .calories = 150,
           .sets = {{.laps = 10, .duration = "00:04:00", .strokes = 15, .poolLength = 50},
                    {.laps = 10, .duration = "00:05:00", .strokes = 0}}});
    // B: another user's swim.
    addAt(store, y, d,
          {.user = 2,
           .type = "Swim",
           .time = "07:45:00",
           .duration = "00:20:00",
           .lengths = 40,
           .calories = 900,
           .sets = {{.laps = 40, .duration = "00:18:00"}}});
    // C: deleted (the status in other letter case).
    addAt(store, y, d,
          {.type = "SwimHR",
           .edited = "deleted",
           .time = "07:50:00",
           .duration = "00:05:00",
           .lengths = 4,
           .sets = {{.laps = 4, .duration = "00:04:00", .samples = {120}}}});
    // D: heart-rate swim with samples in set 1, some out of range.
    addAt(store, y, d,
          {.type = "SwimHR",
           .time = "08:00:00",
           .duration = "00:04:00",
           .lengths = 8,
           .calories = 60,
           .sets = {{.laps = 8,
                     .duration = "00:03:20",
                     .strokes = 16,
                     .samples = {10, 15, 16, 150, 200, 250},
                     .maxHR = 180,
                     .avgHR = 99}}});
    // E: heart-rate swim (kind in other letter case) whose samples are in set 2 only.
    addAt(store, y, d,
          {.type = "swimhr",
           .edited = "Edited",
           .time = "09:00:00",
           .duration = "00:05:00",
           .lengths = 8,
           .calories = 70,
           .sets = {{.laps = 4, .duration = "00:02:00", .strokes = 18, .maxHR = 190},
                    {.laps = 4,
                     .duration = "00:02:00",
                     .strokes = 18,
                     .samples = {120, 130},
                     .maxHR = 140}}});
    // F: open water.
    addAt(store, y, d,
          {.type = "Swim",
           .time = "10:00:00",
           .duration = "00:30:00",
           .pool = 1.0,
           .lengths = 1500,
           .calories = 300,
           .sets = {{.laps = 1500, .duration = "00:25:00", .strokes = 1000, .poolLength = 1.0}}});
    // G: stopwatch without samples.
    addAt(store, y, d,
          {.type = "Chrono",
           .time = "11:00:00",
           .duration = "00:30:00",
           .sets = {{.laps = 4, .duration = "00:10:00"}, {.laps = 6, .duration = "00:15:00"}}});
    // H: heart-rate stopwatch, samples in set 2 only; a set without samples has a higher max.
    addAt(store, y, d,
          {.type = "HRChrono",
           .time = "12:00:00",
           .duration = "00:20:00",
           .sets = {
               {.duration = "00:05:00", .maxHR = 240},
               {.duration = "00:05:00", .samples = {10, 120, 230}, .maxHR = 230, .avgHR = 121}}});
    // I: heart-rate stopwatch with samples in set 1; set 2's samples are all out of range and
    // the sets outlast the log.
    addAt(
        store, y, d,
        {.type = "HRChrono",
         .time = "13:00:00",
         .duration = "00:01:00",
         .sets = {{.duration = "00:01:00", .samples = {130, 140}, .maxHR = 160, .avgHR = 135},
                  {.duration = "00:00:05", .samples = {10, 15, 200}, .maxHR = 170, .avgHR = 125}}});
    // J: stopwatch whose set 1 holds samples.
    addAt(store, y, d,
          {.type = "Chrono",
           .time = "14:00:00",
           .duration = "00:10:00",
           .sets = {{.duration = "00:08:00", .samples = {100}, .maxHR = 110, .avgHR = 100}}});
    // K: stopwatch without sets.
    addAt(store, y, d,
          {.type = "Chrono", .edited = "", .time = "15:00:00", .duration = "01:00:00"});
    // L: a kind the watch does not record.
    addAt(store, y, d, {.type = "Kayak", .time = "16:00:00", .duration = "00:00:30"});
    // Another day.
    addAt(store, y, d + 1,
          {.type = "Swim",
           .time = "06:00:00",
           .duration = "00:10:00",
           .lengths = 10,
           .sets = {{.laps = 10, .duration = "00:09:00"}}});
    return store;
}

// Figures: lengths, distance, calories, stroke rate, time per 100, efficiency, stroke length,
// rest time. A's stroke rate is its set 1's: set 2 without strokes has none.
const Rows kA =
    block("07:30:00", "00:10:00", {"20", "500", "150", "37", "108", "34", "3.33", "00:01:00"}, {});
const Rows kD = block("08:00:00", "00:04:00",
                      {"8", "200", "60", "38", "100", "41", "1.56", "00:00:40"}, {"83", "180"});
const Rows kE = block("09:00:00", "00:05:00",
                      {"8", "200", "70", "36", "120", "48", "1.38", "00:01:00"}, {"125", "140"});
const Rows kF =
    block("10:00:00", "00:30:00", {"OWS", "1500", "300", "40", "100", "42", "1.5", "00:05:00"}, {});
const Rows kGBlank = stopwatch("11:00:00", "00:30:00", "00:05:00", {});
const Rows kGZero = stopwatch("11:00:00", "00:30:00", "00:05:00", {"0", "0"});
const Rows kH = stopwatch("12:00:00", "00:20:00", "00:10:00", {"121", "230"});
const Rows kHZero = stopwatch("12:00:00", "00:20:00", "00:10:00", {"0", "0"});
const Rows kI = stopwatch("13:00:00", "00:01:00", "00:00:-05", {"135", "170"});
const Rows kJBlank = stopwatch("14:00:00", "00:10:00", "00:02:00", {});
const Rows kJ = stopwatch("14:00:00", "00:10:00", "00:02:00", {"100", "110"});
const Rows kKBlank = stopwatch("15:00:00", "01:00:00", "01:00:00", {});
const Rows kKZero = stopwatch("15:00:00", "01:00:00", "01:00:00", {"0", "0"});
const Rows kL = stopwatch("16:00:00", "00:00:30", "00:00:30", {});

class LogListRowsTest : public ::testing::Test {
protected:
    void SetUp() override { setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

    static LogListInputs shownDay() {
        LogListInputs in;
        in.drawlogdate = kDay;
        return in;
    }

    lanewise::testing::ActiveLanguage language_;
};

// The filter's text: "All" or the caption of item 0..5 of the language table.
QString filterText(int item) {
    return item < 0 ? QStringLiteral("All") : logfilter::itemText(item);
}

}  // namespace

TEST_F(LogListRowsTest, EveryFilterListsItsLogsOfTheShownDay) {
    struct Case {
        int item;  // -1: "All"
        bool upperCase;
        Rows expected;
    };
    const Rows all = kA + kD + kE + kF + kGBlank + kH + kI + kJBlank + kKBlank + kL;
    const Case cases[] = {
        {-1, false, all},
        {-1, true, all},
        {0, false, kA + kD + kE + kF},
        {0, true, kA + kD + kE + kF},
        {1, false, kA + kE + kF},
        {2, false, kD + kE},
        {3, false, kGZero + kH + kI + kJ + kKZero},
        {4, false, kGZero + kHZero + kKZero},
        {5, false, kI},
    };
    for (const Case& c : cases) {
        Store store = dayStore();
        QString text = filterText(c.item);
        ASSERT_FALSE(text.isEmpty()) << "item " << c.item << " has no caption";
        if (c.upperCase) {
            text = text.toUpper();
        }
        const Rows got = DrawLogs(store, text, shownDay());
        EXPECT_EQ(got.size() % kRowsPerLog, 0u);
        EXPECT_EQ(show(got), show(c.expected)) << text.toStdString();
    }
}

TEST_F(LogListRowsTest, NothingToShowGivesAnEmptyList) {
    struct Case {
        const char* what;
        QString filter;
        QDate day;
        int user;
    };
    const Case cases[] = {
        {"a filter text that is no item", QStringLiteral("Kayaks"), kDay, 1},
        {"an empty filter text", QString(), kDay, 1},
        {"a year the store does not hold", QStringLiteral("All"), QDate(2030, 1, 1), 1},
        {"a day of a held year without logs", QStringLiteral("All"), QDate(2024, 3, 20), 1},
        {"an invalid date", QStringLiteral("All"), QDate(), 1},
        {"a user without logs that day", QStringLiteral("All"), kDay, 3},
    };
    for (const Case& c : cases) {
        Store store = dayStore();
        LogListInputs in = shownDay();
        in.drawlogdate = c.day;
        in.UserNumber = c.user;
        EXPECT_TRUE(DrawLogs(store, c.filter, in).empty()) << c.what;
    }
    // The other user's log is that user's list.
    Store store = dayStore();
    LogListInputs in = shownDay();
    in.UserNumber = 2;
    const Rows got = DrawLogs(store, QStringLiteral("All"), in);
    ASSERT_EQ(got.size(), 14u);
    EXPECT_EQ(got[1], (ListRow{QStringLiteral("Start time:"), QStringLiteral("07:45:00")}));
}

TEST_F(LogListRowsTest, YardsChangeTheUnitsAndTheMeasuresButNotTheStoredPoolLengths) {
    Store store = dayStore();
    LogListInputs in = shownDay();
    in.Metric = false;
    in.Units = QStringLiteral("yds");
    const Store before = store;
    const Rows got = DrawLogs(store, filterText(1), in);
    // A keeps set 1's own 50 m: yards 54.68 and 27.34 a length.
    const Rows expected =
        block("07:30:00", "00:10:00", {"20", "546.8", "150", "38", "76", "24", "3.64", "00:01:00"},
              {}, "yds");
    ASSERT_EQ(got.size(), 42u);
    EXPECT_EQ(show(Rows(got.begin(), got.begin() + 14)), show(expected));
    // F stays open water in yards.
    EXPECT_EQ(got[28 + 3], ListRow{QStringLiteral("OWS")});
    EXPECT_TRUE(store == before);

    const Rows stopwatchRows = DrawLogs(store, filterText(4), in);
    ASSERT_EQ(stopwatchRows.size(), 42u);
    EXPECT_EQ(stopwatchRows[4][0], QStringLiteral("Distance (yds):"));
    EXPECT_EQ(stopwatchRows[9][0], QStringLiteral("Stroke length(yds):"));
}

TEST_F(LogListRowsTest, MetricGivesTheListedPoolSwimsTheirLogsPoolLength) {
    const int y = kDay.year();
    const int d = kDay.dayOfYear();
    const auto poolOf = [&](const Store& s, int day, int index) {
        return s.day(y, day)->logentry[index].set(1)->mPoolLength;
    };
    Store store = dayStore();
    store.day(y, d)->logentry[1].setno[1]->mPoolLength = 50.0;      // B, another user's
    store.day(y, d)->logentry[6].setno[1]->mPoolLength = 33.0;      // G, a stopwatch log
    store.day(y, d + 1)->logentry[0].setno[1]->mPoolLength = 50.0;  // another day's
    DrawLogs(store, filterText(2), shownDay());
    EXPECT_EQ(poolOf(store, d, 0), 50.0) << "A is not listed under swims with HR";
    const std::uint64_t unadopted = store.generation();
    DrawLogs(store, QStringLiteral("All"), shownDay());
    EXPECT_NE(store.generation(), unadopted);
    EXPECT_EQ(poolOf(store, d, 0), 25.0);
    EXPECT_EQ(poolOf(store, d, 1), 50.0);
    EXPECT_EQ(poolOf(store, d, 6), 33.0) << "stopwatch sets keep theirs";
    EXPECT_EQ(poolOf(store, d + 1, 0), 50.0);
    // Listed again, nothing is written: the store keeps its generation, and what was worked
    // out from its days holds.
    const std::uint64_t adopted = store.generation();
    DrawLogs(store, QStringLiteral("All"), shownDay());
    EXPECT_EQ(store.generation(), adopted);
}

TEST_F(LogListRowsTest, ZeroDivisorsAndLargeSumsGiveNumbers) {
    Store store;
    const int y = kDay.year();
    const int d = kDay.dayOfYear();
    // No lengths, and a set without strokes.
    addAt(store, y, d,
          {.type = "Swim",
           .time = "06:00:00",
           .duration = "00:05:00",
           .sets = {{.laps = 10, .duration = "00:05:00"}}});
    // Open water without any set.
    addAt(store, y, d, {.type = "Swim", .time = "06:30:00", .duration = "00:10:00", .pool = 0});
    // Heart-rate swim without samples.
    addAt(store, y, d,
          {.type = "SwimHR",
           .time = "06:45:00",
           .duration = "00:01:30",
           .lengths = 4,
           .sets = {{.laps = 4, .duration = "00:01:00", .strokes = 10, .maxHR = 150}}});
    // A set so slow that its speed saturates; speed and efficiency times lengths pass
    // 32 bits. No total duration.
    addAt(store, y, d,
          {.type = "Swim",
           .time = "07:00:00",
           .duration = "",
           .lengths = 3,
           .sets = {{.laps = 3, .duration = "500000:00:00"}}});
    const Rows expected =
        block("06:00:00", "00:05:00", {"0", "0", "0", "0", "0", "0", "0", "00:00:00"}, {}) +
        block("06:30:00", "00:10:00", {"OWS", "0", "0", "0", "0", "0", "N/A", "00:10:00"}, {}) +
        block("06:45:00", "00:01:30", {"4", "100", "0", "40", "60", "25", "2.5", "00:00:30"},
              {"0", "0"}) +
        block("07:00:00", "",
              {"3", "75", "0", "0", "2147483647", "536870912", "0", "-500000:00:00"}, {});
    EXPECT_EQ(show(DrawLogs(store, QStringLiteral("All"), shownDay())), show(expected));
}

TEST_F(LogListRowsTest, DistancesAndStrokeLengthsShowNoArithmeticNoise) {
    // In yards a 15 m pool is 16.4 yd and a 20 m pool 21.87 yd; their products carry noise
    // in the last binary digits (49.199999999999996, 109.35000000000001).
    struct Case {
        double pool;
        int laps;
        int strokes;
        const char* distance;
        const char* strokeLength;
    };
    const Case cases[] = {
        {15.0, 3, 10, "49.2", "1.64"},
        {20.0, 5, 10, "109.35", "2.18"},
        {15.0, 6, 0, "98.4", "0"},
    };
    for (const Case& c : cases) {
        Store store;
        addAt(store, kDay.year(), kDay.dayOfYear(),
              {.type = "Swim",
               .time = "06:00:00",
               .duration = "00:05:00",
               .pool = c.pool,
               .lengths = c.laps,
               .sets = {{.laps = c.laps,
                         .duration = "00:05:00",
                         .strokes = c.strokes,
                         .poolLength = c.pool}}});
        LogListInputs in = shownDay();
        in.Metric = false;
        in.Units = QStringLiteral("yds");
        const Rows got = DrawLogs(store, QStringLiteral("All"), in);
        ASSERT_GE(got.size(), 10u) << c.pool;
        EXPECT_EQ(got[4], (ListRow{QStringLiteral("Distance (yds):"), c.distance})) << c.pool;
        EXPECT_EQ(got[9], (ListRow{QStringLiteral("Stroke length(yds):"), c.strokeLength}))
            << c.pool;
    }
}

TEST_F(LogListRowsTest, HeartRateStopwatchListTakesItsOwnLabels) {
    // Mark the labels of the heart-rate stopwatch list so that they differ from the others.
    LanguageTree marked = language_.tree();
    auto& strings = marked[1].ControlName[43].EventHandler[7].Strings;
    ASSERT_EQ(strings.size(), 13u);
    for (QString& text : strings) {
        text.prepend(QStringLiteral("HR "));
    }
    lanewise::testing::ActiveLanguage active(marked);
    Store store = dayStore();
    const Rows got = DrawLogs(store, filterText(5), shownDay());
    ASSERT_EQ(got.size(), 14u);
    for (int r = 0; r < 13; ++r) {
        EXPECT_TRUE(got[r][0].startsWith(QStringLiteral("HR "))) << r << got[r][0].toStdString();
    }
    EXPECT_TRUE(got[13].isEmpty());
    // The other stopwatch lists keep the common labels.
    for (const ListRow& row : DrawLogs(store, filterText(3), shownDay())) {
        EXPECT_FALSE(!row.isEmpty() && row[0].startsWith(QStringLiteral("HR ")));
    }
}
