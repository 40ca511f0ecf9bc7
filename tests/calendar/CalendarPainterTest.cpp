// The month grid painted again over its own picture, as the calendar paints at every press:
// whatever changed since (the shown day, a day's marks, the month, today, the picture itself),
// the picture is pixel for pixel the one a painting into a fresh picture gives.
#include "calendar/CalendarGrid.h"
#include "calendar/CalendarPainter.h"
#include "calendar/DayMarks.h"
#include "logtext/LogFilter.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <optional>

using namespace lanewise;
using namespace lanewise::calendar;
using lanewise::testing::makeLog;

namespace {

// What a painting of the grid reads.
struct Month {
    GridInput grid;
    DayMarksInput marks;
    QStringList names;
    int textSize = 6;
};

Month june2015(int width, int height) {
    Month m;
    m.grid.year = 2015;
    m.grid.month = 6;
    m.grid.today = QDate(2015, 6, 10);
    m.grid.selected = QDate(2015, 6, 10);
    m.grid.canvasWidth = width;
    m.grid.canvasHeight = height;
    m.marks.key = logfilter::Key::All;
    m.marks.units = QStringLiteral("m");
    for (int i = 1; i <= 12; ++i) {
        m.names << QStringLiteral("Monatsname%1").arg(i);
    }
    return m;
}

std::optional<QRegion> paint(QImage& picture, Store& store, const Month& m) {
    return paintMonthGrid(picture, buildMonthGrid(m.grid), m.names, m.textSize, store, m.marks);
}

// The pixels that differ between two pictures of one size, outside the region.
int differingOutside(const QImage& a, const QImage& b, const QRegion& region) {
    int outside = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            outside += a.pixel(x, y) != b.pixel(x, y) && !region.contains(QPoint(x, y));
        }
    }
    return outside;
}

QImage fresh(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

void addSwim(Store& store, const QDate& day, int lengths) {
    store.addLog(
        day, makeLog({.user = 1, .type = "Swim", .lengths = lengths, .sets = {{.poolLength = 0}}}));
}

struct RepaintCase {
    const char* name;
    QSize canvas;
    int textSize;
    // What changes between the two paintings, of the month and the store.
    std::function<void(Month&, Store&)> change;
    // Whether the picture stays as it was.
    bool unchanged = false;
};

class RepaintedGrid : public ::testing::TestWithParam<RepaintCase> {};

// And what the painting says it painted holds every pixel that changed, so that the canvas
// puts only that part on the screen.
TEST_P(RepaintedGrid, LooksAsAFreshPaintingAndTellsWhereItChanged) {
    const RepaintCase& c = GetParam();
    Store store;
    addSwim(store, QDate(2015, 6, 3), 40);
    store.addLog(QDate(2015, 6, 3),
                 makeLog({.user = 1, .type = "Chrono", .lengths = 8, .sets = {{.poolLength = 0}}}));
    addSwim(store, QDate(2015, 6, 17), 20);
    addSwim(store, QDate(2015, 7, 1), 12);
    Month month = june2015(c.canvas.width(), c.canvas.height());
    month.textSize = c.textSize;
    // Wider than the grid: the picture keeps what lies right of the frame.
    QImage picture = fresh(c.canvas + QSize(9, 0));
    EXPECT_FALSE(paint(picture, store, month)) << "a first painting paints all";
    c.change(month, store);
    const QImage before = picture.copy();
    const std::optional<QRegion> changed = paint(picture, store, month);

    QImage expected = fresh(picture.size());
    paint(expected, store, month);
    EXPECT_EQ(picture, expected);
    if (changed) {
        EXPECT_EQ(differingOutside(before, picture, *changed), 0);
    }
    if (c.unchanged) {
        ASSERT_TRUE(changed);
        EXPECT_TRUE(changed->isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RepaintedGrid,
    ::testing::Values(
        RepaintCase{"Nothing", {424, 166}, 6, [](Month&, Store&) {}, true},
        // Read again through the store's way in that may write: the same contents.
        RepaintCase{"TheStoreReadForWriting",
                    {424, 166},
                    6,
                    [](Month&, Store& s) { (void)s.day(QDate(2015, 6, 3)); }},
        RepaintCase{"TheMonthNamesOfAnotherLanguage",
                    {424, 166},
                    6,
                    [](Month& m, Store&) { m.names[6] = QStringLiteral("Heinäkuu"); }},
        RepaintCase{"AnotherFilter",
                    {424, 166},
                    6,
                    [](Month& m, Store&) { m.marks.key = logfilter::Key::Stopwatch; }},
        RepaintCase{"Yards",
                    {424, 166},
                    6,
                    [](Month& m, Store&) {
                        m.marks.metric = false;
                        m.marks.units = QStringLiteral("yds");
                    }},
        RepaintCase{"ShownDayMoves",
                    {424, 166},
                    6,
                    [](Month& m, Store&) { m.grid.selected = QDate(2015, 6, 3); }},
        RepaintCase{"ShownDayInTheNextMonth",
                    {424, 166},
                    6,
                    [](Month& m, Store&) { m.grid.selected = QDate(2015, 7, 1); }},
        RepaintCase{"TodayMoves",
                    {424, 166},
                    6,
                    [](Month& m, Store&) { m.grid.today = QDate(2015, 6, 11); }},
        RepaintCase{"ADayGetsASwim",
                    {424, 166},
                    6,
                    [](Month&, Store& s) { addSwim(s, QDate(2015, 6, 18), 40); }},
        // A mark wider than its cell reaches into its neighbours.
        RepaintCase{"AMarkGrowsPastItsCell",
                    {210, 120},
                    9,
                    [](Month&, Store& s) { addSwim(s, QDate(2015, 6, 17), 4000); }},
        RepaintCase{"AnotherMonth", {424, 166}, 6, [](Month& m, Store&) { m.grid.month = 7; }},
        RepaintCase{"AnotherTextSize", {424, 166}, 6, [](Month& m, Store&) { m.textSize = 9; }},
        // Month names longer than their cells run over the days beside them: a day selected
        // beside one, or the day under it, is painted with the name over it again.
        RepaintCase{"BesideAMonthNameThatRunsOver",
                    {140, 90},
                    9,
                    [](Month& m, Store&) { m.grid.selected = QDate(2015, 7, 2); }},
        RepaintCase{"UnderAMonthNameThatRunsOver",
                    {140, 90},
                    9,
                    [](Month& m, Store&) { m.grid.selected = QDate(2015, 7, 1); }}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.name); });

// A picture painted into by anything else since is painted again whole.
TEST(RepaintedGridPicture, PaintedOverSinceIsPaintedWhole) {
    Store store;
    addSwim(store, QDate(2015, 6, 3), 40);
    const Month month = june2015(424, 166);
    QImage picture = fresh({424, 166});
    paint(picture, store, month);
    {
        QPainter p(&picture);
        p.fillRect(QRect(0, 0, 200, 80), Qt::magenta);
    }
    paint(picture, store, month);

    QImage expected = fresh(picture.size());
    paint(expected, store, month);
    EXPECT_EQ(picture, expected);
}

}  // namespace
