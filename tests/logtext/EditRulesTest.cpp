// The rules of table editing: time texts, short dates read back, the recompute of a set row,
// lap rows and the split, merge and delete of laps, set-row numbering, log blocks and the
// sort order.
#include "logtext/EditRules.h"
#include "support/LogBuilder.h"

#include "platform/Dates.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stand in the
// global namespace, where QString is declared. They make failures show readable text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '[' << texts.join("|").toStdString() << ']';
}

namespace lanewise::edit {
namespace {

// One typed text with its two readings, as a length of time and as a time of day.
struct TimeCase {
    const char* typed;
    const char* duration;
    const char* timeOfDay;
};

TEST(TimeTextTest, DurationsCarryOnceAndTimesOfDayCarryFully) {
    // The first number is hours, so 1:5 is five past one. A duration carries a single unit, and
    // only above 60: 0:0:60 stays, 0:0:150 becomes one minute and 90 seconds, and 0:59:75 becomes
    // 60 minutes and 15 seconds with nothing passed on to the hours. A time of day carries all the
    // way, to 00:02:30 and 01:00:15. Hours have no upper limit in either. Slashes separate like
    // colons, and a text of four parts loses its seconds.
    const TimeCase cases[] = {
        {"1:5", "01:05:00", "01:05:00"},
        {"75:00", "75:00:00", "75:00:00"},
        {"0:75", "01:15:00", "01:15:00"},
        {"1/2/3", "01:02:03", "01:02:03"},
        {"0:0:60", "00:00:60", "00:01:00"},
        {"0:0:61", "00:01:01", "00:01:01"},
        {"0:0:150", "00:01:90", "00:02:30"},
        {"0:59:75", "00:60:15", "01:00:15"},
        {"12:34:56:78", "12:34:00", "12:34:00"},
        {"1/2:30", "01:02:00", "01:02:00"},
        {"a:b:c", "00:00:00", "00:00:00"},
        {"07/30/00", "07:30:00", "07:30:00"},
        // Missing parts count as 0.
        {"", "00:00:00", "00:00:00"},
        {"7", "07:00:00", "07:00:00"},
        {"100:0:0", "100:00:00", "100:00:00"},
        {"-5:0", "-5:00:00", "-5:00:00"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(time(c.typed), c.duration) << c.typed;
        EXPECT_EQ(timeOfDay(c.typed), c.timeOfDay) << c.typed;
    }
}

class LocaleTest : public ::testing::Test {
protected:
    // The display locale is shared by the whole test program, so it is put back for the tests that
    // follow.
    void TearDown() override { setDisplayLocale(QLocale::c()); }
};

TEST_F(LocaleTest, ShortDatesReadBackWithTheirCenturyAndTheMaskFollowsTheYearsPlace) {
    struct Case {
        QLocale locale;
        QDate date;
        bool yearFirst;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 3, 9), false},
        {QLocale(QLocale::German, QLocale::Germany), QDate(2024, 12, 31), false},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QDate(2001, 1, 2), false},
        {QLocale(QLocale::Swedish, QLocale::Sweden), QDate(2025, 7, 4), true},
    };
    for (const Case& c : cases) {
        setDisplayLocale(c.locale);
        const QString shown = shortDate(c.date);
        // A locale may show only two digits of the year; 26 must come back as 2026 and not as
        // 1926.
        EXPECT_EQ(readShortDate(shown), c.date) << shown.toStdString();
        // The mask depends only on whether the year comes first, and has slashes even where the
        // locale writes dots or hyphens.
        EXPECT_EQ(SystemFormat(),
                  c.yearFirst ? QStringLiteral("0000/00/00") : QStringLiteral("00/00/0000"))
            << shown.toStdString();
        // The cell as it opens reads back as its day.
        EXPECT_EQ(readDateCell(shown), c.date) << shown.toStdString();
    }
    // Text that cannot be read gives an invalid date and not some default day.
    EXPECT_FALSE(readShortDate(QStringLiteral("no date")).isValid());
    EXPECT_FALSE(readShortDate(QString()).isValid());
}

TEST_F(LocaleTest, ATypedDateKeepsItsYearAsTypedOrIsNoDate) {
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // The locale decides the order of the parts, so 26/03/2021 is a day in British form but has no
    // such month in US form. The separator is free: German takes slashes as well as dots. A year
    // needs two or four digits, two meaning 20xx, so a half-typed 202 or 2 is refused and not
    // taken for an ancient year. Days the calendar lacks, such as 31 February, are refused too.
    const struct {
        QLocale locale;
        const char* typed;
        QDate date;  // invalid: refused
    } cases[] = {
        {british, "26/03/2021", QDate(2021, 3, 26)},
        {british, "26/03/21", QDate(2021, 3, 26)},
        {british, "26/3/2021", QDate(2021, 3, 26)},
        {british, "26/03/2020", QDate(2020, 3, 26)},
        {british, "26/03/202", QDate()},
        {british, "26/03/2", QDate()},
        {british, "26/03/", QDate()},
        {british, "31/02/2021", QDate()},
        {british, "26/13/2021", QDate()},
        {british, "126/03/2021", QDate()},
        {us, "03/26/2021", QDate(2021, 3, 26)},
        {us, "3/26/21", QDate(2021, 3, 26)},
        {us, "26/03/2021", QDate()},
        {german, "26.03.2021", QDate(2021, 3, 26)},
        {german, "26/03/21", QDate(2021, 3, 26)},
        {swedish, "2021/03/26", QDate(2021, 3, 26)},
        {swedish, "21/03/26", QDate(2021, 3, 26)},
        {swedish, "2021-03-26", QDate(2021, 3, 26)},
        {british, "", QDate()},
        {british, "no date", QDate()},
    };
    for (const auto& c : cases) {
        setDisplayLocale(c.locale);
        EXPECT_EQ(readDateCell(QString::fromUtf8(c.typed)), c.date)
            << c.locale.name().toStdString() << " " << c.typed;
    }
}

TEST(InputMaskTest, DigitPlacesAndEscapedLiterals) {
    // In a Qt input mask 9 demands a digit while 0 lets the place stay blank, so the places turn
    // into 0.
    EXPECT_EQ(qtInputMask("99/99/99"), "00/00/00");
    EXPECT_EQ(qtInputMask("999"), "000");
    // The 0 of the fixed 20 would itself be a digit place in a Qt mask, so it is escaped with a
    // backslash; the 2 has no special meaning and stays as it is.
    EXPECT_EQ(qtInputMask("##/##/20##"), "00/00/2\\000");
    EXPECT_EQ(columnMask(1), "00/00/00");
    EXPECT_EQ(columnMask(2), "000");
    EXPECT_EQ(columnMask(4), "00");
    EXPECT_EQ(columnMask(11), "");
}

// A typed set row, the settings it is worked out under and the cells expected from it.
struct RowCase {
    const char* name;
    bool metric;
    const char* pool;
    double weight;
    int user;
    QStringList typed;
    QStringList expected;  // cells 1, 3, 5, 6, 7, 8, 9
};

// Picks the duration and the derived cells; value() gives an empty text where a row is too short,
// so short rows can be compared too.
QStringList figures(const QStringList& row) {
    return {row.value(1), row.value(3), row.value(5), row.value(6),
            row.value(7), row.value(8), row.value(9)};
}

TEST(RecomputeSetRowTest, DerivedCellsFollowTheTypedCells) {
    // 20 lengths of 25 make 500, and 330 seconds over 500 give 66 per 100. A length takes 16.5
    // seconds, which with 18 strokes makes 34.5, shown as 35. The 360 strokes in 5.5 minutes are a
    // rate of 65.
    const QStringList metres = {"1", "00/05/30", "20", "", "18", "", "", "", "", "", "Free"};
    const QStringList yards = {"1", "00/06/00", "20", "", "18", "", "", "", "", "", "Free"};
    // Distance over strokes: 20 lengths of 18 strokes are 360. This cell keeps 15 digits, where
    // the other figures are whole numbers.
    const QString length = QString::number(500.0 / 360.0, 'g', 15);
    const RowCase cases[] = {
        {"metres",
         true,
         "25m",
         65,
         1,
         metres,
         {"00:05:30", "500", "66", "35", "65", length, "137"}},
        {"yards",
         false,
         "25yds",
         65,
         1,
         yards,
         {"00:06:00", "500", "72", "38", "60", length, "125"}},
        // Open water: no distance, so nothing divides by the blank pool.
        {"open water", true, " ", 65, 1, metres, {"00/05/30", "0", "0", "0", "0", "0", "0"}},
        {"OWS lengths",
         true,
         "25m",
         65,
         1,
         {"1", "00/05/30", "OWS", "", "18"},
         {"00/05/30", "0", "0", "18", "0", "0", "0"}},
        // Weight classes clamp at -2 and 8; an unknown user counts as class 0.
        {"heavy",
         true,
         "25m",
         130,
         1,
         metres,
         {"00:05:30", "500", "66", "35", "65", length, "233"}},
        {"light", true, "25m", 20, 1, metres, {"00:05:30", "500", "66", "35", "65", length, "73"}},
        {"no user",
         true,
         "25m",
         65,
         4,
         metres,
         {"00:05:30", "500", "66", "35", "65", length, "105"}},
    };
    for (const RowCase& c : cases) {
        RecomputeInputs in;
        in.Metric = c.metric;
        in.poolCell = c.pool;
        in.UserNumber = c.user;
        // Only the first of three users has a weight worth testing; user 4 lies beyond the list.
        // Cell 9 moves by 16 a class in the metre rows: 105 for class 0, 73 and 233 at the two
        // clamps, and 137 for a weight of 65, two steps above class 0.
        in.weights = {c.weight, 0, 0};
        QStringList row = c.typed;
        // Open water counts as recomputed as well, although its duration keeps the typed slashes.
        ASSERT_TRUE(recomputeSetRow(row, in)) << c.name;
        EXPECT_EQ(figures(row), c.expected) << c.name;
        // The stroke name is not derived and must come through untouched.
        EXPECT_EQ(row.value(10), c.typed.value(10)) << c.name;
    }
}

TEST(RecomputeSetRowTest, AnEmptyDurationLengthsOrStrokesCellChangesNothing) {
    RecomputeInputs in;
    in.poolCell = "25m";
    for (int empty : {1, 2, 4}) {
        // The x and y stand in derived cells, so even a partial recompute would overwrite them and
        // show.
        QStringList row = {"1", "00/05/30", "20", "x", "18", "y"};
        row[empty] = "";
        const QStringList before = row;
        EXPECT_FALSE(recomputeSetRow(row, in));
        EXPECT_EQ(row, before);
    }
}

// A log with a single set; the heart-rate flag gives that set one default sample, which is enough
// to mark it as having heart rates.
Log logOf(const char* type, double pool, bool heartRate) {
    Log log;
    log.LogType = type;
    log.mPool = pool;
    Set& set = log.addSet();
    if (heartRate) {
        set.HeartRate.push_back({});
    }
    return log;
}

TEST(ColumnOpensTest, WhichCellsADoubleClickOpens) {
    struct Case {
        Log log;
        bool laps;
        const char* opens;  // of columns 0..14
    };
    // Set rows open the duration, lengths, strokes and column 11, but a stopwatch log with heart
    // rates keeps column 11 shut, and a heart-rate swim opens nothing else. A pool of 1 or less
    // opens nothing, whatever the type or view.
    const Case cases[] = {
        {logOf("Swim", 25, false), false, "1,2,4,11"},
        {logOf("Chrono", 25, false), false, "1,2,4,11"},
        {logOf("HRChrono", 25, true), false, "1,2,4"},
        {logOf("SwimHR", 25, true), true, "11"},
        // Its laps hold a heart-rate swim's times: its set cells stay shut.
        {logOf("SwimHR", 25, true), false, "11"},
        {logOf("Swim", 1, false), false, ""},
        {logOf("SwimHR", 0.5, true), true, ""},
    };
    for (const Case& c : cases) {
        QStringList open;
        // Every column is tried, so one that opens by mistake fails the test just as a missing one
        // does.
        for (int column = 0; column < 15; ++column) {
            if (columnOpens(c.log, c.laps, column)) {
                open << QString::number(column);
            }
        }
        EXPECT_EQ(open.join(','), c.opens) << c.log.LogType.toStdString();
    }
}

TEST(LapRowsTest, RunningDistanceDropsFractionsAndCellsAreCut) {
    const Set set = lanewise::testing::makeSet(
        {.poolLength = 25, .lapTimes = {{32.46, 15}, {30.0, 15}, {31.2, 15}}});
    const std::vector<QStringList> metres = lapRows(set, true);
    ASSERT_EQ(metres.size(), 3u);
    // 32.46 is cut to 32.4; rounding would give 32.5.
    EXPECT_EQ(metres[0].mid(0, 4), (QStringList{"1", "25", "32.4", "15"}));
    EXPECT_EQ(metres[1].mid(0, 3), (QStringList{"2", "50", "30"}));
    EXPECT_EQ(metres[2].mid(0, 2), (QStringList{"3", "75"}));
    // 25 m over 15 strokes is 1.666, cut and not rounded to 1.67.
    EXPECT_EQ(metres[0][7], "1.66");
    const std::vector<QStringList> yards = lapRows(set, false);
    // The fraction is lost at each lap and not at the end: 25 m are 27.34 yards, so 27, then 54.34
    // cut to 54, then 81.34 cut to 81. Multiplying out would give 82 for the third lap.
    EXPECT_EQ((QStringList{yards[0][1], yards[1][1], yards[2][1]}),
              (QStringList{"27", "54", "81"}));
    EXPECT_TRUE(lapRows(Set{}, true).empty());
}

// Builds lap rows from pairs of time and strokes. The letters s, e, r and l mark the four derived
// cells, so a test can see whether an edit wrote them.
std::vector<LapRow> lapTable(const std::vector<std::pair<const char*, const char*>>& laps,
                             int pool) {
    std::vector<LapRow> rows;
    for (size_t i = 0; i < laps.size(); ++i) {
        rows.push_back({{QString::number(i + 1), QString::number(pool * int(i + 1)), laps[i].first,
                         laps[i].second, "s", "e", "r", "l"},
                        int(i)});
    }
    return rows;
}

QStringList column(const std::vector<LapRow>& rows, int c) {
    QStringList out;
    for (const LapRow& row : rows) {
        out << row.cells.value(c);
    }
    return out;
}

TEST(LapEditTest, SplitHalvesALapAndRenumbersTheRest) {
    std::vector<LapRow> rows = lapTable({{"30", "14"}, {"31.5", "15"}, {"29", "13"}}, 25);
    splitLap(rows, 1, 25);
    ASSERT_EQ(rows.size(), 4u);
    // 31.5 seconds halve to 15.75, cut to 15.7, and 15 strokes to 7. The other figures use the cut
    // time: 15.7 * 4 = 62.8 gives 62, 15.7 + 7 gives 22, 7 strokes in 15.7 seconds are 26 a
    // minute, and 25 / 7 gives 3. From 15.75 the speed would be 63.
    EXPECT_EQ(rows[1].cells, (QStringList{"2", "50", "15.7", "7", "62", "22", "26", "3"}));
    EXPECT_EQ(rows[2].cells, (QStringList{"3", "75", "15.7", "7", "62", "22", "26", "3"}));
    EXPECT_EQ(column(rows, 0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(rows, 1), (QStringList{"25", "50", "75", "100"}));
    // The halves stand for no stored lap and the stored one; the others keep theirs.
    EXPECT_EQ((std::vector<int>{rows[0].lap, rows[1].lap, rows[2].lap, rows[3].lap}),
              (std::vector<int>{0, -1, 1, 2}));

    std::vector<LapRow> first = lapTable({{"31.5", "15"}, {"29", "13"}}, 25);
    // The first row has no row above to number from, so counting starts at 1 and 25.
    splitLap(first, 0, 25);
    EXPECT_EQ(column(first, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(first, 2), (QStringList{"15.7", "15.7", "29"}));
}

TEST(LapEditTest, SplitWithAZeroDivisorShowsZeros) {
    // No pool: speed, efficiency and stroke length have no divisor; a lap of no time and
    // one stroke halves to nothing at all.
    std::vector<LapRow> noPool = lapTable({{"31.5", "15"}}, 0);
    splitLap(noPool, 0, 0.0);
    ASSERT_EQ(noPool.size(), 2u);
    // The stroke rate needs only time and strokes, so it stays 26 without a pool.
    EXPECT_EQ(noPool[0].cells.mid(2), (QStringList{"15.7", "7", "0", "0", "26", "0"}));
    std::vector<LapRow> noTime = lapTable({{"0", "1"}}, 25);
    splitLap(noTime, 0, 25.0);
    EXPECT_EQ(noTime[1].cells.mid(2), (QStringList{"0", "0", "0", "0", "0", "0"}));
}

TEST(LapEditTest, MergeAndDeleteRenumberFromTheEditedRow) {
    std::vector<LapRow> rows =
        lapTable({{"30", "14"}, {"30.0", "14"}, {"31.2", "15"}, {"29", "13"}}, 25);
    mergeLap(rows, 1, 25);
    ASSERT_EQ(rows.size(), 3u);
    // The times 30.0 and 31.2 and the strokes 14 and 15 are added. The speed cell keeps its old
    // text, unlike after a split.
    EXPECT_EQ(rows[1].cells.mid(0, 5), (QStringList{"2", "50", "61.2", "29", "s"}));
    EXPECT_EQ(column(rows, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(rows, 1), (QStringList{"25", "50", "75"}));
    // The stored lap index moves along with its row and is not renumbered.
    EXPECT_EQ(rows[2].lap, 3);
    mergeLap(rows, 2, 25);  // the last row has no next lap
    EXPECT_EQ(rows.size(), 3u);

    std::vector<LapRow> yards = lapTable({{"30", "14"}, {"31", "15"}, {"29", "13"}}, 27);
    // The distance goes on from the row above with the exact pool length: 27 + 27.34 = 54.34, cut
    // to 54.
    deleteLap(yards, 1, 27.34);
    EXPECT_EQ(column(yards, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(column(yards, 1), (QStringList{"27", "54"}));
    deleteLap(yards, 1, 27.34);
    EXPECT_EQ(column(yards, 2), (QStringList{"30"}));
    // Rows outside the table are ignored, on either side.
    deleteLap(yards, 5, 27.34);
    deleteLap(yards, -1, 27.34);
    EXPECT_EQ(yards.size(), 1u);
}

TEST(SetNumbersTest, RenumberingGoesOnFromTheRowAbove) {
    // The row above holds 1, so the rows from index 1 on become 2 and 3, which closes the gap a
    // deleted row leaves.
    EXPECT_EQ(renumberedFrom({"1", "3", "4"}, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(renumberedFrom({"2", "3"}, 0), (QStringList{"1", "2"}));
    // A new row with a blank number gets one, and the rows after it move up by one.
    EXPECT_EQ(renumberedFrom({"1", "2", "", "3"}, 2), (QStringList{"1", "2", "3", "4"}));
    // An index just past the end is allowed and changes nothing.
    EXPECT_EQ(renumberedFrom({"1", "2", "3"}, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(renumberedFrom({}, 0), QStringList{});
}

TEST(LogBlockTest, RowsBelongToTheirFourteenRowBlock) {
    // 42 rows hold three blocks, so row 41 is the last of block 2 and row 42 is outside.
    const std::pair<int, std::optional<int>> cases[] = {
        {0, 0}, {13, 0}, {14, 1}, {15, 1}, {41, 2}, {42, std::nullopt}, {-1, std::nullopt}};
    for (auto [row, block] : cases) {
        EXPECT_EQ(logBlockOf(row, 42), block) << row;
    }
    // 13 rows do not make up a block, so even row 0 belongs to none.
    EXPECT_EQ(logBlockOf(0, 13), std::nullopt);
    // Block 2 starts at row 2 * 14 = 28 with its date, and the start time follows on row 29.
    EXPECT_EQ(startTimeRowOf(2), 29);
    EXPECT_EQ(dateRowOf(2), 28);
}

TEST(SortOrderTest, CellsCompareByTheirLeadingNumber) {
    // As text, 9 would sort after 10.
    EXPECT_EQ(compareByNumber("9", "10"), -1);
    EXPECT_EQ(compareByNumber("10", "2"), 1);
    // Reading stops at the colon, so both count as 1 and tie.
    EXPECT_EQ(compareByNumber("1:59", "1:05"), 0);
    // Texts without a leading number tie with each other.
    EXPECT_EQ(compareByNumber("Free", "N/A"), 0);
    EXPECT_EQ(compareByNumber("1.25", "1.3"), -1);
}

}  // namespace
}  // namespace lanewise::edit
