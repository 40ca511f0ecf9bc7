/*
 * Turns presses, drags and releases on a chart canvas into view-port calls, working out the mouse
 * mode afresh at each event from the zoom-in button and the canvas's zoomed flag. A press stores
 * its point in the shared drag state, and later drags and the release measure against it. A
 * release with the button down zooms, redraws and lets the button up, so the next press pans
 * unless the redraw cleared the flag. The zoom-out command takes the chart of the tab shown back
 * to its whole range and clears that flag.
 */
#include "charts/zoom/ZoomCanvas.h"

#include "charts/ChartTabs.h"
#include "platform/DebugLog.h"

#include <cstdlib>

namespace lanewise::charts {

// The button outranks the zoomed flag, so a chart that is already zoomed can be zoomed further.
MouseMode mouseMode(bool zoomInDown, bool zoomed) {
    if (zoomInDown) {
        return MouseMode::Zoom;
    }
    return zoomed ? MouseMode::Pan : MouseMode::Pick;
}

ChartCursor modeCursor(bool zoomInDown, bool zoomed) {
    switch (mouseMode(zoomInDown, zoomed)) {
        case MouseMode::Zoom:
            return ChartCursor::MagnifyLarger;
        case MouseMode::Pan:
            return ChartCursor::HandOpen;
        case MouseMode::Pick:
            break;
    }
    return ChartCursor::StandardPointer;
}

bool ViewPortZoom::canZoomIn(int direction) {
    return v_.canZoomIn(direction);
}

bool ViewPortZoom::zoomAt(int direction, int x, int y, double ratio) {
    return v_.zoomAt(direction, x, y, ratio);
}

bool ViewPortZoom::zoomTo(int direction, int x1, int y1, int x2, int y2) {
    return v_.zoomTo(direction, x1, y1, x2, y2);
}

void ViewPortZoom::startDrag() {
    v_.startDrag();
}

bool ViewPortZoom::dragTo(int direction, int dx, int dy) {
    return v_.dragTo(direction, dx, dy);
}

void ViewPortZoom::clearAllRanges() {
    v_.clearAllRanges();
}

// Sizes and offsets are fractions of the chart, so 1.0 from 0.0 covers all of it on both axes. The
// two limits concern the width; none is set here for the height.
void ViewPortZoom::showWholeRange() {
    v_.setViewPortHeight(1.0);
    v_.setViewPortTop(0.0);
    v_.setViewPortWidth(1.0);
    v_.setViewPortLeft(0.0);
    v_.setZoomInWidthLimit(0.001);
    v_.setZoomOutWidthLimit(0.8);
}

void canvasOpened(ZoomCanvas& canvas) {
    canvas.view.showWholeRange();
    canvas.window.newRubberBandTile();
    canvas.window.setCanvasCursor(canvas.id, ChartCursor::StandardPointer);
    if (canvas.id != ZoomCanvasId::Laps) {
        canvas.window.enableZoomButtons();
    }
}

bool mouseDown(ZoomCanvas& canvas, int x, int y, const std::function<void()>& pick) {
    ZoomCanvasWindow& w = canvas.window;
    DragState& d = canvas.drag;
    if (pick && mouseMode(w.zoomInDown(), canvas.zoomed) == MouseMode::Pick) {
        pick();
    }
    d.isMouseDown = true;
    // The pick may have run anything; the mode is read again.
    if (mouseMode(w.zoomInDown(), canvas.zoomed) == MouseMode::Pan) {
        w.setCanvasCursor(canvas.id, ChartCursor::HandClosed);
        d.StartX = x;
        d.StartY = y;
        canvas.view.startDrag();
        return true;
    }
    // Pick mode arrives here as well as Zoom. Both corners start at the press, and mouseUp
    // measures the click distance from it.
    d.StartX = x;
    d.StartX2 = x;
    d.StartY = y;
    d.StartY2 = y;
    qCDebug(lcLanewise) << (canvas.id == ZoomCanvasId::Laps ? "starting drag" : "starting drag...");
    return true;
}

// The smaller coordinates give the corner: a press at (50, 80) with the pointer at (20, 100) gives
// left 20, top 80, width 30, height 20.
QRect rubberBand(int startX, int startY, int x, int y) {
    return QRect(std::min(startX, x), std::min(startY, y), std::abs(x - startX),
                 std::abs(y - startY));
}

// In a pan, a press at x = 100 followed by moves to 110 and 130 hands dragTo 10 and then 30,
// matching the origin startDrag took at the press.
void mouseDrag(ZoomCanvas& canvas, int x, int y) {
    DragState& d = canvas.drag;
    switch (mouseMode(canvas.window.zoomInDown(), canvas.zoomed)) {
        case MouseMode::Pan:
            // The offset always runs from the press, not from the drag before.
            if (canvas.view.dragTo(kZoomDirection, x - d.StartX, y - d.StartY) && canvas.redraw) {
                canvas.redraw();
            }
            return;
        case MouseMode::Zoom:
            d.StartX2 = x;
            d.StartY2 = y;
            canvas.window.drawRubberBand(canvas.id, rubberBand(d.StartX, d.StartY, x, y));
            return;
        case MouseMode::Pick:
            return;
    }
}

void mouseUp(ZoomCanvas& canvas, int x, int y) {
    ZoomCanvasWindow& w = canvas.window;
    DragState& d = canvas.drag;
    d.isMouseDown = false;
    // With the button up there is nothing left to do but the cursor: a pan has already moved and
    // redrawn the view during its drags.
    if (!w.zoomInDown()) {
        w.setCanvasCursor(canvas.id, ChartCursor::HandOpen);
        return;
    }
    // Both distances must stay below 3: from (100, 100), a release at (102, 98) is a click, while
    // one at (103, 100) zooms to a band.
    const bool click = std::abs(x - d.StartX) < kClickSlop && std::abs(y - d.StartY) < kClickSlop;
    // Zoomed before the redraw: a chart that declines to draw clears it again, so the next
    // press picks rather than pans.
    canvas.zoomed = true;
    if (canvas.view.canZoomIn(kZoomDirection)) {
        const bool changed = click ? canvas.view.zoomAt(kZoomDirection, x, y, 2.0)
                                   : canvas.view.zoomTo(kZoomDirection, x, y, d.StartX, d.StartY);
        if (changed && canvas.redraw) {
            canvas.redraw();
        }
    } else if (canvas.redraw) {
        // At the zoom-in limit the chart is drawn again as it was.
        canvas.redraw();
    }
    // The band ends with its press, whether the zoom changed nothing or the chart declined to
    // draw (a log it cannot chart): no band is left behind.
    w.clearRubberBand(canvas.id);
    // Once the button is up the mode depends on the zoomed flag alone.
    w.releaseZoomIn();
    w.setCanvasCursor(canvas.id, ChartCursor::HandOpen);
}

void ZoomOutButton_Action(int graphsTab, const ZoomableCharts& charts, ZoomCanvasWindow& window) {
    const ZoomOutChart* shown = nullptr;
    switch (graphsTab) {
        case kLapsTab:
            shown = &charts.laps;
            break;
        case kProgressTab:
            shown = &charts.progress;
            break;
        case kTechniqueTab:
            shown = &charts.technique;
            break;
        default:
            return;
    }
    const ZoomOutChart& chart = *shown;
    const ZoomCanvasId id = chart.id;
    window.setCanvasCursor(id, ChartCursor::StandardPointer);
    window.clearChartPicture(id);
    if (chart.fullRange) {
        chart.fullRange();
    }
    // On the view port the full-range drawing has just put in place.
    chart.view.clearAllRanges();
    chart.view.showWholeRange();
    window.newRubberBandTile();
    window.setZoomOutButtonCursor(ChartCursor::StandardPointer);
    // Cleared last, so the full-range drawing still runs with the flag as the zoom left it.
    chart.zoomed = false;
}

void redraw(int graphsTab, Window1Steps& steps) {
    switch (graphsTab) {
        case kLapsTab:
            steps.Chart1();
            return;
        case kProgressTab:
            steps.ProgressChart1();
            return;
        case kTechniqueTab:
            steps.TechniqueChart1();
            return;
        default:
            return;
    }
}

}  // namespace lanewise::charts
