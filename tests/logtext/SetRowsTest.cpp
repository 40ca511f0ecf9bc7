// The texts of the set rows and the pool details row, cell for cell.
#include "logtext/SetRows.h"
#include "support/LogFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lanewise {
namespace {

using logfilter::RowForm;
using logview::kPlainCell;
using logview::kPopupCell;
using logview::RowSettings;
using logview::SetRow;

// The default stroke setting is an index into this list: 1 is Free, 3 is Back, 5 is Drill. Entry 0
// is empty, so a default of 0 shows no stroke, and 6 is the first index past the end.
const QStringList kStrokes = {"", "Free", "Fly", "Back", "Breast", "Drill"};

// 4 lengths of 25 m backstroke in 100 s, 20 strokes a length, 10 calories.
Set poolSet() {
    // No pool length is given, so the 25 m are the default that applies when it is left out; the
    // distances and paces expected below rest on it. The 1280 of calk and 4 lengths go with 1280 x
    // 4 / 512 = 10 calories.
    return testing::makeSet({.laps = 4,
                             .duration = "00:01:40",
                             .strokes = 20,
                             .maxHR = 150,
                             .avgHR = 120,
                             .minHR = 90,
                             .stroke = "Back",
                             .notes = "easy, then hard",
                             .calk = 1280.0});
}

// 1500 m in open water in 30 minutes with 900 strokes in all.
Set openWaterSet() {
    // With a pool length of 1.0 each lap counts as one metre, so the laps hold the distance itself
    // and the strokes are the total for the set.
    return testing::makeSet(
        {.laps = 1500, .duration = "0:30:00", .strokes = 900, .poolLength = 1.0, .calk = 512.0});
}

// A set's pool row as the sets table shows it for the first set.
SetRow poolRow(const Set& set, bool metric = true) {
    // The set goes in by address because a null pointer stands for a gap in the log. The last
    // setting makes Free the default stroke.
    return logview::setRow(RowForm::Pool, 1, &set, RowSettings{metric, kStrokes, 1});
}

// A swim log of one set in a pool of the given length.
Log poolLog(double pool) {
    return testing::makeLog({.user = 1,
                             .type = "Swim",
                             .pool = pool,
                             .sets = {{.duration = "00:01:00", .poolLength = pool}}});
}

TEST(SetRow, PoolAndOpenWaterRowsShowEveryColumn) {
    struct Case {
        const char* name;
        RowForm form;
        Set set;
        bool metric;
        QStringList texts;
        int strokeCellType;
    };
    // In metres, 4 x 25 m in 100 s is a pace of 100 s per 100 m; 25 s a length plus 20 strokes is
    // an efficiency of 45; 80 strokes in 100 s are 48 a minute. In open water, 1500 m in 1800 s is
    // a pace of 120, and a quarter of that plus 900 x 25 / 1500 = 15 strokes gives 45 again.
    const std::vector<Case> cases = {
        {"pool, metres",
         RowForm::Pool,
         poolSet(),
         true,
         {"1", "00:01:40", "4", "100", "20", "100", "45", "48", "1.25", "10", "Back",
          "easy, then hard", "120", "150", "90"},
         kPopupCell},
        // 25 m is 27.34 yd: 109.36 yd in 100 s.
        {"pool, yards",
         RowForm::Pool,
         poolSet(),
         false,
         {"1", "00:01:40", "4", "109.36", "20", "91", "43", "48", "1.36", "10", "Back",
          "easy, then hard", "120", "150", "90"},
         kPopupCell},
        {"open water",
         RowForm::OpenWater,
         openWaterSet(),
         true,
         {"1", "0:30:00", "OWS", "1500", "900", "120", "45", "30", "1.66", "1500", "OWS", "", "0",
          "0", "0"},
         kPlainCell},
    };
    // In yards, 100 s over 109.36 yd is a pace of 91.44, shown as 91. A quarter of it plus 20
    // strokes is 42.86, shown as 43, while the stroke length 27.34 / 20 = 1.367 is cut to 1.36.
    for (const Case& c : cases) {
        const SetRow row = logview::setRow(c.form, 1, &c.set, RowSettings{c.metric, kStrokes, 1});
        EXPECT_EQ(row.texts, c.texts) << c.name;
        EXPECT_EQ(row.strokeCellType, c.strokeCellType) << c.name;
        EXPECT_EQ(row.strokeMenu, c.strokeCellType == kPopupCell) << c.name;
    }
}

TEST(SetRow, EdgeValuesOfAPoolSet) {
    Set noLengths = poolSet();
    // Without lengths there is no distance to divide by, so pace, stroke rate and stroke length
    // show 0, and the efficiency is left with the 20 strokes alone.
    noLengths.Laps = 0;
    Set noPool = poolSet();
    // A length of 0 moves the figures to the open water rules although the row form stays Pool:
    // the laps still show 4, the stroke stays Back, and the efficiency is 20 x 25 / 4 = 125.
    noPool.mPoolLength = 0.0;
    Set negative = poolSet();
    // Heart rates are shown as stored, in the order average, maximum, minimum, so -1 appears
    // unchanged.
    negative.minHR = -1;
    negative.avgHR = 0;
    struct Case {
        const char* name;
        Set set;
        QStringList texts;
    };
    const std::vector<Case> cases = {
        {"zero lengths",
         noLengths,
         {"1", "00:01:40", "0", "0", "20", "0", "20", "0", "0", "0", "Back", "easy, then hard",
          "120", "150", "90"}},
        // Open water without a distance: the efficiency is the stroke term over the laps.
        {"zero pool length",
         noPool,
         {"1", "00:01:40", "4", "0", "20", "0", "125", "0", "0", "10", "Back", "easy, then hard",
          "120", "150", "90"}},
        {"negative heart rate",
         negative,
         {"1", "00:01:40", "4", "100", "20", "100", "45", "48", "1.25", "10", "Back",
          "easy, then hard", "0", "150", "-1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(poolRow(c.set).texts, c.texts) << c.name;
    }
}

TEST(SetRow, NonFiniteLengthsShowNotApplicableNeverNan) {
    for (const double pool :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Set s = poolSet();
        s.mPoolLength = pool;
        const SetRow row = poolRow(s);
        ASSERT_EQ(row.texts.size(), 15);
        EXPECT_EQ(row.texts[3], "N/A") << pool;
        for (const QString& text : row.texts) {
            EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << pool;
            EXPECT_FALSE(text.contains("inf", Qt::CaseInsensitive)) << pool;
        }
    }
}

TEST(SetRow, StrokeLengthIsCutToFourCharacters) {
    struct Case {
        double value;
        const char* text;
    };
    // The text is cut, not rounded: 1.857 gives 1.85. The decimal point counts as one of the four
    // characters, so 123.45 ends in a bare point, and shorter texts are not padded with zeros.
    const std::vector<Case> cases = {
        {1.2345, "1.23"},      {12.345, "12.3"},   {1.239, "1.23"}, {1.857, "1.85"},
        {123.45, "123."},      {12.5, "12.5"},     {1.5, "1.5"},    {0.0, "0"},
        {std::nan(""), "N/A"}, {0.1 + 0.2, "0.3"},  // not "0.30", the start of 0.30000000000000004
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logview::strokeLengthCell(c.value), c.text) << c.value;
    }
}

TEST(SetRow, DistancesInYardsShowNoArithmeticNoise) {
    // A 15 m pool is 16.4 yd and a 20 m pool 21.87 yd; their products carry noise in the
    // last binary digits (49.199999999999996, 109.35000000000001).
    struct Case {
        double pool;
        int laps;
        const char* distance;
        const char* poolText;
    };
    // The pool length is rounded to two decimals in yards before it is multiplied: 15 m is 16.404
    // yd, taken as 16.4, so 3 lengths show 49.2 and not 49.21. A pool of 22.86 m is exactly 25 yd.
    const std::vector<Case> cases = {
        {15.0, 3, "49.2", "16.4yds"},
        {20.0, 5, "109.35", "21.87yds"},
        {15.0, 7, "114.8", "16.4yds"},
        {22.86, 65, "1625", "25yds"},
    };
    for (const Case& c : cases) {
        Set s = poolSet();
        s.mPoolLength = c.pool;
        s.Laps = c.laps;
        const SetRow row = poolRow(s, false);
        ASSERT_EQ(row.texts.size(), 15);
        EXPECT_EQ(row.texts[3], c.distance) << c.pool << " x " << c.laps;
        EXPECT_EQ(logview::poolDetailsRow(poolLog(c.pool), false, "Pool Length")[1], c.poolText)
            << c.pool;
    }
}

TEST(SetRow, StrokeCellOfAPoolRow) {
    struct Case {
        const char* name;
        QString stored;
        QStringList strokes;
        int defaultStroke;
        QString shown;
        int cellType;
    };
    // An empty stored stroke takes the default only if the index falls inside the list; with -1, 6
    // or an unfilled list the cell stays empty but still offers the menu. OWS, in capitals or
    // small letters, makes the cell plain even though the row form is Pool.
    const std::vector<Case> cases = {
        {"stored stroke", "Back", kStrokes, 1, "Back", kPopupCell},
        {"empty, default Free", "", kStrokes, 1, "Free", kPopupCell},
        {"empty, default Back", "", kStrokes, 3, "Back", kPopupCell},
        {"empty, default Drill", "", kStrokes, 5, "Drill", kPopupCell},
        {"empty, default is the empty entry", "", kStrokes, 0, "", kPopupCell},
        {"empty, default past the list", "", kStrokes, 6, "", kPopupCell},
        {"empty, negative default", "", kStrokes, -1, "", kPopupCell},
        {"empty, list not filled", "", {}, 1, "", kPopupCell},
        {"unknown stroke kept", "Crawl", kStrokes, 1, "Crawl", kPopupCell},
        {"one blank is not empty", " ", kStrokes, 1, " ", kPopupCell},
        {"stored OWS", "OWS", kStrokes, 1, "OWS", kPlainCell},
        {"stored ows", "ows", kStrokes, 1, "ows", kPlainCell},
    };
    for (const Case& c : cases) {
        Set s = poolSet();
        s.StrokeType = c.stored;
        const SetRow row =
            logview::setRow(RowForm::Pool, 2, &s, RowSettings{true, c.strokes, c.defaultStroke});
        EXPECT_EQ(row.texts[10], c.shown) << c.name;
        EXPECT_EQ(row.strokeCellType, c.cellType) << c.name;
        EXPECT_EQ(row.strokeMenu, c.cellType == kPopupCell) << c.name;
        EXPECT_EQ(s.StrokeType, c.stored) << c.name;  // the store keeps what it had
    }
}

TEST(SetRow, StopwatchRows) {
    Set s = poolSet();  // lengths, strokes and a stroke are never shown for a stopwatch set
    s.Duration = "0:05:00";
    s.Notes = "kick, \"hard\"";
    Set zeroHeartRate = s;
    zeroHeartRate.avgHR = zeroHeartRate.maxHR = zeroHeartRate.minHR = 0;
    struct Case {
        const char* name;
        RowForm form;
        Set set;
        QStringList texts;
    };
    const QString na = "N/A";
    // The plain stopwatch row ends after the notes with 12 cells; the heart-rate form adds three.
    // The stroke cell is empty and not N/A, although Back is stored, and the notes keep their
    // comma and quotes without escaping.
    const std::vector<Case> cases = {
        {"stopwatch",
         RowForm::Stopwatch,
         s,
         {"3", "0:05:00", na, na, na, na, na, na, na, na, "", "kick, \"hard\""}},
        {"heart-rate stopwatch",
         RowForm::HeartRateStopwatch,
         s,
         {"3", "0:05:00", na, na, na, na, na, na, na, na, "", "kick, \"hard\"", "120", "150",
          "90"}},
        {"heart rates of 0",
         RowForm::HeartRateStopwatch,
         zeroHeartRate,
         {"3", "0:05:00", na, na, na, na, na, na, na, na, "", "kick, \"hard\"", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        const SetRow row = logview::setRow(c.form, 3, &c.set, RowSettings{true, kStrokes, 1});
        EXPECT_EQ(row.texts, c.texts) << c.name;
        // No stroke menu: the column's pop-up type must not reach these cells.
        EXPECT_EQ(row.strokeCellType, kPlainCell) << c.name;
        EXPECT_FALSE(row.strokeMenu) << c.name;
    }
}

TEST(SetRow, AGapInTheSetsKeepsItsPlaceWithEmptyCells) {
    const QString na = "N/A";
    struct Case {
        RowForm form;
        QStringList texts;
    };
    // A null set keeps its number and the texts that belong to the form: OWS in cells 2 and 10, or
    // N/A in cells 2 to 9. The row is as long as a filled one, 12 or 15 cells.
    const std::vector<Case> cases = {
        {RowForm::Pool, {"2", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {RowForm::OpenWater, {"2", "", "OWS", "", "", "", "", "", "", "", "OWS", "", "", "", ""}},
        {RowForm::Stopwatch, {"2", "", na, na, na, na, na, na, na, na, "", ""}},
        {RowForm::HeartRateStopwatch,
         {"2", "", na, na, na, na, na, na, na, na, "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const SetRow row = logview::setRow(c.form, 2, nullptr, RowSettings{true, kStrokes, 1});
        EXPECT_EQ(row.texts, c.texts) << static_cast<int>(c.form);
        EXPECT_EQ(row.strokeCellType, kPlainCell);  // nothing to choose a stroke for
        EXPECT_FALSE(row.strokeMenu);
    }
}

TEST(PoolDetailsRow, OpenWaterOrTheLengthWithItsUnit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double pool;
        bool metric;
        QString cell0;
        QString cell1;
    };
    // Only a length above 1 m counts as a pool, so 1.0 is open water and 1.01 is not. NaN lands
    // with open water; infinity counts as a pool but shows N/A without a unit. The second cell of
    // open water is one blank, not an empty text.
    const std::vector<Case> cases = {
        {1.0, true, "OWS", " "},
        {1.0, false, "OWS", " "},  // 1.09 yd, but the test is on the stored metres
        {0.0, true, "OWS", " "},
        {-3.0, true, "OWS", " "},
        {nan, true, "OWS", " "},
        {1.01, true, "Pool Length", "1.01m"},
        {1.5, false, "Pool Length", "1.64yds"},
        {25.0, true, "Pool Length", "25m"},
        {25.0, false, "Pool Length", "27.34yds"},
        {50.0, false, "Pool Length", "54.68yds"},
        {std::numeric_limits<double>::infinity(), true, "Pool Length", "N/A"},
    };
    for (const Case& c : cases) {
        const auto row = logview::poolDetailsRow(poolLog(c.pool), c.metric, "Pool Length");
        EXPECT_EQ(row[0], c.cell0) << c.pool << (c.metric ? " m" : " yd");
        EXPECT_EQ(row[1], c.cell1) << c.pool << (c.metric ? " m" : " yd");
    }
}

}  // namespace
}  // namespace lanewise
