// Day marks: which marks a day gets under each swim-type filter key, the distance they show
// and keep in the day, and where the two marks lie in a cell.
#include "calendar/DayMarks.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::calendar;
using lanewise::testing::makeLog;
using Key = lanewise::logfilter::Key;
using Kind = DayMark::Kind;

namespace {

// Each case paints this one day, reached in two ways: by year and day of the year when it is made
// (2014 is no leap year, so June 3 is day 154) and by date when it is read back.
const QDate kDay(2014, 6, 3);

// The label serves as both texts of the mark, because a distance is placed by the same text that
// it shows.
DayMark distance(const QString& label) {
    return {Kind::Distance, label, label};
}
// The word shown is "Chrono" for both stopwatch types, while the last text keeps the log's own
// type: an HRChrono log expects "Chrono" with "HRChrono". That second text is the one the word is
// placed by.
DayMark stopwatch(const QString& type) {
    return {Kind::Stopwatch, "Chrono", type};
}

// Asks for the marks as user 1, so logs of user 2 must drop out. An empty key stands for a filter
// text that matched no key. The store can't be const, since asking for marks may also write the
// day's total.
std::vector<DayMark> marksOf(Store& store, std::optional<Key> key, bool metric = true) {
    DayMarksInput in;
    in.key = key;
    in.userNumber = 1;
    in.metric = metric;
    in.units = metric ? "m" : "yds";
    return dayMarks(store, kDay, in);
}

// One day's whole log list under one key. The order of the expected marks counts, as the vectors
// are compared element by element.
struct MarkCase {
    const char* name;
    std::vector<Log> logs;
    std::optional<Key> key;
    std::vector<DayMark> marks;
    int totalDistance;  // Day::TotalDistance afterwards; -7 is the value the day held before
};

// 25 m x 40 lengths = 1000 m; 25 m x 8 lengths = 200 m.
const Log kSwim = makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}});
// The heart-rate logs come with and without a sample because the type alone doesn't settle which
// key takes them.
const Log kSwimHR = makeLog(
    {.user = 1, .type = "SwimHR", .lengths = 40, .sets = {{.poolLength = 0, .samples = {120}}}});
// Heart rate by type only: it counts under SwimsWithoutHeartRate and gives nothing under
// HeartRateSwims.
const Log kSwimHRNoSamples =
    makeLog({.user = 1, .type = "SwimHR", .lengths = 40, .sets = {{.poolLength = 0}}});
// The reverse, samples under a plain type: neither SwimsWithoutHeartRate nor HeartRateSwims marks
// it.
const Log kSwimWithSamples = makeLog(
    {.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0, .samples = {120}}}});
const Log kChrono =
    makeLog({.user = 1, .type = "Chrono", .lengths = 8, .sets = {{.poolLength = 0}}});
// Marked under Stopwatch but under neither of the two narrower stopwatch keys, yet its 200 m join
// the sum under HeartRateSwims.
const Log kChronoHR = makeLog(
    {.user = 1, .type = "Chrono", .lengths = 8, .sets = {{.poolLength = 0, .samples = {120}}}});
const Log kHRChrono = makeLog(
    {.user = 1, .type = "HRChrono", .lengths = 8, .sets = {{.poolLength = 0, .samples = {120}}}});
// Goes to StopwatchWithoutHeartRate in spite of its type, as it has no samples.
const Log kHRChronoNoSamples =
    makeLog({.user = 1, .type = "HRChrono", .lengths = 8, .sets = {{.poolLength = 0}}});

// A repeated distance mark carries the day's full sum each time, not its own log's share. Metres
// are cut to whole numbers per log before they are added: two lengths of 0.6 m give 0 + 0 = 0,
// where adding first would give 1.
std::vector<MarkCase> cases() {
    return {
        {"other user's swim",
         {makeLog({.user = 2, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}})},
         Key::All,
         {},
         -7},
        {"deleted swim then a swim",
         {makeLog({.user = 1,
                   .type = "Swim",
                   .edited = "deleted",
                   .lengths = 40,
                   .sets = {{.poolLength = 0}}}),
          makeLog({.user = 1, .type = "Swim", .lengths = 10, .sets = {{.poolLength = 0}}})},
         Key::All,
         {distance("250m")},
         250},
        {"swim and stopwatch",
         {kSwim, kChrono},
         Key::All,
         {distance("1200m"), stopwatch("Chrono")},
         1200},
        {"two swims draw the same mark twice",
         {kSwim, kSwim},
         Key::All,
         {distance("2000m"), distance("2000m")},
         2000},
        {"only a heart-rate stopwatch", {kHRChrono}, Key::All, {stopwatch("HRChrono")}, -7},
        {"unknown kind under All",
         {makeLog({.user = 1, .type = "Kayak", .lengths = 40, .sets = {{.poolLength = 0}}})},
         Key::All,
         {stopwatch("Kayak")},
         -7},
        {"unknown kind under a key",
         {makeLog({.user = 1, .type = "Kayak", .lengths = 40, .sets = {{.poolLength = 0}}})},
         Key::Stopwatch,
         {},
         -7},
        {"fractions do not carry",
         {makeLog(
              {.user = 1, .type = "Swim", .pool = 0.6, .lengths = 1, .sets = {{.poolLength = 0}}}),
          makeLog(
              {.user = 1, .type = "Swim", .pool = 0.6, .lengths = 1, .sets = {{.poolLength = 0}}})},
         Key::All,
         {distance("0m"), distance("0m")},
         0},
        {"no filter match", {kSwim, kChrono}, std::nullopt, {}, -7},

        {"pool swims leave stopwatch out", {kChrono, kHRChrono}, Key::PoolSwims, {}, -7},
        {"pool swims sum every kind", {kSwim, kChrono}, Key::PoolSwims, {distance("1200m")}, 1200},

        {"heart-rate swim without samples",
         {kSwimHRNoSamples},
         Key::SwimsWithoutHeartRate,
         {distance("1000m")},
         1000},
        {"swim with samples is left out",
         {kSwimWithSamples,
          makeLog({.user = 1, .type = "Swim", .lengths = 4, .sets = {{.poolLength = 0}}})},
         Key::SwimsWithoutHeartRate,
         {distance("100m")},
         100},
        {"log without sets has no samples",
         {makeLog({.user = 1, .type = "Swim", .lengths = 4})},
         Key::SwimsWithoutHeartRate,
         {distance("100m")},
         100},

        {"heart-rate swim sums a stopwatch with samples",
         {kSwimHR, kChronoHR},
         Key::HeartRateSwims,
         {distance("1200m")},
         1200},
        {"heart-rate swim without samples", {kSwimHRNoSamples}, Key::HeartRateSwims, {}, -7},
        {"plain swim with samples", {kSwimWithSamples}, Key::HeartRateSwims, {}, -7},

        {"all stopwatch",
         {kSwim, kChrono, kHRChrono},
         Key::Stopwatch,
         {stopwatch("Chrono"), stopwatch("HRChrono")},
         -7},
        {"stopwatch without samples",
         {kHRChronoNoSamples, kChronoHR},
         Key::StopwatchWithoutHeartRate,
         {stopwatch("HRChrono")},
         -7},
        {"heart-rate stopwatch",
         {kHRChronoNoSamples, kChronoHR, kHRChrono},
         Key::HeartRateStopwatch,
         {stopwatch("HRChrono")},
         -7},
        {"chrono with samples under stopwatch",
         {kChronoHR},
         Key::Stopwatch,
         {stopwatch("Chrono")},
         -7},
    };
}

}  // namespace

TEST(DayMarks, EachKeyMarksItsLogs) {
    for (const MarkCase& c : cases()) {
        SCOPED_TRACE(c.name);
        Store store;
        Day* day = store.ensureDay(kDay.year(), kDay.dayOfYear());
        // A negative start can't be mistaken for a sum. Zero would not do, because the fractions
        // case expects a real 0 to be written.
        day->TotalDistance = -7;
        day->logentry = c.logs;
        // Read after the day is set up, so that only changes made by asking for the marks show in
        // the comparison.
        const std::uint64_t before = store.generation();
        EXPECT_EQ(marksOf(store, c.key), c.marks);
        // The total is written only where it changes, so a day painted again leaves the
        // store's generation, and what was worked out from its days, as they are.
        EXPECT_EQ(store.generation() != before, c.totalDistance != -7);
        const std::uint64_t painted = store.generation();
        EXPECT_EQ(marksOf(store, c.key), c.marks);
        EXPECT_EQ(store.generation(), painted);
        // Checked after two passes, so a total that added up over repaints would fail here: 1200
        // must not become 2400.
        EXPECT_EQ(store.day(kDay)->TotalDistance, c.totalDistance);
    }
}

TEST(DayMarks, YardsWhenNotMetric) {
    Store store;
    store.addLog(kDay, kSwim);  // 25 m reads 27.34 yds; 40 lengths 1093.6
    // The fraction is dropped, not rounded: 1093.6 reads 1093, not 1094.
    EXPECT_EQ(marksOf(store, Key::All, false), std::vector<DayMark>{distance("1093yds")});
}

TEST(DayMarks, DaysTheStoreDoesNotHold) {
    Store store;
    EXPECT_TRUE(marksOf(store, Key::All).empty());
    store.ensureDay(kDay.year(), kDay.dayOfYear());  // a day with an empty list
    EXPECT_TRUE(marksOf(store, Key::All).empty());
    // Built by hand because marksOf always asks for kDay.
    DayMarksInput in;
    in.key = Key::All;
    EXPECT_TRUE(dayMarks(store, QDate(2101, 1, 1), in).empty());
    // A default QDate is invalid and its year() is 0, so the lookup must cope with a year that no
    // day has.
    EXPECT_TRUE(dayMarks(store, QDate(), in).empty());
}

TEST(DayMarks, PlacesOfTheTwoMarks) {
    // A cell 60 high with a text 14 high: distance rows y+14..y+37, stopwatch y+38..y+60.
    const QRect cell(10, 20, 50, 60);
    const TextMetrics text{14, 30, 11};
    const MarkPlacement d = placeMark(Kind::Distance, cell, text);
    // The top is one text height below the cell's: 20 + 14 = 34.
    EXPECT_EQ(d.border, QRect(10, 34, 50, 24));
    EXPECT_EQ(d.inside, QRect(11, 35, 48, 22));
    // The text is centred inside the frame: x = 10 + (50 - 30) / 2 = 20, y = 35 + (22 - 14) / 2 +
    // 11 = 50.
    EXPECT_EQ(d.baseline, QPoint(20, 50));
    const MarkPlacement s = placeMark(Kind::Stopwatch, cell, text);
    EXPECT_EQ(s.border, QRect(10, 58, 50, 23));
    EXPECT_EQ(s.inside, QRect(11, 59, 48, 21));
    // The spare height is odd here and its half is cut: 59 + 7 / 2 + 11 = 59 + 3 + 11 = 73.
    EXPECT_EQ(s.baseline, QPoint(20, 73));
    // QRect::bottom() is top + height - 1, so this compares 57 with 58: the frames touch but share
    // no row.
    EXPECT_LT(d.border.bottom(), s.border.top());

    // A wider placing text ("HRChrono") moves the word left of the centre.
    const MarkPlacement wide = placeMark(Kind::Stopwatch, cell, TextMetrics{14, 44, 11});
    // 10 + (50 - 44) / 2 = 13, against 20 for the text 30 wide.
    EXPECT_EQ(wide.baseline.x(), 13);
}
