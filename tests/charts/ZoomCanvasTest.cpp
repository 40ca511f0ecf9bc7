// A zoomable canvas's press, drag and release in each mouse mode: the view-port calls they
// make, the redraws, the zoomed flag, ZoomInButton and the cursor; the zoom-out command and
// the redraw by tab; the kit's view port under the reset.
#include "charts/zoom/ZoomCanvas.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lanewise::charts {
namespace {

std::string str(int v) {
    return std::to_string(v);
}

// Records every call; answers as the case says.
class RecordingView : public ZoomView {
public:
    // This flag answers canZoomIn alone. The next one answers zoomAt, zoomTo and dragTo alike, so
    // a case says with one value whether the view port reports a change.
    bool canZoom = true;
    bool changes = true;
    std::vector<std::string> calls;

    bool canZoomIn(int d) override {
        calls.push_back("canZoomIn(" + str(d) + ")");
        return canZoom;
    }
    bool zoomAt(int d, int x, int y, double r) override {
        // The ratio is recorded in tenths as a whole number, so 2.0 reads "20/10" and the expected
        // text does not depend on how a double is printed.
        calls.push_back("zoomAt(" + str(d) + "," + str(x) + "," + str(y) + "," + str(int(r * 10)) +
                        "/10)");
        return changes;
    }
    bool zoomTo(int d, int x1, int y1, int x2, int y2) override {
        calls.push_back("zoomTo(" + str(d) + "," + str(x1) + "," + str(y1) + "," + str(x2) + "," +
                        str(y2) + ")");
        return changes;
    }
    void startDrag() override { calls.push_back("startDrag"); }
    bool dragTo(int d, int dx, int dy) override {
        calls.push_back("dragTo(" + str(d) + "," + str(dx) + "," + str(dy) + ")");
        return changes;
    }
    void clearAllRanges() override { calls.push_back("clearAllRanges"); }
    void showWholeRange() override { calls.push_back("showWholeRange"); }
};

// Keeps the cursor, the bands and the release count in fields of their own and logs the other
// calls by name, so a test can compare the call list exactly without those in the way. The canvas
// id is dropped, and so is the cursor given to the zoom-out button: the records cannot tell which
// canvas a call was for.
class FakeCanvasWindow : public ZoomCanvasWindow {
public:
    bool zoomIn = false;
    int releases = 0;
    ChartCursor cursor = ChartCursor::StandardPointer;
    std::vector<QRect> bands;
    std::vector<std::string> calls;

    bool zoomInDown() override { return zoomIn; }
    // Clears the flag that zoomInDown answers from, so the next press finds the button up. The
    // count shows how often the release came, which the flag alone could not.
    void releaseZoomIn() override {
        zoomIn = false;
        ++releases;
    }
    void setCanvasCursor(ZoomCanvasId, ChartCursor c) override { cursor = c; }
    void drawRubberBand(ZoomCanvasId, const QRect& band) override { bands.push_back(band); }
    void clearRubberBand(ZoomCanvasId) override { calls.push_back("clearRubberBand"); }
    void newRubberBandTile() override { calls.push_back("newRubberBandTile"); }
    void clearChartPicture(ZoomCanvasId) override { calls.push_back("clearChartPicture"); }
    void enableZoomButtons() override { calls.push_back("enableZoomButtons"); }
    void setZoomOutButtonCursor(ChartCursor) override { calls.push_back("zoomOutCursor"); }
};

// Holds the state a canvas works on. The canvas writes through to these fields and the tests read
// the results here, so a Hub must outlive its canvas. It must also stay where it is, because the
// redraw callback keeps its address.
struct Hub {
    RecordingView view;
    FakeCanvasWindow window;
    bool zoomed = false;
    // No case uses a point at -1, so a corner that still reads -1 after a gesture was never
    // written.
    int StartX = -1, StartY = -1, StartX2 = -1, StartY2 = -1;
    bool isMouseDown = false;
    int redraws = 0;

    ZoomCanvas canvas(ZoomCanvasId id = ZoomCanvasId::Laps) {
        return {id,     view,
                zoomed, {StartX, StartY, StartX2, StartY2, isMouseDown},
                window, [this] { ++redraws; }};
    }
};

// One row of the table: the state before the press, the pointer's path, then what is expected.
// Rows are filled by position, so a field added in the middle shifts the values after it in each
// row.
struct Gesture {
    const char* name;
    bool button;  // ZoomInButton down
    bool zoomed;
    bool canZoom;
    bool changes;
    QPoint press;
    // May be empty. The button then goes up with no drag before it, and the release point alone
    // decides between a click and a band.
    std::vector<QPoint> drags;
    QPoint release;
    // After the press.
    ChartCursor pressCursor;
    // After the release.
    std::vector<std::string> calls;
    // Not the same as "the zoom worked": a zoom refused by canZoomIn still redraws once, while a
    // zoom or pan whose view port reports no change redraws nothing.
    int redraws;
    bool zoomedAfter;
    bool buttonAfter;
    ChartCursor releaseCursor;
    // One rectangle for each drag in zoom mode, from the press to the pointer, with its origin at
    // the top left whichever way the pointer went: a press at (200,150) dragged to (180,140) gives
    // QRect(180,140,20,10).
    std::vector<QRect> bands;
};

TEST(ZoomCanvasTest, PressDragAndReleaseInEachMode) {
    using C = ChartCursor;
    // The first three rows fix the border between click and band. Two pixels off in both
    // directions is still a click, which zooms at the release point; three pixels in either
    // direction alone make a band. zoomTo gets the release point first and the press second, in
    // the order they come, so a band dragged up and left is passed as 120,90,200,150.
    const Gesture cases[] = {
        {"zoom click, two pixels each way",
         true,
         false,
         true,
         true,
         {100, 80},
         {},
         {102, 78},
         C::StandardPointer,
         {"canZoomIn(2)", "zoomAt(2,102,78,20/10)"},
         1,
         true,
         false,
         C::HandOpen,
         {}},
        {"zoom three pixels across is a band",
         true,
         false,
         true,
         true,
         {100, 80},
         {{103, 80}},
         {103, 80},
         C::StandardPointer,
         {"canZoomIn(2)", "zoomTo(2,103,80,100,80)"},
         1,
         true,
         false,
         C::HandOpen,
         {QRect(100, 80, 3, 0)}},
        {"zoom three pixels down is a band",
         true,
         true,
         true,
         true,
         {100, 80},
         {},
         {100, 77},
         C::StandardPointer,
         {"canZoomIn(2)", "zoomTo(2,100,77,100,80)"},
         1,
         true,
         false,
         C::HandOpen,
         {}},
        {"band dragged up and left",
         true,
         true,
         true,
         true,
         {200, 150},
         {{180, 140}, {120, 90}},
         {120, 90},
         C::StandardPointer,
         {"canZoomIn(2)", "zoomTo(2,120,90,200,150)"},
         1,
         true,
         false,
         C::HandOpen,
         {QRect(180, 140, 20, 10), QRect(120, 90, 80, 60)}},
        {"band of no width",
         true,
         false,
         true,
         true,
         {50, 50},
         {{50, 60}},
         {50, 60},
         C::StandardPointer,
         {"canZoomIn(2)", "zoomTo(2,50,60,50,50)"},
         1,
         true,
         false,
         C::HandOpen,
         {QRect(50, 50, 0, 10)}},
        {"zoom at the limit redraws unchanged",
         true,
         true,
         false,
         true,
         {100, 80},
         {{150, 120}},
         {150, 120},
         C::StandardPointer,
         {"canZoomIn(2)"},
         1,
         true,
         false,
         C::HandOpen,
         {QRect(100, 80, 50, 40)}},
        {"zoom that changes nothing draws nothing",
         true,
         false,
         true,
         false,
         {100, 80},
         {},
         {101, 81},
         C::StandardPointer,
         {"canZoomIn(2)", "zoomAt(2,101,81,20/10)"},
         0,
         true,
         false,
         C::HandOpen,
         {}},
        {"pan from the press",
         false,
         true,
         true,
         true,
         {100, 80},
         {{110, 85}, {130, 70}},
         {130, 70},
         C::HandClosed,
         {"startDrag", "dragTo(2,10,5)", "dragTo(2,30,-10)"},
         2,
         true,
         false,
         C::HandOpen,
         {}},
        {"pan that moves nothing",
         false,
         true,
         true,
         false,
         {100, 80},
         {{90, 80}},
         {90, 80},
         C::HandClosed,
         {"startDrag", "dragTo(2,-10,0)"},
         0,
         true,
         false,
         C::HandOpen,
         {}},
        {"pick mode drags nothing",
         false,
         false,
         true,
         true,
         {100, 80},
         {{140, 120}},
         {140, 120},
         C::StandardPointer,
         {},
         0,
         false,
         false,
         C::HandOpen,
         {}},
    };
    for (const Gesture& g : cases) {
        SCOPED_TRACE(g.name);
        // A fresh hub for each row, since the zoomed flag, the corners and the recorded calls
        // would otherwise carry over from the row before.
        Hub hub;
        hub.zoomed = g.zoomed;
        hub.window.zoomIn = g.button;
        hub.view.canZoom = g.canZoom;
        hub.view.changes = g.changes;
        ZoomCanvas canvas = hub.canvas();
        EXPECT_TRUE(mouseDown(canvas, g.press.x(), g.press.y()));
        EXPECT_TRUE(hub.isMouseDown);
        // Checked before any drag, because the release sets the cursor again: a pan shows the
        // closed hand only between press and release.
        EXPECT_EQ(hub.window.cursor, g.pressCursor);
        EXPECT_EQ(hub.StartX, g.press.x());
        EXPECT_EQ(hub.StartY, g.press.y());
        for (const QPoint& at : g.drags) {
            mouseDrag(canvas, at.x(), at.y());
        }
        // The release does no dragging of its own. In the row that goes from (100,80) to (100,77)
        // without a drag no band is drawn, yet the zoom still uses the release point.
        mouseUp(canvas, g.release.x(), g.release.y());
        EXPECT_FALSE(hub.isMouseDown);
        EXPECT_EQ(hub.view.calls, g.calls);
        EXPECT_EQ(hub.redraws, g.redraws);
        EXPECT_EQ(hub.zoomed, g.zoomedAfter);
        EXPECT_EQ(hub.window.zoomIn, g.buttonAfter);
        // A zoom release lets the button go exactly once, even when the zoom was refused or
        // changed nothing. Pan and pick leave the button alone.
        EXPECT_EQ(hub.window.releases, g.button ? 1 : 0);
        EXPECT_EQ(hub.window.cursor, g.releaseCursor);
        EXPECT_EQ(hub.window.bands, g.bands);
        // Every zoom release takes its band away, also after a redraw that drew nothing (the
        // hub's redraw draws nothing); a pan keeps the band's corner.
        EXPECT_EQ(hub.window.calls, g.button ? std::vector<std::string>{"clearRubberBand"}
                                             : std::vector<std::string>{});
        // The second corner depends on the mode. In zoom mode it follows the drags, in pick mode
        // it stays at the press even if the pointer moves, and a pan never writes it.
        if (g.button || !g.zoomed) {
            // The last drag counts, not the release: with no drags the corner is still the press,
            // although the release may lie a few pixels away.
            const QPoint corner = g.drags.empty() ? g.press : g.drags.back();
            EXPECT_EQ(QPoint(hub.StartX2, hub.StartY2), g.button ? corner : g.press);
        } else {
            EXPECT_EQ(QPoint(hub.StartX2, hub.StartY2), QPoint(-1, -1));
        }
    }
}

TEST(ZoomCanvasTest, TheCursorOfAMoveTellsTheMode) {
    // The button outranks the zoomed flag: with both set the mode is Zoom. The flag only decides
    // between Pan and Pick once the button is up.
    struct Case {
        bool button;
        bool zoomed;
        MouseMode mode;
        ChartCursor cursor;
    } const cases[] = {
        {true, false, MouseMode::Zoom, ChartCursor::MagnifyLarger},
        {true, true, MouseMode::Zoom, ChartCursor::MagnifyLarger},
        {false, true, MouseMode::Pan, ChartCursor::HandOpen},
        {false, false, MouseMode::Pick, ChartCursor::StandardPointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + std::to_string(c.zoomed));
        EXPECT_EQ(mouseMode(c.button, c.zoomed), c.mode);
        EXPECT_EQ(modeCursor(c.button, c.zoomed), c.cursor);
    }
}

// A zoom whose redraw declines to draw (the lap chart of a log it cannot chart) leaves the
// canvas unzoomed: the next press picks instead of starting a pan.
TEST(ZoomCanvasTest, AZoomTheChartDeclinesLeavesThePressAPick) {
    // The drawn run is the control: it shows that the same gesture does leave the canvas zoomed
    // when the redraw goes through.
    for (const bool declines : {false, true}) {
        SCOPED_TRACE(declines ? "declined" : "drawn");
        Hub hub;
        hub.window.zoomIn = true;
        hub.view.canZoom = true;
        hub.view.changes = true;
        ZoomCanvas canvas = hub.canvas(ZoomCanvasId::Laps);
        // Replaces the callback from the hub, so it has to count the redraw itself. Clearing the
        // flag in here stands for a chart that declines to draw.
        canvas.redraw = [&] {
            ++hub.redraws;
            if (declines) {
                hub.zoomed = false;
            }
        };
        mouseDown(canvas, 100, 80);
        mouseDrag(canvas, 150, 120);
        mouseUp(canvas, 150, 120);
        EXPECT_EQ(hub.redraws, 1);
        // This fixes an order: the flag must be set before the redraw runs. Set afterwards, it
        // would overwrite the chart's refusal and the canvas would count as zoomed.
        EXPECT_EQ(hub.zoomed, !declines);
        hub.view.calls.clear();
        int picks = 0;
        // The release has let the zoom-in button go, so this press chooses between pan and pick by
        // the zoomed flag alone. The callback runs only for a pick.
        mouseDown(canvas, 5, 6, [&] { ++picks; });
        EXPECT_EQ(picks, declines ? 1 : 0);
    }
}

TEST(ZoomCanvasTest, OnlyAPickModePressPicksAndThePickDecidesWhatFollows) {
    struct Case {
        const char* name;
        bool button;
        bool zoomed;
        // With this set the press starts as a pick and ends by starting a drag, so the zoomed flag
        // has to be read again after the callback, not just before it.
        bool zoomsDuringPick;  // the pick leaves the chart zoomed
        int picks;
        std::vector<std::string> calls;
    } const cases[] = {
        {"pick mode", false, false, false, 1, {}},
        {"zoom mode", true, false, false, 0, {}},
        {"pan mode", false, true, false, 0, {"startDrag"}},
        {"a pick that zoomed starts a pan", false, false, true, 1, {"startDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        hub.zoomed = c.zoomed;
        hub.window.zoomIn = c.button;
        ZoomCanvas canvas = hub.canvas(ZoomCanvasId::Technique);
        int picks = 0;
        EXPECT_TRUE(mouseDown(canvas, 5, 6, [&] {
            ++picks;
            // The flag is only ever raised here, so a row that starts out zoomed stays zoomed.
            hub.zoomed = hub.zoomed || c.zoomsDuringPick;
        }));
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(hub.view.calls, c.calls);
    }
}

TEST(ZoomCanvasTest, OpeningACanvasShowsTheWholeChart) {
    for (const ZoomCanvasId id :
         {ZoomCanvasId::Progress, ZoomCanvasId::Technique, ZoomCanvasId::Laps}) {
        Hub hub;
        // Starts from a cursor other than the expected one, so that the check below fails if
        // opening the canvas does not set it.
        hub.window.cursor = ChartCursor::HandOpen;
        ZoomCanvas canvas = hub.canvas(id);
        canvasOpened(canvas);
        EXPECT_EQ(hub.view.calls, std::vector<std::string>{"showWholeRange"});
        EXPECT_EQ(hub.window.cursor, ChartCursor::StandardPointer);
        // Only the laps canvas leaves the zoom buttons to the charts.
        std::vector<std::string> expected{"newRubberBandTile"};
        if (id != ZoomCanvasId::Laps) {
            expected.push_back("enableZoomButtons");
        }
        EXPECT_EQ(hub.window.calls, expected);
    }
}

TEST(ZoomCanvasTest, ZoomOutResetsTheChartOfTheTabShownOnly) {
    // Tab numbers are not chart indexes: tabs 0 and 1 match theirs, but the third chart is on tab
    // 4, and tabs 2, 3 and 5 have no chart to reset.
    struct Case {
        int tab;
        int reset;  // index of the chart reset, -1 for none
    } const cases[] = {{0, 0}, {1, 1}, {2, -1}, {3, -1}, {4, 2}, {5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        RecordingView views[3];
        bool zoomed[3] = {true, true, true};
        std::vector<std::string> order;
        auto chart = [&](ZoomCanvasId id, int i) {
            // The index is captured by value because it is a parameter of this helper and is gone
            // by the time the callback runs. The arrays outlive the call and are captured by
            // reference.
            return ZoomOutChart{id, views[i], zoomed[i], [&order, &views, i] {
                                    order.push_back("fullRange");
                                    // Logged among the view's own calls, so that the comparison
                                    // below also fixes when the callback runs: before
                                    // clearAllRanges and showWholeRange.
                                    views[i].calls.push_back("fullRange");
                                }};
        };
        const ZoomableCharts charts{chart(ZoomCanvasId::Progress, 0),
                                    chart(ZoomCanvasId::Technique, 1),
                                    chart(ZoomCanvasId::Laps, 2)};
        FakeCanvasWindow window;
        // The button and the cursor start away from their defaults, so a change to either, or the
        // lack of one, can be seen.
        window.zoomIn = true;
        window.cursor = ChartCursor::HandOpen;
        ZoomOutButton_Action(c.tab, charts, window);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Only the chart on the tab shown loses its zoomed flag; the other two keep their zoom
            // for when their tab is opened.
            EXPECT_EQ(zoomed[i], i != c.reset);
            const std::vector<std::string> reset{"fullRange", "clearAllRanges", "showWholeRange"};
            EXPECT_EQ(views[i].calls, i == c.reset ? reset : std::vector<std::string>{});
        }
        const std::vector<std::string> shown{"clearChartPicture", "newRubberBandTile",
                                             "zoomOutCursor"};
        EXPECT_EQ(window.calls, c.reset < 0 ? std::vector<std::string>{} : shown);
        EXPECT_EQ(window.cursor,
                  c.reset < 0 ? ChartCursor::HandOpen : ChartCursor::StandardPointer);
        // A pressed zoom-in button stays pressed.
        EXPECT_TRUE(window.zoomIn);
    }
}

TEST(ZoomCanvasTest, RedrawDrawsTheZoomedChartOfTheTabShown) {
    // Chart1 belongs to tab 4; tabs 2 and 3 must draw nothing rather than fall through to a
    // neighbouring chart.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"ProgressChart1"}}, {1, {"TechniqueChart1"}}, {2, {}}, {3, {}}, {4, {"Chart1"}}};
    for (const auto& [tab, expected] : cases) {
        SCOPED_TRACE(tab);
        testing::RecordingSteps steps;
        redraw(tab, steps);
        EXPECT_EQ(steps.calls, expected);
    }
}

// The kit's own view port under the reset: the whole chart again, and the chart just drawn
// still the one a zoom works on.
TEST(ZoomCanvasTest, AResetViewPortZoomsOnTheChartLastDrawn) {
    chartkit::ViewPort viewport;
    // Stands in for a drawn chart: it gives the view port a plot area at (100,40), 400 wide and
    // 300 high, which the pixel positions below refer to.
    viewport.setChartMetrics(QStringLiteral("plot=100,40,400,300;x=0,1"));
    ViewPortZoom zoom(viewport);
    zoom.showWholeRange();
    // Asserted, because the reset below would prove nothing if the view port had not been zoomed
    // first.
    ASSERT_TRUE(zoom.zoomAt(kZoomDirection, 200, 100, 4.0));
    zoom.clearAllRanges();
    zoom.showWholeRange();
    EXPECT_EQ(viewport.getViewPortLeft(), 0.0);
    EXPECT_EQ(viewport.getViewPortTop(), 0.0);
    EXPECT_EQ(viewport.getViewPortWidth(), 1.0);
    EXPECT_EQ(viewport.getViewPortHeight(), 1.0);
    EXPECT_EQ(viewport.getZoomInWidthLimit(), 0.001);
    EXPECT_EQ(viewport.getZoomOutWidthLimit(), 0.8);
    // The reset must not drop the plot area: zoomTo needs it to turn pixels into fractions of the
    // chart.
    EXPECT_EQ(viewport.plotArea(), QRect(100, 40, 400, 300));
    // The band over the plot's second quarter across shows that quarter.
    ASSERT_TRUE(zoom.zoomTo(kZoomDirection, 200, 40, 300, 340));
    // The band starts 200 - 100 = 100 pixels into a plot 400 wide, which is 0.25, and is 100
    // pixels wide, another 0.25. This only comes out if the view was whole again before the zoom.
    EXPECT_DOUBLE_EQ(viewport.getViewPortLeft(), 0.25);
    EXPECT_DOUBLE_EQ(viewport.getViewPortWidth(), 0.25);
}

}  // namespace
}  // namespace lanewise::charts
