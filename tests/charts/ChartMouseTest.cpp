// The charts' picks and moves against a fake window: a press on a day's point shows that day,
// with and without a stroke filter and across month and year ends; a month bar moves the
// calendar to its month; a set's mark selects its row, whatever its label says; a move keeps
// the pointer for the chart's tip only on the chart's own tab and for the logs it is for.
#include "TrendFixtures.h"
#include "charts/trends/TrendCharts.h"
#include "charts/zoom/ChartMouse.h"
#include "support/LogCapture.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lanewise::charts {
namespace {

using namespace lanewise::testing;
using chartkit::HotSpot;
using chartkit::ImageMapHandler;

// Presses and moves the mouse over chart hot spots and compares what the fake window and the
// recorded steps were told. A Hub holds the state, and its mouse() binds that state into a
// ChartMouse, so what a handler writes can be read back from the Hub. Day picks take their
// coordinates directly, while presses on the month and set charts use the point last kept in the
// Hub, by a move or by the test itself. Window calls go into one ordered list, so a wrong order
// fails as well as a wrong call. This clock time is the one a picked day must carry.
const QTime kClock(10, 42, 7);

// Answers the handlers' questions from plain fields and records what they ask for. Calendar, tab
// and row calls share one list, while hover timers and cursors have lists of their own, so a test
// of a pick can compare its calls exactly without cursor changes getting in. The zoom and rubber
// band methods do nothing.
class FakeMouseWindow : public ChartMouseWindow {
public:
    int tab = 0;
    bool zoomIn = false;
    int rows = 0;
    std::vector<std::string> calls;
    std::vector<HoverTimer> restarted;
    std::vector<std::pair<ZoomCanvasId, ChartCursor>> cursors;

    bool zoomInDown() override { return zoomIn; }
    void releaseZoomIn() override {}
    void setCanvasCursor(ZoomCanvasId id, ChartCursor c) override { cursors.emplace_back(id, c); }
    void drawRubberBand(ZoomCanvasId, const QRect&) override {}
    void clearRubberBand(ZoomCanvasId) override {}
    void newRubberBandTile() override {}
    void clearChartPicture(ZoomCanvasId) override {}
    void enableZoomButtons() override {}
    void setZoomOutButtonCursor(ChartCursor) override {}
    int graphsTab() override { return tab; }
    // Changes the answer of graphsTab() too, so after a pick has switched the tab, a later handler
    // on the same window sees the new one.
    void setGraphsTab(int t) override {
        tab = t;
        calls.push_back("Graphs=" + std::to_string(t));
    }
    void setLogPanelTab(int t) override { calls.push_back("LogPanel=" + std::to_string(t)); }
    void setScrollValue(int month) override { calls.push_back("month=" + std::to_string(month)); }
    // The two words keep a refresh that erases apart from one that does not; kShownDay expects the
    // plain one, so a pick that passed true would fail.
    void refreshCalender(bool erase) override {
        calls.push_back(erase ? "Calender erased" : "Calender");
    }
    void refreshLogDetails() override { calls.push_back("LogDetails"); }
    int setRowCount() override { return rows; }
    void selectOnlySetRow(int row) override { calls.push_back("row=" + std::to_string(row)); }
    void restartHoverTimer(HoverTimer t) override { restarted.push_back(t); }
    // The date lies years after the stored logs, so a pick that took today's date instead of the
    // point's would show up at once; only the time of day may come from here.
    QDateTime now() override { return QDateTime(QDate(2030, 6, 1), kClock); }
};

// The main window's properties the mouse reads and writes.
struct Hub {
    Store store;
    QDateTime drawlogdate{QDate(2024, 3, 5), QTime(8, 0)};
    int Year = 2024;
    // Index of the shown log among the logs of drawlogdate's day, counted from 0 and with deleted
    // logs included.
    int reallog = 0;
    int UserNumber = 1;
    std::optional<ImageMapHandler> prog, tech, log, total;
    chartkit::ImageMapText techMap;
    // Kept pointer positions as x, y pairs: 0 and 1 progress, 2 and 3 technique, 4 and 5 sets, 6
    // and 7 totals, 8 and 9 laps. They start at 0, which the tests read as "no move was kept".
    int hover[10] = {};
    bool ProgChartIsZoomed = false, TechChartIsZoomed = false, LapChartIsZoomed = false;
    FakeMouseWindow window;
    RecordingSteps steps;

    // The members are bound by position, so their order must match ChartMouse's own fields; two
    // hover values swapped would still compile. The result refers to this Hub, so a later change
    // to a member is seen by a mouse made earlier, and the Hub must outlive it.
    ChartMouse mouse() {
        return {{store,
                 drawlogdate,
                 Year,
                 reallog,
                 UserNumber,
                 prog,
                 tech,
                 techMap,
                 log,
                 total,
                 hover[0],
                 hover[1],
                 hover[2],
                 hover[3],
                 hover[4],
                 hover[5],
                 hover[6],
                 hover[7],
                 hover[8],
                 hover[9],
                 ProgChartIsZoomed,
                 TechChartIsZoomed,
                 LapChartIsZoomed},
                window,
                steps};
    }
};

// What follows the "month=" call when a day is shown. The tests put the month in front themselves,
// as it depends on the day.
const std::vector<std::string> kShownDay = {"Calender", "LogDetails", "Graphs=3"};
const std::vector<std::string> kShowSteps = {"clearcanvas", "SelectLog", "DrawLogs"};

// The defaults give a log that counts for the Hub's user 1: a swim, not deleted. Each test changes
// just the argument it is about. Note that dayLog takes the type before the user, the other way
// round from here.
Log swimOf(const char* stroke, int user = 1, const char* type = "Swim",
           const char* edited = "New") {
    return dayLog({poolSet(8, 16, "00:04:00", 512, stroke)}, type, user, edited);
}

// Swims over a year end, a month end and a leap day; the latest has no backstroke.
Store ends() {
    // The last entry belongs to user 2, so the latest day of user 1 is 1 March, a freestyle day.
    // Backstroke falls on 31 December, 1 January, 1 February and 29 February, so neighbouring
    // picks cross a year end and a month end.
    return datedStore({{QDate(2023, 12, 31), swimOf("Back")},
                       {QDate(2024, 1, 1), swimOf("Back")},
                       {QDate(2024, 1, 31), swimOf("Free")},
                       {QDate(2024, 2, 1), swimOf("Back")},
                       {QDate(2024, 2, 29), swimOf("Back")},
                       {QDate(2024, 3, 1), swimOf("Free")},
                       {QDate(2024, 3, 2), swimOf("Free", 2)}});
}

// Builds the real chart for each filter and presses the centre of each of its hot spots, so the
// collected days, the chart's x values and the pick's way back from x to a date are checked
// together.
TEST(ChartMouseTest, APressOnADayPointShowsThatDayWithAndWithoutAFilter) {
    for (const char* filter : {"", "Back", "Free"}) {
        SCOPED_TRACE(filter);
        for (const bool technique : {false, true}) {
            SCOPED_TRACE(technique ? "technique" : "progress");
            Hub hub;
            hub.store = ends();
            TrendChartOptions o;
            o.StrokeFilter2 = QString::fromLatin1(filter);
            // Wide enough that no two days' points overlap.
            o.canvas = o.logGraph = QSize(1800, 400);
            // Must name the same user and stroke as the Hub and the chart options, or the days
            // collected here would not be those of the chart that is pressed.
            const DayFilter f{1, o.StrokeFilter2, true};
            std::vector<QDate> days;
            std::unique_ptr<chartkit::XYChart> chart;
            if (technique) {
                const DailyTechnique t = collectDailyTechnique(hub.store, f);
                days = t.TechDates;
                chart = buildTechniqueChart(t, o);
            } else {
                const DailyVolume v = collectDailyVolume(hub.store, f);
                days = v.dates;
                chart = buildProgressChart(v, o);
            }
            (technique ? hub.tech : hub.prog).emplace(chart->getHotSpots(QStringLiteral("myurl")));
            const std::vector<HotSpot> spots = (technique ? hub.tech : hub.prog)->hotSpots();
            ASSERT_FALSE(spots.empty());
            // A set, because a chart may have more than one hot spot for a day; only the distinct
            // days are compared at the end.
            std::set<QDate> pressed;
            for (const HotSpot& spot : spots) {
                // The Hub is kept from one press to the next, as in a running window, so the
                // recorded calls must be emptied or the exact comparisons below would see those of
                // the press before.
                hub.window.calls.clear();
                hub.steps.calls.clear();
                ChartMouse m = hub.mouse();
                const QPoint at = spot.area.center();
                technique ? pickTechniqueDay(m, at.x(), at.y())
                          : pickProgressDay(m, at.x(), at.y());
                const QDate day = hub.drawlogdate.date();
                // spot.x is the day's start in seconds, so the check turns the picked date back
                // into seconds. A pick that was a day off at a month or year end would differ by
                // 86400.
                EXPECT_EQ(daySeconds(day), spot.x) << qPrintable(day.toString());
                EXPECT_EQ(hub.drawlogdate.time(), kClock);
                EXPECT_EQ(hub.Year, day.year());
                // For the point of 31 December 2023 this gives "month=12", with hub.Year at 2023;
                // the calendar is moved before it is refreshed.
                std::vector<std::string> expected{"month=" + std::to_string(day.month())};
                expected.insert(expected.end(), kShownDay.begin(), kShownDay.end());
                EXPECT_EQ(hub.window.calls, expected);
                EXPECT_EQ(hub.steps.calls, kShowSteps);
                pressed.insert(day);
            }
            // Every day of the chart is reached from its own point.
            EXPECT_EQ(pressed, std::set<QDate>(days.begin(), days.end()));
        }
    }
}

// A press that hits no point differs by chart: progress does nothing, while technique shows the
// kept day again, provided the user has a swim to show. Neither may change the kept day.
TEST(ChartMouseTest, APressBesideThePointsOrWithoutASwimToShow) {
    struct Case {
        const char* name;
        Store store;
        bool technique;
        bool shows;  // the displays of the shown day come again
    };
    // The last three rows show how 1990 divides the years. The user's own stopwatch log of 1995
    // keeps the 1985 swim from counting, another user's log of 2000 does not, and with 1985 alone
    // in the store there is nothing to show.
    const Case cases[] = {
        {"progress, beside the points", ends(), false, false},
        {"technique, beside the points", ends(), true, true},
        {"stopwatch logs only", datedStore({{QDate(2024, 1, 3), swimOf("Free", 1, "Chrono")}}),
         true, false},
        {"deleted swims only",
         datedStore({{QDate(2024, 1, 3), swimOf("Free", 1, "Swim", "Deleted")}}), true, false},
        {"another user's swims only", datedStore({{QDate(2024, 1, 3), swimOf("Free", 2)}}), true,
         false},
        {"a 1990s stopwatch log hides older swims",
         datedStore({{QDate(1985, 5, 1), swimOf("Free")},
                     {QDate(1995, 5, 1), swimOf("Free", 1, "Chrono")}}),
         true, false},
        {"older swims count when nothing of the user is newer",
         datedStore({{QDate(1985, 5, 1), swimOf("Free")}, {QDate(2000, 5, 1), swimOf("Free", 2)}}),
         true, true},
        {"no year from 1990 on", datedStore({{QDate(1985, 5, 1), swimOf("Free")}}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        hub.store = c.store;
        // The only point covers pixels 100 to 108 both ways, so the press at (10, 10) misses it.
        hub.prog.emplace(
            std::vector<HotSpot>{{QRect(100, 100, 9, 9), "myurl", daySeconds(QDate(2024, 1, 1))}});
        hub.tech = hub.prog;
        const QDateTime before = hub.drawlogdate;
        ChartMouse m = hub.mouse();
        c.technique ? pickTechniqueDay(m, 10, 10) : pickProgressDay(m, 10, 10);
        // Holds for the rows that show the day again too: the time is not replaced by the clock's
        // when no point was hit.
        EXPECT_EQ(hub.drawlogdate, before);
        if (c.shows) {
            // March comes from the Hub's kept day, 5 March 2024, not from the point on 1 January.
            std::vector<std::string> expected{"month=3"};
            expected.insert(expected.end(), kShownDay.begin(), kShownDay.end());
            EXPECT_EQ(hub.window.calls, expected);
            EXPECT_EQ(hub.steps.calls, kShowSteps);
        } else {
            EXPECT_TRUE(hub.window.calls.empty());
            EXPECT_TRUE(hub.steps.calls.empty());
        }
    }
}

// The technique chart's pick notes its map's first x text whenever there is a swim to show,
// and the moment picked, in the seconds of the chart's x axis, when a point is hit; the
// progress chart's pick notes neither.
TEST(ChartMouseTest, TheTechniquePickWritesItsMapAndThePickedMoment) {
    const std::vector<HotSpot> spots{
        {QRect(100, 100, 9, 9), "myurl", daySeconds(QDate(2024, 1, 1))}};
    struct Case {
        const char* name;
        Store store;
        bool technique;
        QPoint at;
        QStringList lines;
    };
    // 10:42:07 on 1 January 2024.
    const QStringList onThePoint = {"totseconds= 1704067200&", "c= 1704105727"};
    // The third row presses right on the point and still expects no line, so the check for a swim
    // to show comes before both notes.
    const Case cases[] = {
        {"technique, on the point", ends(), true, {104, 104}, onThePoint},
        {"technique, beside the points", ends(), true, {10, 10}, {"totseconds= 1704067200&"}},
        {"technique, no swim to show",
         datedStore({{QDate(2024, 1, 3), swimOf("Free", 1, "Chrono")}}),
         true,
         {104, 104},
         {}},
        {"progress, on the point", ends(), false, {104, 104}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        hub.store = c.store;
        hub.prog.emplace(spots);
        hub.tech.emplace(spots);
        // Made from the same spots as the hot spot handler, so the first x text in the map and the
        // x of the point hit are the same number.
        hub.techMap = chartkit::ImageMapText(chartkit::imageMapText(spots));
        // Has to exist before the press, and anew for each case, so that it holds the lines of
        // that press alone.
        LogCapture capture;
        ChartMouse m = hub.mouse();
        c.technique ? pickTechniqueDay(m, c.at.x(), c.at.y())
                    : pickProgressDay(m, c.at.x(), c.at.y());
        QStringList lines;
        // Other lines may be logged during a pick; only the two kinds under test are kept, in the
        // order written, so the map's text must come before the moment.
        for (const QString& line : capture.lines()) {
            if (line.startsWith(QStringLiteral("totseconds= ")) ||
                line.startsWith(QStringLiteral("c= "))) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

// The month comes from the bar's x value, counted from 0, and not from its label: the bar with x 0
// gives "month=1" and the one with x 11 gives "month=12".
TEST(ChartMouseTest, EachMonthBarMovesTheCalendarToItsMonth) {
    Hub hub;
    hub.window.tab = kTotalsTab;
    hub.Year = 2024;
    // One kept log in April is enough for the whole year; the bars of months without logs move the
    // calendar as well.
    hub.store = datedStore({{QDate(2024, 4, 2), swimOf("Free")}});
    // Bars labelled as a language might: the first word is no month name.
    std::vector<HotSpot> bars;
    for (int m = 0; m < 12; ++m) {
        // Bars are 30 wide and 40 apart, so x = 115 + 40 * m falls in the middle of bar m: for m =
        // 11 the bar covers 540 to 569 and the pointer is at 555.
        bars.push_back({QRect(100 + 40 * m, 50, 30, 200), "myurl", double(m),
                        QStringLiteral("  %1 bar").arg(m)});
    }
    hub.total.emplace(bars);
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        hub.window.calls.clear();
        ChartMouse mouse = hub.mouse();
        // The press takes no coordinates, so this move has to come first to keep the point it will
        // use.
        TotalsGraph_MouseMove(mouse, 115 + 40 * m, 200);
        EXPECT_FALSE(TotalsGraph_MouseDown(mouse));
        EXPECT_EQ(hub.window.calls, std::vector<std::string>{"month=" + std::to_string(m + 1)});
    }
    // Beside the bars nothing moves.
    hub.window.calls.clear();
    ChartMouse mouse = hub.mouse();
    // Replaces the point kept on the last bar; without this move the press would give "month=12"
    // again.
    TotalsGraph_MouseMove(mouse, 5, 5);
    EXPECT_FALSE(TotalsGraph_MouseDown(mouse));
    EXPECT_TRUE(hub.window.calls.empty());
}

TEST(ChartMouseTest, AMonthBarPressNeedsItsTabAndAYearWithAKeptLog) {
    struct Case {
        const char* name;
        int tab;
        Store store;
        bool moves;
    };
    // The first row's log belongs to user 2 and the press still works: it asks for a log in the
    // year that is not deleted, whoever swam it. A move over the same chart is stricter and wants
    // a log of the user's own.
    const Case cases[] = {
        {"the monthly tab", kTotalsTab, datedStore({{QDate(2024, 4, 2), swimOf("Free", 2)}}), true},
        {"another tab", kProgressTab, datedStore({{QDate(2024, 4, 2), swimOf("Free")}}), false},
        {"a year of deleted logs", kTotalsTab,
         datedStore({{QDate(2024, 4, 2), swimOf("Free", 1, "Swim", "Deleted")}}), false},
        {"an empty year", kTotalsTab, datedStore({{QDate(2023, 4, 2), swimOf("Free")}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        hub.window.tab = c.tab;
        hub.store = c.store;
        // The bar covers (0, 0), where the untouched hover fields point, so no move is needed and
        // only the tab and the store decide. Its x of 6 stands for July, "month=7".
        hub.total.emplace(std::vector<HotSpot>{{QRect(0, 0, 20, 20), "myurl", 6.0}});
        ChartMouse m = hub.mouse();
        EXPECT_FALSE(TotalsGraph_MouseDown(m));  // at the kept point (0, 0)
        EXPECT_EQ(hub.window.calls,
                  c.moves ? std::vector<std::string>{"month=7"} : std::vector<std::string>{});
    }
}

TEST(ChartMouseTest, ASetMarkSelectsTheRowOfItsIndexWhateverItsLabel) {
    struct Case {
        const char* name;
        int tab;
        const char* edited;
        int reallog;
        QPoint kept;
        std::vector<std::string> calls;
    };
    // Marks are 20 wide and 30 apart, so (65, 30) lies on the mark with index 2, which covers 60
    // to 79. At (95, 30) the mark has index 3, past the table's rows 0 to 2, and then not even the
    // panel's tab is changed.
    const Case cases[] = {
        {"third mark", kSetsTab, "New", 1, {65, 30}, {"LogPanel=2", "row=2"}},
        {"first mark", kSetsTab, "Edited", 1, {5, 30}, {"LogPanel=2", "row=0"}},
        {"beside the marks", kSetsTab, "New", 1, {65, 300}, {}},
        {"a mark past the table's rows", kSetsTab, "New", 1, {95, 30}, {}},
        {"the shown log deleted", kSetsTab, "Deleted", 1, {65, 30}, {}},
        {"no log at reallog", kSetsTab, "New", 2, {65, 30}, {}},
        {"another tab", kLapsTab, "New", 1, {65, 30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        const QDate day(2024, 3, 5);
        // A deleted log ahead of the shown one: reallog, not logselected, names the log shown.
        hub.store = datedStore({{day, swimOf("Free", 1, "Swim", "Deleted")},
                                {day, swimOf("Free", 1, "Swim", c.edited)}});
        // The day has two logs: 0 is the deleted one, 1 the one shown, and 2 is past the end.
        hub.reallog = c.reallog;
        hub.window.tab = c.tab;
        hub.window.rows = 3;
        std::vector<HotSpot> marks;
        for (int i = 0; i < 4; ++i) {
            // A set word with a blank in it.
            marks.push_back({QRect(30 * i, 20, 20, 20), "myurl", double(i),
                             QStringLiteral("Série de nage %1").arg(i + 1)});
        }
        hub.log.emplace(marks);
        // The point is set directly instead of by a move, so the press is tested alone, even on a
        // tab where a move would not have been kept.
        hub.hover[4] = c.kept.x();
        hub.hover[5] = c.kept.y();
        ChartMouse m = hub.mouse();
        EXPECT_FALSE(LogGraph_MouseDown(m));
        EXPECT_EQ(hub.window.calls, c.calls);
    }
}

TEST(ChartMouseTest, AMoveKeepsThePointerForItsTipOnlyWhereItShould) {
    enum Chart { Prog, Tech, Lap, Log, Totals };
    struct Case {
        const char* name;
        Chart chart;
        int tab;
        const char* type;
        int user;
        const char* edited;
        bool kept;
    };
    // The charts ask for different things. Progress, technique and sets look at the tab alone, so
    // technique keeps the point even for another user's deleted log. Laps also needs the shown log
    // to be the user's, not deleted and of type SwimHR; totals needs a log of the user's in the
    // year that is not deleted, of whatever type.
    const Case cases[] = {
        {"progress on its tab", Prog, kProgressTab, "Swim", 1, "New", true},
        {"progress on another tab", Prog, kTechniqueTab, "Swim", 1, "New", false},
        {"technique on its tab", Tech, kTechniqueTab, "Chrono", 2, "Deleted", true},
        {"technique on another tab", Tech, kProgressTab, "Swim", 1, "New", false},
        {"sets on its tab", Log, kSetsTab, "Swim", 1, "New", true},
        {"sets on another tab", Log, kLapsTab, "Swim", 1, "New", false},
        {"laps of a SwimHR log", Lap, kLapsTab, "SwimHR", 1, "New", true},
        {"laps of another tab", Lap, kSetsTab, "SwimHR", 1, "New", false},
        {"laps of another user's log", Lap, kLapsTab, "SwimHR", 2, "New", false},
        {"laps of a deleted log", Lap, kLapsTab, "SwimHR", 1, "Deleted", false},
        {"laps of a stopwatch log", Lap, kLapsTab, "HRChrono", 1, "New", false},
        {"totals of a year with the user's log", Totals, kTotalsTab, "Chrono", 1, "New", true},
        {"totals of a year of others' logs", Totals, kTotalsTab, "Swim", 2, "New", false},
        {"totals of a year of deleted logs", Totals, kTotalsTab, "Swim", 1, "Deleted", false},
        {"totals on another tab", Totals, kSetsTab, "Swim", 1, "New", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        hub.store = datedStore({{QDate(2024, 3, 5), swimOf("Free", c.user, c.type, c.edited)}});
        hub.window.tab = c.tab;
        ChartMouse m = hub.mouse();
        void (*move)(ChartMouse&, int, int) = nullptr;
        // Points at the x of the chart's pair in hover; kept[1] is its y.
        int* kept = nullptr;
        HoverTimer timer{};
        switch (c.chart) {
            case Prog:
                move = ProgressGraph_MouseMove, kept = &hub.hover[0], timer = HoverTimer::Prog;
                break;
            case Tech:
                move = TechniqueGraph_MouseMove, kept = &hub.hover[2], timer = HoverTimer::Tech;
                break;
            case Log:
                move = LogGraph_MouseMove, kept = &hub.hover[4], timer = HoverTimer::Log;
                break;
            case Totals:
                move = TotalsGraph_MouseMove, kept = &hub.hover[6], timer = HoverTimer::Totals;
                break;
            case Lap:
                move = LapGraph_MouseMove, kept = &hub.hover[8], timer = HoverTimer::Laps;
                break;
        }
        move(m, 17, 23);
        // A second move shows that the newer point replaces the older one and that the timer is
        // started again for each move, not just for the first.
        move(m, 18, 24);
        EXPECT_EQ(kept[0], c.kept ? 18 : 0);
        EXPECT_EQ(kept[1], c.kept ? 24 : 0);
        const std::vector<HoverTimer> twice{timer, timer};
        EXPECT_EQ(hub.window.restarted, c.kept ? twice : std::vector<HoverTimer>{});
        // The zoomable canvases show their mode whatever the tab.
        const bool zoomable = c.chart == Prog || c.chart == Tech || c.chart == Lap;
        // One cursor for each of the two moves, also where the point was dropped, so the cursor is
        // set apart from the checks that decide about the tip.
        EXPECT_EQ(hub.window.cursors.size(), zoomable ? 2u : 0u);
    }
}

TEST(ChartMouseTest, TheLapsMoveOfADayWithoutTheShownLogIsDroppedWhole) {
    Hub hub;
    hub.store = datedStore({{QDate(2024, 3, 5), swimOf("Free", 1, "SwimHR")}});
    hub.window.tab = kLapsTab;
    // The day has one log, at index 0, so 1 names none. Here the move stops before the cursor is
    // set, unlike for a deleted log, which is found but gives no tip.
    hub.reallog = 1;
    ChartMouse m = hub.mouse();
    LapGraph_MouseMove(m, 5, 5);
    EXPECT_TRUE(hub.window.restarted.empty());
    EXPECT_TRUE(hub.window.cursors.empty());
    // A day without logs still shows the cursor of the mode.
    hub.drawlogdate = QDateTime(QDate(2024, 3, 6), QTime(8, 0));
    // Set after the mouse was made, which works because the mouse refers to the Hub's flag; a
    // zoomed laps chart shows the open hand.
    hub.LapChartIsZoomed = true;
    LapGraph_MouseMove(m, 5, 5);
    // Exactly one entry: the first move added none, the second one did.
    EXPECT_EQ(hub.window.cursors, (std::vector<std::pair<ZoomCanvasId, ChartCursor>>{
                                      {ZoomCanvasId::Laps, ChartCursor::HandOpen}}));
}

}  // namespace
}  // namespace lanewise::charts
