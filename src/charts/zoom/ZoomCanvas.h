#pragma once
// The zoomable chart canvases (progress, technique, laps): what a press, a drag and a release
// do in each mouse mode, the cursor that tells the mode, the canvases' set-up when they open,
// the zoom-out command and the redraw of the zoomed chart of the tab shown. The window shows;
// these decide.

#include "hub/Window1Steps.h"
#include "platform/chartkit/ViewPort.h"

#include <QRect>
#include <functional>

namespace lanewise::charts {

// Zooms and drags move the view across and down alike.
inline constexpr int kZoomDirection = chartkit::kDirectionHorizontalVertical;
// A release nearer the press than this, across and down, is a click.
inline constexpr int kClickSlop = 3;

// Zoom: a rubber band zooms on release. Pan: a drag moves the zoomed view. Pick: a press
// picks what lies under it (where the chart has a pick); a drag does nothing.
enum class MouseMode { Pick, Zoom, Pan };
MouseMode mouseMode(bool zoomInDown, bool zoomed);

enum class ChartCursor { StandardPointer, MagnifyLarger, MagnifySmaller, HandOpen, HandClosed };
// The cursor a move over a zoomable canvas shows: what a press would do.
ChartCursor modeCursor(bool zoomInDown, bool zoomed);

// The view port's calls as the canvases make them.
class ZoomView {
public:
    virtual bool canZoomIn(int direction) = 0;
    virtual bool zoomAt(int direction, int x, int y, double ratio) = 0;
    virtual bool zoomTo(int direction, int x1, int y1, int x2, int y2) = 0;
    virtual void startDrag() = 0;
    virtual bool dragTo(int direction, int dx, int dy) = 0;
    virtual void clearAllRanges() = 0;
    // The whole chart, zoomable in to a thousandth and out to 0.8.
    virtual void showWholeRange() = 0;

protected:
    ~ZoomView() = default;
};

// The calls made on a chart's own view port.
class ViewPortZoom final : public ZoomView {
public:
    explicit ViewPortZoom(chartkit::ViewPort& viewport) : v_(viewport) {}
    bool canZoomIn(int direction) override;
    bool zoomAt(int direction, int x, int y, double ratio) override;
    bool zoomTo(int direction, int x1, int y1, int x2, int y2) override;
    void startDrag() override;
    bool dragTo(int direction, int dx, int dy) override;
    // Keeps the plot area of the chart last drawn: the next zoom works on that chart.
    void clearAllRanges() override;
    void showWholeRange() override;

private:
    chartkit::ViewPort& v_;
};

enum class ZoomCanvasId { Progress, Technique, Laps };

// The main window as a zoomable canvas sees it.
class ZoomCanvasWindow {
public:
    // ZoomInButton's Value, and its release after a zoom.
    virtual bool zoomInDown() = 0;
    virtual void releaseZoomIn() = 0;
    virtual void setCanvasCursor(ZoomCanvasId canvas, ChartCursor cursor) = 0;
    // The translucent tile stretched over the band, above the chart's picture, replacing the
    // band of the drag before; an empty band shows no tile. Gone with the next picture.
    virtual void drawRubberBand(ZoomCanvasId canvas, const QRect& band) = 0;
    virtual void clearRubberBand(ZoomCanvasId canvas) = 0;
    // A new rubber-band tile: red, its grey mask letting a fifth of it through.
    virtual void newRubberBandTile() = 0;
    // Blanks the canvas's chart picture over the canvas's size; nothing without a picture.
    virtual void clearChartPicture(ZoomCanvasId canvas) = 0;
    virtual void enableZoomButtons() = 0;
    virtual void setZoomOutButtonCursor(ChartCursor cursor) = 0;

protected:
    ~ZoomCanvasWindow() = default;
};

// The press of the last zoomable canvas pressed; every canvas sets it at its own press.
struct DragState {
    int& StartX;
    int& StartY;
    int& StartX2;
    int& StartY2;
    bool& isMouseDown;
};

// One zoomable canvas: its view port, its zoomed flag, the press state, the window and the
// redraw of the zoomed chart of the tab shown.
struct ZoomCanvas {
    ZoomCanvasId id;
    ZoomView& view;
    bool& zoomed;
    DragState drag;
    ZoomCanvasWindow& window;
    std::function<void()> redraw;
};

// The canvas's open event: its view port shows the whole chart, a new rubber-band tile, the
// standard pointer; the progress and technique canvases also enable the zoom buttons.
void canvasOpened(ZoomCanvas& canvas);

// A press: in pick mode the pick runs first (where given); then a pan starts (closed hand,
// the drag's origin) or the press becomes the rubber band's first corner. Always true, so the
// canvas keeps the drag and the release.
bool mouseDown(ZoomCanvas& canvas, int x, int y, const std::function<void()>& pick = {});
// A drag: pans by the offset from the press, redrawing when the view moved; or stretches the
// rubber band from the press to the pointer.
void mouseDrag(ZoomCanvas& canvas, int x, int y);
// A release: with ZoomInButton down it zooms (a click by 2 about the point, else to the band)
// and redraws, then the chart counts as zoomed, the button pops up and the hand shows; else
// only the open hand.
void mouseUp(ZoomCanvas& canvas, int x, int y);
// The rubber band from the press to the moving corner, whichever way it was dragged.
QRect rubberBand(int startX, int startY, int x, int y);

// The chart of a zoomable tab as the zoom-out command resets it.
struct ZoomOutChart {
    ZoomCanvasId id;
    ZoomView& view;
    bool& zoomed;
    std::function<void()> fullRange;
};

struct ZoomableCharts {
    ZoomOutChart progress;
    ZoomOutChart technique;
    ZoomOutChart laps;
};

// The zoom-out command: the chart of the tab shown drawn over its whole range, its view port
// reset to the whole chart, a new tile, and the chart no longer zoomed. Graphs tabs 0 (the
// progress chart), 1 (the technique chart) and 4 (the laps chart); other tabs do nothing.
void ZoomOutButton_Action(int graphsTab, const ZoomableCharts& charts, ZoomCanvasWindow& window);

// The zoomed chart of a zoomable tab drawn within its view port: 4 the laps chart, 0 the
// progress chart, 1 the technique chart; other tabs draw nothing.
void redraw(int graphsTab, Window1Steps& steps);

}  // namespace lanewise::charts
