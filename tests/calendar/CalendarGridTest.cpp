// The month grid: which dates its 42 cells hold, where month boundaries fall, the cells'
// colours and rectangles, and the hit test that takes a cell's date back.
#include "calendar/CalendarGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lanewise;
using namespace lanewise::calendar;

namespace {

struct MonthCase {
    int year;
    int month;
    QDate firstCell;
    int firstOfMonth;  // cell of the 1st
    int lastOfMonth;   // cell of the month's last day
    QDate lastCell;    // cell 41
};

// Worked out on a wall calendar: the Monday on or before the 1st, the month's length
// (leap years 2000 and 2016, not 2100), and the 14 to 5 days of the next month at the end.
const MonthCase kMonths[] = {
    {2010, 2, QDate(2010, 2, 1), 0, 27, QDate(2010, 3, 14)},    // Monday 1st, 28 days: 4 rows
    {2016, 2, QDate(2016, 2, 1), 0, 28, QDate(2016, 3, 13)},    // leap February on a Monday
    {2015, 2, QDate(2015, 1, 26), 6, 33, QDate(2015, 3, 8)},    // Sunday 1st
    {2015, 8, QDate(2015, 7, 27), 5, 35, QDate(2015, 9, 6)},    // 31 days from a Saturday
    {2013, 1, QDate(2012, 12, 31), 1, 31, QDate(2013, 2, 10)},  // begins in the year before
    {2012, 12, QDate(2012, 11, 26), 5, 35, QDate(2013, 1, 6)},  // ends in the year after
    {2000, 2, QDate(2000, 1, 31), 1, 29, QDate(2000, 3, 12)},   // century leap year
    {2100, 2, QDate(2100, 2, 1), 0, 27, QDate(2100, 3, 14)},    // century, not a leap year
    {2100, 12, QDate(2100, 11, 29), 2, 32, QDate(2101, 1, 9)},  // last month of the store
};

GridInput input(int year, int month) {
    GridInput in;
    in.year = year;
    in.month = month;
    in.timeOfDay = QTime(9, 41, 7);
    in.canvasWidth = 424;
    in.canvasHeight = 166;
    return in;
}

}  // namespace

TEST(MonthGrid, CellsOfGivenMonths) {
    for (const MonthCase& c : kMonths) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        const MonthGrid grid = buildMonthGrid(input(c.year, c.month));
        ASSERT_EQ(grid.cells.size(), 42u);
        EXPECT_EQ(grid.firstOfMonth, QDate(c.year, c.month, 1));
        EXPECT_EQ(grid.cells[0].date, c.firstCell);
        EXPECT_EQ(grid.cells[0].date.dayOfWeek(), Qt::Monday);
        EXPECT_EQ(grid.cells[c.firstOfMonth].date, QDate(c.year, c.month, 1));
        EXPECT_EQ(grid.cells[c.lastOfMonth].date.month(), c.month);
        EXPECT_EQ(grid.cells[c.lastOfMonth + 1].date.day(), 1);
        EXPECT_EQ(grid.cells[41].date, c.lastCell);

        for (int i = 0; i < 42; ++i) {
            SCOPED_TRACE(i);
            const GridCell& cell = grid.cells[i];
            const bool shown = i >= c.firstOfMonth && i <= c.lastOfMonth;
            EXPECT_EQ(cell.fill, shown ? colours::kShownMonth : colours::kOtherMonth);
            EXPECT_EQ(cell.firstOfMonth, i == c.firstOfMonth || i == c.lastOfMonth + 1);
            EXPECT_EQ(cell.dayText, QString::number(cell.date.day()));
            if (i > 0) {
                EXPECT_EQ(grid.cells[i - 1].date.daysTo(cell.date), 1);
            }
        }
    }
}

TEST(MonthGrid, TodayAndTheSelectedDayWhereverTheyLie) {
    GridInput in = input(2015, 2);
    in.today = QDate(2015, 1, 27);    // in the previous month's cells
    in.selected = QDate(2015, 3, 2);  // in the next month's cells
    MonthGrid grid = buildMonthGrid(in);
    EXPECT_EQ(grid.cells[1].fill, colours::kToday);
    EXPECT_EQ(grid.cells[35].fill, colours::kSelected);
    EXPECT_EQ(grid.cells[2].fill, colours::kOtherMonth);

    in.today = QDate(2015, 2, 14);
    in.selected = QDate(2015, 2, 14);  // the selected day wins
    grid = buildMonthGrid(in);
    EXPECT_EQ(grid.cells[19].fill, colours::kSelected);

    in.selected = QDate(2016, 2, 14);  // a year away: nothing selected in this grid
    grid = buildMonthGrid(in);
    EXPECT_EQ(grid.cells[19].fill, colours::kToday);
    for (const GridCell& cell : grid.cells) {
        EXPECT_NE(cell.fill, colours::kSelected);
    }
}

TEST(MonthGrid, RectanglesFrameAndGround) {
    const MonthGrid grid = buildMonthGrid(input(2015, 8));
    EXPECT_EQ(grid.cellWidth, 58);   // Int(424 / 7 - 2)
    EXPECT_EQ(grid.cellHeight, 25);  // Int(166 / 6 - 2)
    EXPECT_EQ(grid.frame, QRect(0, 0, 422, 166));
    EXPECT_EQ(grid.ground, QRect(1, 1, 420, 162));
    EXPECT_EQ(grid.cells[0].rect, QRect(2, 2, 58, 25));
    EXPECT_EQ(grid.cells[6].rect, QRect(362, 2, 58, 25));
    EXPECT_EQ(grid.cells[7].rect, QRect(2, 29, 58, 25));
    EXPECT_EQ(grid.cells[41].rect, QRect(362, 137, 58, 25));

    // At the window's minimum width the canvas is 399 wide: rows still hold seven cells.
    GridInput narrow = input(2015, 8);
    narrow.canvasWidth = 399;
    const MonthGrid small = buildMonthGrid(narrow);
    EXPECT_EQ(small.cellWidth, 55);
    EXPECT_EQ(small.cells[6].rect.top(), 2);
    EXPECT_EQ(small.cells[7].rect.topLeft(), QPoint(2, 29));
}

TEST(MonthGrid, ResDateHoldsFortyTwoDaysAtOneTimeOfDay) {
    const MonthGrid grid = buildMonthGrid(input(2013, 1));
    const std::vector<double> res = grid.resDate();
    ASSERT_EQ(res.size(), 42u);
    for (int i = 0; i < 42; ++i) {
        const QDateTime back = dateTimeFromTotalSeconds(res[i]);
        EXPECT_EQ(back.date(), QDate(2012, 12, 31).addDays(i));
        EXPECT_EQ(back.time(), QTime(9, 41, 7));
    }
}

TEST(MonthGrid, AYearWithoutDatesGivesNoCells) {
    // There is no year 0: nothing to paint and nothing a press could pick.
    EXPECT_TRUE(buildMonthGrid(input(0, 5)).cells.empty());
    EXPECT_TRUE(buildMonthGrid(input(0, 5)).resDate().empty());
    // A month outside 1..12 carries into the next year, as dates do.
    EXPECT_EQ(buildMonthGrid(input(2014, 13)).firstOfMonth, QDate(2015, 1, 1));
}

TEST(MonthGrid, WeekdayAndTextSizes) {
    EXPECT_EQ(Wkday(QDate(2015, 2, 2)), 1);  // Monday
    EXPECT_EQ(Wkday(QDate(2015, 2, 7)), 6);
    EXPECT_EQ(Wkday(QDate(2015, 2, 8)), 7);  // Sunday
    const struct {
        int txtsize, grid, header;
    } sizes[] = {{8, 6, 8}, {14, 12, 14}, {15, 14, 14}, {20, 14, 14}};
    for (const auto& s : sizes) {
        EXPECT_EQ(calendarTextSize(s.txtsize), s.grid) << s.txtsize;
        EXPECT_EQ(weekdayTextSize(s.txtsize), s.header) << s.txtsize;
    }
}

TEST(TotalSeconds, RoundTripsDateAndTimeOfDay) {
    const QDateTime cases[] = {
        QDateTime(QDate(1, 1, 1), QTime(0, 0)),
        QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2015, 3, 29), QTime(2, 30)),  // a missing hour in some zones
        QDateTime(QDate(2100, 12, 31), QTime(12, 0)),
    };
    for (const QDateTime& dt : cases) {
        const QDateTime back = dateTimeFromTotalSeconds(totalSeconds(dt.date(), dt.time()));
        EXPECT_EQ(back.date(), dt.date());
        EXPECT_EQ(back.time(), dt.time());
    }
    EXPECT_FALSE(dateTimeFromTotalSeconds(0.0).isValid());
    EXPECT_FALSE(dateTimeFromTotalSeconds(-5.0).isValid());
    EXPECT_FALSE(dateTimeFromTotalSeconds(std::nan("")).isValid());
    EXPECT_FALSE(dateTimeFromTotalSeconds(std::numeric_limits<double>::infinity()).isValid());
}

TEST(HitTest, CellEdgesOfA424By166Canvas) {
    const struct {
        int x, y;
        std::optional<int> cell;
    } cases[] = {
        {0, 0, 0},   {60, 0, 0},     {61, 0, 1},    {0, 27, 0},   {0, 28, 7},
        {61, 28, 8}, {423, 165, 41}, {423, 0, 6},   {0, 165, 35}, {-1, 0, {}},
        {0, -1, {}}, {424, 10, {}},  {10, 166, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cellAt(c.x, c.y, 424, 166), c.cell) << c.x << "," << c.y;
    }
    EXPECT_EQ(cellAt(0, 0, 0, 166), std::nullopt);
    EXPECT_EQ(cellAt(0, 0, 424, 0), std::nullopt);
}

TEST(HitTest, PressPicksTheCellDateOrNothingBeforeThePainting) {
    const std::vector<double> res = buildMonthGrid(input(2013, 1)).resDate();
    // The painted cell 1 starts at x = 62; the hit test counts its whole seventh from 60.57.
    const auto picked = SelectDate(res, 61, 28, 424, 166);
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, QDateTime(QDate(2013, 1, 8), QTime(9, 41, 7)));
    EXPECT_EQ(SelectDate(res, 0, 0, 424, 166)->date(), QDate(2012, 12, 31));
    EXPECT_EQ(SelectDate(res, 423, 165, 424, 166)->date(), QDate(2013, 2, 10));

    EXPECT_EQ(SelectDate({}, 61, 28, 424, 166), std::nullopt);
    EXPECT_EQ(SelectDate(res, 500, 28, 424, 166), std::nullopt);
    const std::vector<double> partial(res.begin(), res.begin() + 10);
    EXPECT_EQ(SelectDate(partial, 423, 165, 424, 166), std::nullopt);
}
