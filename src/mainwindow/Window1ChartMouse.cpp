// The main window's chart canvases under the mouse: the zoomable canvases' open handlers,
// presses, drags and releases, every chart canvas's picks and moves, the zoom-out button,
// the redraw of the zoomed chart, and the small chart-view helpers. The charts part decides;
// these join it to the controls.
#include "mainwindow/Window1.h"
#include "mainwindow/Window1Parts.h"

#include "charts/session/BlankChart.h"
#include "charts/zoom/ChartCursors.h"
#include "charts/zoom/ChartMouse.h"
#include "charts/zoom/ViewHelpers.h"
#include "platform/chartkit/PictureBuffers.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace lanewise {

using charts::ZoomCanvasId;

// The charts part's view of the window's state, built afresh for each event.
class Window1::ChartCanvases {
public:
    // In a day press's pauses the canvases stay as they were while the tabs come forward:
    // the mouse there acts on the session charts of the day pressed, put in place first.
    explicit ChartCanvases(Window1& w) : w_(w), s_(w.state_) {
        // Runs on each construction, so every handler that builds a ChartCanvases during the hold
        // draws the hidden charts before it reads any state. Building a second one within the same
        // event would repeat that drawing.
        if (w.chartAreaHeld_) {
            w.drawHiddenSessionCharts(-1);
        }
    }

    // The braces fill the charts part's structure by position, so this list must keep the order of
    // its fields. The three zoomed flags at the end are all bools, and a swap among them would
    // still compile. Everything passed belongs to the window, not to this object, so the result
    // may outlive a temporary ChartCanvases.
    charts::ChartMouse mouse() {
        Window1State& s = s_;
        return {{s.yeararray,
                 s.drawlogdate,
                 s.Year,
                 s.reallog,
                 s.UserNumber,
                 s.mImageMapHandlerProg,
                 s.mImageMapHandlerTech,
                 s.ImageMapStringTech,
                 s.mImageMapHandlerLog,
                 s.mImageMapHandlerTotal,
                 s.HoverXProg,
                 s.HoverYProg,
                 s.HoverXTech,
                 s.HoverYTech,
                 s.HoverXLog,
                 s.HoverYLog,
                 s.HoverXTotal,
                 s.HoverYTotal,
                 s.HoverXLap,
                 s.HoverYLap,
                 s.ProgChartIsZoomed,
                 s.TechChartIsZoomed,
                 s.LapChartIsZoomed},
                *w_.parts_,
                w_};
    }

    // A zoomable canvas's view port and zoomed flag.
    struct Zoom {
        // Both members are references into the window's state, so a change made through a Zoom,
        // even a const one, lands in the window itself.
        chartkit::ViewPort& viewport;
        bool& zoomed;
    };
    // Laps leaves the switch and shares the final return, so every path yields a valid pair of
    // references; there is no default case, which lets a compiler warn when a new canvas id is not
    // handled.
    Zoom zoomOf(ZoomCanvasId id) {
        switch (id) {
            case ZoomCanvasId::Progress:
                return {s_.viewport1, s_.ProgChartIsZoomed};
            case ZoomCanvasId::Technique:
                return {s_.viewport2, s_.TechChartIsZoomed};
            case ZoomCanvasId::Laps:
                break;
        }
        return {s_.viewport, s_.LapChartIsZoomed};
    }

    // Runs an action on one zoomable canvas, its view port's calls made on the window's own.
    template <typename Action>
    auto on(ZoomCanvasId id, Action action) {
        // One set of start and end points and one mouse-down flag serve all three canvases, so
        // only one drag can be under way at a time. The view and the canvas are locals: an action
        // must finish with them before it returns and must not store their addresses. Whatever the
        // action returns is passed on by value, which is how a press reports its bool.
        const Zoom zoom = zoomOf(id);
        charts::ViewPortZoom view(zoom.viewport);
        charts::ZoomCanvas canvas{
            id,          view,
            zoom.zoomed, {s_.StartX, s_.StartY, s_.StartX2, s_.StartY2, s_.isMouseDown},
            *w_.parts_,  [this] { w_.redraw(); }};
        return action(canvas);
    }

    // Hands over all three charts along with the tab number, leaving the choice of which to zoom
    // out to the charts part. Each entry carries the redraw of its own chart, unlike on(), whose
    // redraw goes by the tab in front.
    void zoomOut(int graphsTab) {
        const Zoom p = zoomOf(ZoomCanvasId::Progress);
        const Zoom t = zoomOf(ZoomCanvasId::Technique);
        const Zoom l = zoomOf(ZoomCanvasId::Laps);
        charts::ViewPortZoom progress(p.viewport);
        charts::ViewPortZoom technique(t.viewport);
        charts::ViewPortZoom laps(l.viewport);
        const charts::ZoomableCharts charts{
            {ZoomCanvasId::Progress, progress, p.zoomed, [this] { w_.ProgressChart(); }},
            {ZoomCanvasId::Technique, technique, t.zoomed, [this] { w_.TechniqueChart(); }},
            {ZoomCanvasId::Laps, laps, l.zoomed, [this] { w_.Chart(); }}};
        charts::ZoomOutButton_Action(graphsTab, charts, *w_.parts_);
    }

private:
    Window1& w_;
    Window1State& s_;
};

namespace {

Canvas* zoomCanvas(const Window1Controls& c, ZoomCanvasId id) {
    switch (id) {
        case ZoomCanvasId::Progress:
            return c.ProgressGraph();
        case ZoomCanvasId::Technique:
            return c.TechniqueGraph();
        case ZoomCanvasId::Laps:
            break;
    }
    return c.LapGraph();
}

// Returns a reference so that a caller can replace the window's picture, not just paint on it;
// clearChartPicture depends on this.
QImage& chartPicture(Window1Pictures& p, ZoomCanvasId id) {
    switch (id) {
        case ZoomCanvasId::Progress:
            return p.ProgPic;
        case ZoomCanvasId::Technique:
            return p.TechPic;
        case ZoomCanvasId::Laps:
            break;
    }
    return p.LapPic;
}

}  // namespace

// One ChartCanvases serves the whole loop, so the constructor's drawing step runs at most once
// here rather than once per canvas.
void Window1::openChartCanvases() {
    ChartCanvases canvases(*this);
    for (const ZoomCanvasId id :
         {ZoomCanvasId::Progress, ZoomCanvasId::Technique, ZoomCanvasId::Laps}) {
        canvases.on(id, [](charts::ZoomCanvas& canvas) { charts::canvasOpened(canvas); });
    }
}

// Installs the handlers on controls that must already exist, since their pointers are used at
// once. The handlers outlive this call, so they capture their table entry or function pointer by
// value. The actions inside them capture by reference, which holds only as long as held() runs its
// action before it returns.
void Window1::connectChartMouse() {
    using Move = void (*)(charts::ChartMouse&, int, int);
    struct Zoomable {
        Canvas* canvas;
        ZoomCanvasId id;
        Move move;
        Move pick;
    };
    const Zoomable zoomables[] = {
        {controls_.ProgressGraph(), ZoomCanvasId::Progress, charts::ProgressGraph_MouseMove,
         charts::pickProgressDay},
        {controls_.TechniqueGraph(), ZoomCanvasId::Technique, charts::TechniqueGraph_MouseMove,
         charts::pickTechniqueDay},
        {controls_.LapGraph(), ZoomCanvasId::Laps, charts::LapGraph_MouseMove, nullptr},
    };
    for (const Zoomable& z : zoomables) {
        z.canvas->onMouseDown = [this, z](int x, int y) {
            bool capture = false;
            held([&] {
                ChartCanvases canvases(*this);
                charts::ChartMouse mouse = canvases.mouse();
                std::function<void()> pick;
                // For the lap canvas, whose pick is null, the function stays empty. Wrapping the
                // null pointer in the lambda regardless would make a function that looks callable
                // but crashes when called.
                if (z.pick) {
                    pick = [&] { z.pick(mouse, x, y); };
                }
                // The pick refers to the local mouse object, so the press must be handled inside
                // this block, while that object still exists.
                capture = canvases.on(
                    z.id, [&](charts::ZoomCanvas& c) { return charts::mouseDown(c, x, y, pick); });
            });
            return capture;
        };
        z.canvas->onMouseDrag = [this, z](int x, int y) {
            held([&] {
                ChartCanvases(*this).on(z.id,
                                        [&](charts::ZoomCanvas& c) { charts::mouseDrag(c, x, y); });
            });
        };
        z.canvas->onMouseUp = [this, z](int x, int y) {
            held([&] {
                ChartCanvases(*this).on(z.id,
                                        [&](charts::ZoomCanvas& c) { charts::mouseUp(c, x, y); });
            });
        };
        z.canvas->onMouseMove = [this, z](int x, int y) {
            held([&] {
                charts::ChartMouse mouse = ChartCanvases(*this).mouse();
                z.move(mouse, x, y);
            });
        };
    }
    // For canvases that do not zoom: the press functions take no position, so the coordinates are
    // dropped, and the bool they return is ignored. The handler answers false whatever they
    // report, and these canvases get no drag or release handlers.
    auto pressAt = [this](bool (*press)(charts::ChartMouse&)) {
        return [this, press](int, int) {
            held([&] {
                charts::ChartMouse mouse = ChartCanvases(*this).mouse();
                press(mouse);
            });
            return false;
        };
    };
    auto moveOver = [this](Move move) {
        return [this, move](int x, int y) {
            held([&] {
                charts::ChartMouse mouse = ChartCanvases(*this).mouse();
                move(mouse, x, y);
            });
        };
    };
    controls_.LogGraph()->onMouseDown = pressAt(charts::LogGraph_MouseDown);
    controls_.LogGraph()->onMouseMove = moveOver(charts::LogGraph_MouseMove);
    controls_.TotalsGraph()->onMouseDown = pressAt(charts::TotalsGraph_MouseDown);
    controls_.TotalsGraph()->onMouseMove = moveOver(charts::TotalsGraph_MouseMove);
    // The hold is taken here and not inside ZoomOutButton_Action, so code calling that method
    // directly runs without it. Passing the window as context ends the connection when the window
    // is destroyed.
    connect(controls_.ZoomOutButton(), &QPushButton::clicked, this,
            [this] { held([this] { ZoomOutButton_Action(); }); });
}

// Goes by the tab now in front, not by the canvas that asked, and passes the window so that the
// charts part can call back into it.
void Window1::redraw() {
    charts::redraw(controls_.Graphs()->value(), *this);
}

void Window1::ZoomOutButton_Action() {
    ChartCanvases(*this).zoomOut(controls_.Graphs()->value());
}

// Does nothing until the blank picture has been created. Afterwards the lap canvas shows that
// picture, so the hidden laps' onCanvas flag is dropped to stop them counting as being on display.
void Window1::clearcanvas1() {
    QImage& picture = pictures_.clearchart;
    if (picture.isNull()) {
        return;
    }
    charts::paintBlankChart(picture, controls_.LapGraph()->size());
    controls_.LapGraph()->setBackdrop(picture);
    hiddenLaps_.onCanvas = false;
}

void Window1::UpdateMouseCursor() {
    // Asks the system for the keys held at this moment; the modifiers of the last event Qt handled
    // could be out of date when no key event has reached the window.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    const std::optional<charts::ChartCursor> cursor =
        charts::cursorByKeys(state_.isMouseDown, mapFromGlobal(QCursor::pos()), size(),
                             keys.testFlag(Qt::AltModifier), keys.testFlag(Qt::ShiftModifier),
                             state_.ImageMapHandler ? &*state_.ImageMapHandler : nullptr);
    // No answer means the cursor stays as it is; it is not reset to an arrow.
    if (cursor) {
        setCursor(charts::chartCursor(*cursor));
    }
}

namespace {

// The window's own drawing surface: a layer over its content that takes no mouse.
Canvas* windowGraphics(Canvas*& layer, QWidget* content) {
    if (!layer) {
        layer = new Canvas(content);
        layer->setObjectName(QStringLiteral("WindowGraphics"));
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        layer->setEraseBackground(false);
    }
    // Repeated on every call so the layer follows a resized content area and stays above siblings
    // added or raised since. The show is needed because a child widget created after its parent
    // became visible starts hidden.
    layer->setGeometry(content->rect());
    layer->raise();
    layer->show();
    return layer;
}

}  // namespace

void Window1::DrawItemInfo(int x, int y) {
    if (!state_.ImageMapHandler) {
        return;
    }
    const QString text = charts::itemTipText(*state_.ImageMapHandler);
    // A content area of zero size would give a null image that cannot be painted on, so each side
    // is at least one pixel.
    QImage picture(content_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (!pictures_.LapPic.isNull()) {
        painter.drawImage(0, 0, pictures_.LapPic);
    }
    // The 6 is a margin of 3 pixels on each side, matching the offset of the text below. Text 94
    // pixels wide gets a box of 100 and runs from 3 to 97 within it. The 15 in that offset is the
    // baseline, not the top of the letters: a box at y 60 has its text standing on y 75.
    const int width = painter.fontMetrics().horizontalAdvance(text) + 6;
    const QPoint box = charts::tipBoxAt(QPoint(x, y), width, picture.size());
    painter.fillRect(QRect(box, QSize(width, charts::kTipBoxHeight)), QColor(204, 204, 0));
    painter.setPen(Qt::black);
    painter.drawText(box + QPoint(3, 15), text);
    painter.end();
    windowGraphics(windowGraphics_, content_)->setBackdrop(picture);
    // Tells CleanUp that there is a tip to remove; without it, CleanUp returns at once and the tip
    // stays up.
    state_.NeedClear = true;
}

// Undoes DrawItemInfo once per tip: the flag is cleared first, so further calls cost nothing until
// another tip is drawn.
void Window1::CleanUp() {
    if (!state_.NeedClear) {
        return;
    }
    state_.NeedClear = false;
    Canvas* layer = windowGraphics(windowGraphics_, content_);
    QImage picture = layer->backdrop();
    // Starts from an empty picture when asked to, or when the content area has changed size since
    // the tip was drawn. Otherwise the old picture is kept and the lap picture is painted over it.
    if (state_.CleanGraphicsBeforeDrawing || picture.size() != content_->size()) {
        picture =
            QImage(content_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    QPainter painter(&picture);
    if (!pictures_.LapPic.isNull()) {
        painter.drawImage(0, 0, pictures_.LapPic);
    }
    painter.end();
    layer->setBackdrop(picture);
}

double Window1::getXdata(int x) const {
    return charts::getXdata(state_.c.get(), x);
}

double Window1::getYdata(int y) const {
    return charts::getYdata(state_.c.get(), y);
}

// The zoomable canvases' controls.
bool Window1::Parts::zoomInDown() {
    return c_.ZoomInButton()->isChecked();
}

void Window1::Parts::releaseZoomIn() {
    c_.ZoomInButton()->setChecked(false);
}

void Window1::Parts::setCanvasCursor(ZoomCanvasId canvas, charts::ChartCursor cursor) {
    zoomCanvas(c_, canvas)->setCursor(charts::chartCursor(cursor));
}

void Window1::Parts::drawRubberBand(ZoomCanvasId id, const QRect& band) {
    Canvas* canvas = zoomCanvas(c_, id);
    QImage overlay(canvas->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    // The overlay is built anew each time, so the previous band vanishes without being erased. The
    // tile is stretched to fill the band. A rectangle with negative width or height counts as
    // empty in Qt and leaves the overlay clear, so callers must pass corners already put in order.
    if (!band.isEmpty()) {
        QPainter painter(&overlay);
        painter.drawImage(band, w_.pictures_.rectanglePicture);
    }
    canvas->setOverlay(overlay);
}

void Window1::Parts::clearRubberBand(ZoomCanvasId id) {
    zoomCanvas(c_, id)->clearOverlay();
}

void Window1::Parts::newRubberBandTile() {
    // Red, with the grey mask letting a fifth of it through.
    QImage tile(32, 32, QImage::Format_ARGB32);
    // Alpha is 255 - 204 = 51, a fifth of 255, so a white pixel beneath the band becomes (255,
    // 204, 204). The tile is one even colour, so stretching it to any band does not alter its
    // look.
    tile.fill(QColor(0xFF, 0x00, 0x00, 0xFF - 0xCC));
    w_.pictures_.rectanglePicture = tile;
}

void Window1::Parts::clearChartPicture(ZoomCanvasId id) {
    QImage& picture = chartPicture(w_.pictures_, id);
    if (picture.isNull()) {
        return;
    }
    Canvas* canvas = zoomCanvas(c_, id);
    // A picture without an alpha channel cannot hold transparency and would turn black, so it is
    // blanked with white.
    const QColor blank = picture.hasAlphaChannel() ? QColor(Qt::transparent) : QColor(Qt::white);
    if (picture.depth() == 32 && picture.size() == canvas->size()) {
        // Not painted over: the backdrop shares the picture, and painting would first copy it.
        picture = chartkit::filledPicture(std::move(picture), blank);
    } else {
        QPainter painter(&picture);
        // Source mode replaces the pixels. Under the default mode, painting a transparent colour
        // would leave the old chart untouched.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Covers the canvas's area, not the picture's: with a picture 800 wide and a canvas 600
        // wide, the right-hand 200 columns keep their pixels.
        painter.fillRect(QRect(QPoint(0, 0), canvas->size()), blank);
        painter.end();
    }
    canvas->setBackdrop(picture);
}

void Window1::Parts::enableZoomButtons() {
    w_.setZoomButtonsEnabled(true);
}

void Window1::Parts::setZoomOutButtonCursor(charts::ChartCursor cursor) {
    c_.ZoomOutButton()->setCursor(charts::chartCursor(cursor));
}

int Window1::Parts::setRowCount() {
    return c_.SetDetails()->rowCount();
}

void Window1::Parts::selectOnlySetRow(int row) {
    // The list is reset before the row is selected; in the opposite order the reset would follow
    // the selection and could undo it.
    c_.SetDetails()->setListIndex(-1);
    c_.SetDetails()->setRowSelected(row, true);
}

void Window1::Parts::restartHoverTimer(charts::HoverTimer timer) {
    QTimer* t = nullptr;
    switch (timer) {
        case charts::HoverTimer::Prog:
            t = c_.HoverTimerProg();
            break;
        case charts::HoverTimer::Tech:
            t = c_.HoverTimerTech();
            break;
        case charts::HoverTimer::Log:
            t = c_.HoverTimerLog();
            break;
        case charts::HoverTimer::Totals:
            t = c_.HoverTimerTotals();
            break;
        case charts::HoverTimer::Laps:
            t = c_.HoverTimerLaps();
            break;
    }
    // Starting a running QTimer begins its interval again, so repeated restarts keep putting off
    // the timeout. With an interval of 500 ms, a restart after 300 ms moves the timeout to 800 ms.
    // The pointer is still null if the value matches none of the cases.
    if (t) {
        t->start();
    }
}

}  // namespace lanewise
