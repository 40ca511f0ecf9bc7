// The main window as the chart tab switch and the hover tips see it, and their handlers: the
// tab change, the five hover timers' actions and the option controls below the chart tabs.
#include "mainwindow/Window1.h"
#include "mainwindow/Window1Parts.h"

#include "charts/options/ChartOptions.h"
#include "charts/tips/TipPainter.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace lanewise {

namespace {

using charts::TipChart;

}  // namespace

// A main window without a log table counts as one with no rows, so callers need no test of their
// own.
int Window1::Parts::logListRows() {
    return c_.LogDetails() ? c_.LogDetails()->rowCount() : 0;
}

// Covers the log, progress and lap timers; the technique and totals timers keep running through
// this call.
void Window1::Parts::stopHoverTimers() {
    for (QTimer* timer : {c_.HoverTimerLog(), c_.HoverTimerProg(), c_.HoverTimerLaps()}) {
        timer->stop();
    }
}

// Takes the wanted state of the option controls in one piece. While the chart area is held, the
// whole set is put aside and the controls stay as they are; a later call replaces the earlier set,
// so the last one counts.
void Window1::Parts::setOptionControls(const charts::ChartTabControls& s) {
    // An empty zoomButtons means "leave them as they are", not "disable". This comes before the
    // held test because setZoomButtonsEnabled keeps its own held value, which the return below
    // would otherwise skip.
    if (s.zoomButtons) {
        w_.setZoomButtonsEnabled(*s.zoomButtons);
    }
    if (w_.chartAreaHeld_) {
        w_.heldOptionControls_ = s;
        return;
    }
    c_.Distance3()->setEnabled(s.Distance3);
    c_.Duration3()->setEnabled(s.Duration3);
    c_.Calories3()->setEnabled(s.Calories3);
    c_.Stroke3()->setEnabled(s.Stroke3);
    c_.Speed3()->setEnabled(s.Speed3);
    c_.Efficiency3()->setEnabled(s.Efficiency3);
    c_.StrokeR3()->setEnabled(s.StrokeR3);
    c_.StrokeL3()->setEnabled(s.StrokeL3);
    c_.GroupBox2()->setEnabled(s.GroupBox2);
    c_.GroupBox3()->setEnabled(s.GroupBox3);
}

// Both buttons share one flag. While the chart area is held only the latest wish is remembered,
// and the buttons themselves do not change.
void Window1::setZoomButtonsEnabled(bool on) {
    if (chartAreaHeld_) {
        heldZoomButtons_ = on;
        return;
    }
    controls_.ZoomInButton()->setEnabled(on);
    controls_.ZoomOutButton()->setEnabled(on);
}

// A new TipChart value needs a case here: wipeTip and showTip use the canvas without testing it,
// and the nullptr at the end is reached only by a value with no case.
Canvas* Window1::Parts::tipCanvas(TipChart chart) {
    switch (chart) {
        case TipChart::Progress:
            return c_.ProgressGraph();
        case TipChart::Sets:
            return c_.LogGraph();
        case TipChart::Laps:
            return c_.LapGraph();
        case TipChart::Technique:
            return c_.TechniqueGraph();
        case TipChart::Totals:
            return c_.TotalsGraph();
    }
    return nullptr;
}

// Hands out a reference into the window's pictures, so it follows later redrawing and must not
// outlive the window. Totals has no return of its own: it breaks out to the VolPic line, which
// also gives every path a valid reference.
const QImage& Window1::Parts::tipPicture(TipChart chart) {
    const Window1Pictures& p = w_.pictures_;
    switch (chart) {
        case TipChart::Progress:
            return p.ProgPic;
        case TipChart::Sets:
            return p.LogPic;
        case TipChart::Laps:
            return p.LapPic;
        case TipChart::Technique:
            return p.TechPic;
        case TipChart::Totals:
            break;
    }
    return p.VolPic;
}

// Only the lap timer can be stopped this way; for another chart the call does nothing and its
// timer runs on.
void Window1::Parts::stopHoverTimer(TipChart chart) {
    if (chart == TipChart::Laps) {
        c_.HoverTimerLaps()->stop();
    }
}

void Window1::Parts::wipeTip(TipChart chart) {
    tipCanvas(chart)->clearOverlay();
}

// Compares cache keys rather than pixels: images sharing the same data share a key, and changing
// an image gives it a new one. The same point, text and text size must go to paintTip and tipArea,
// or the area repainted would not fit the box drawn.
void Window1::Parts::showTip(TipChart chart, QPoint at, const QString& text) {
    Canvas* canvas = tipCanvas(chart);
    // A canvas blanked since its chart was drawn shows no tip of that chart's points.
    if (canvas->backdrop().cacheKey() != tipPicture(chart).cacheKey()) {
        return;
    }
    // Only the box is painted again, and the one it replaces.
    canvas->setOverlay(charts::paintTip(canvas->size(), at, text, w_.txtsize()),
                       charts::tipArea(at, text, w_.txtsize()));
}

void Window1::Graphs_Change() {
    // The tab's chart, when it was asked for while hidden, before the tab's controls are set,
    // as when it was drawn at once.
    drawHiddenCharts(controls_.Graphs()->value());
    charts::Graphs_Change({state_.yeararray, state_.drawlogdate, state_.reallog}, *parts_);
}

// The shared route of the five hover timers: it picks the image map and the last hover position
// belonging to the chart and passes them to charts::HoverTip, with the window's parts and the
// window itself.
void Window1::hoverTip(TipChart chart) {
    Window1State& s = state_;
    // The parameters are references, so the handler sees the state's own image map and position,
    // not copies. The image map is optional and is passed on even when empty.
    const auto tip = [&](std::optional<chartkit::ImageMapHandler>& handler, const int& x,
                         const int& y) {
        charts::HoverTip(chart, {handler, x, y}, *parts_, *this);
    };
    switch (chart) {
        case TipChart::Progress:
            return tip(s.mImageMapHandlerProg, s.HoverXProg, s.HoverYProg);
        case TipChart::Sets:
            return tip(s.mImageMapHandlerLog, s.HoverXLog, s.HoverYLog);
        case TipChart::Laps:
            return tip(s.mImageMapHandlerLap, s.HoverXLap, s.HoverYLap);
        case TipChart::Technique:
            return tip(s.mImageMapHandlerTech, s.HoverXTech, s.HoverYTech);
        case TipChart::Totals:
            return tip(s.mImageMapHandlerTotal, s.HoverXTotal, s.HoverYTotal);
    }
}

// The five actions share one signature so that connectChartOptions can list them as member
// pointers beside their timers.
void Window1::HoverTimerProg_Action() {
    hoverTip(TipChart::Progress);
}
void Window1::HoverTimerLog_Action() {
    hoverTip(TipChart::Sets);
}
void Window1::HoverTimerLaps_Action() {
    hoverTip(TipChart::Laps);
}
void Window1::HoverTimerTech_Action() {
    hoverTip(TipChart::Technique);
}
void Window1::HoverTimerTotals_Action() {
    hoverTip(TipChart::Totals);
}

// Meant to run once per window: a second call would connect each timer again, and every timeout
// would then run its action twice.
void Window1::connectChartOptions() {
    controls_.Graphs()->onChange = [this] { held([this] { Graphs_Change(); }); };
    const struct {
        QTimer* timer;
        void (Window1::*action)();
    } timers[] = {
        {controls_.HoverTimerProg(), &Window1::HoverTimerProg_Action},
        {controls_.HoverTimerLog(), &Window1::HoverTimerLog_Action},
        {controls_.HoverTimerLaps(), &Window1::HoverTimerLaps_Action},
        {controls_.HoverTimerTech(), &Window1::HoverTimerTech_Action},
        {controls_.HoverTimerTotals(), &Window1::HoverTimerTotals_Action},
    };
    for (const auto& t : timers) {
        // The action is captured by value because the timers table is local and gone when the
        // first timeout arrives. With the window as context object, Qt drops the connection when
        // the window is destroyed.
        connect(t.timer, &QTimer::timeout, this,
                [this, action = t.action] { held([this, action] { (this->*action)(); }); });
    }
}

void Window1::connectOptionControls() {
    // Called inside each action rather than here, so a handler gets the zoom flags as they stand
    // at the click, not as they were when the controls were connected.
    const auto flags = [this] {
        return charts::ChartZoomFlags{state_.LapChartIsZoomed, state_.ProgChartIsZoomed,
                                      state_.TechChartIsZoomed};
    };
    // Each runs on the user's tick or pick; the charts read the controls themselves.
    const auto bind = [this](auto* control, auto signal, std::function<void()> action) {
        connect(control, signal, this, [this, action] { held(action); });
    };
    // clicked, unlike toggled, is not emitted when code sets a tick with setChecked, so restoring
    // ticks does not run the layer action.
    for (QCheckBox* box : {controls_.Distance3(), controls_.Duration3(), controls_.Calories3()}) {
        bind(box, &QCheckBox::clicked,
             [this, flags] { charts::volumeLayer_Action(flags(), *this); });
    }
    for (QCheckBox* box : {controls_.Stroke3(), controls_.Speed3(), controls_.Efficiency3(),
                           controls_.StrokeR3(), controls_.StrokeL3()}) {
        bind(box, &QCheckBox::clicked,
             [this, flags] { charts::techniqueLayer_Action(flags(), *this); });
    }
    for (QCheckBox* box : {controls_.Distance1(), controls_.Duration1(), controls_.Calories1(),
                           controls_.Stroke1(), controls_.Speed1(), controls_.Efficiency1(),
                           controls_.StrokeR1(), controls_.StrokeL1()}) {
        bind(box, &QCheckBox::clicked, [this] { charts::hiddenTrendBox_Action(*this); });
    }
    for (QCheckBox* box : {controls_.Distance2(), controls_.Duration2(), controls_.Calories2()}) {
        bind(box, &QCheckBox::clicked, [this] { charts::hiddenTotalsBox_Action(*this); });
    }
    // currentIndexChanged also fires when code changes the index, so filling or resetting a filter
    // box after this point runs its action too.
    bind(controls_.StrokeFilter2(), &QComboBox::currentIndexChanged,
         [this, flags] { charts::StrokeFilter2_Change(flags(), *this); });
    bind(controls_.StrokeFilter1(), &QComboBox::currentIndexChanged,
         [this] { charts::StrokeFilter1_Change(*this); });
    // toggled fires for the button that loses its mark as well. When a pick moves from button 2 to
    // button 1, button 2 reports false and button 1 true; the test on lets only the second run an
    // action.
    connect(controls_.RadioButton1(), &QRadioButton::toggled, this, [this, flags](bool on) {
        if (on) {
            held([this, flags] { charts::RadioButton1_Action(flags(), *this); });
        }
    });
    connect(controls_.RadioButton2(), &QRadioButton::toggled, this, [this, flags](bool on) {
        if (on) {
            held([this, flags] { charts::RadioButton2_Action(flags(), *this); });
        }
    });
}

}  // namespace lanewise
