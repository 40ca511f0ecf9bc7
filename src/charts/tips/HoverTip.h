#pragma once
// The hover tip of a chart: once the pointer has rested on a hot spot, a small box beside it
// with the series' name and the point's value. One routine for the five charts; what differs
// is each chart's style.

#include "app/TextId.h"
#include "hub/Window1Steps.h"
#include "platform/chartkit/ImageMap.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace lanewise::charts {

enum class TipChart { Progress, Sets, Laps, Technique, Totals };

struct TipStyle {
    // A series of this name has seconds for values and shows them as a duration.
    std::optional<TextId> durationSeries;
    // The lap tip's timer is switched off by its tip; the others' run on.
    bool stopsTimer = false;
    // The totals tip wipes an earlier one by drawing the chart again, the others by showing
    // their chart's picture alone.
    bool redrawsChart = false;
};

TipStyle tipStyle(TipChart chart);

// The longest value text shown whole; a longer one is cut, not rounded.
inline constexpr int kTipValueLength = 6;

// The name, a space and the value: for the duration series the value's leading number as
// hours, minutes and whole seconds without wrapping at a day (0 when it begins with none),
// else the value text cut to its first characters. The names are compared ignoring case.
QString tipText(const QString& name, const QString& value,
                const std::optional<QString>& durationSeries);

// The box of a tip whose text measures w pixels on one line and h pixels wrapped at
// kTipWrapWidth, for the pointer at `at`: a black frame 10 pixels right of the pointer at its
// height, a pale yellow fill one pixel inside, the text 5 pixels in and 2 down. The box is
// not kept inside the canvas.
inline constexpr int kTipWrapWidth = 200;
inline constexpr int kTipCornerArc = 5;
struct TipBox {
    QRect frame;
    QRect fill;
    // The text's left edge and the top of its line: its baseline lies an ascent below.
    QPoint text;
};
TipBox tipBox(QPoint at, int w, int h);

// The main window's properties a chart's tip reads.
struct TipState {
    std::optional<chartkit::ImageMapHandler>& handler;
    const int& hoverX;
    const int& hoverY;
};

// The main window as a tip sees it.
class TipWindow {
public:
    virtual void stopHoverTimer(TipChart chart) = 0;
    // Shows the chart's picture without a tip.
    virtual void wipeTip(TipChart chart) = 0;
    // Draws the tip over the chart at the pointer's place, in the window's text size.
    virtual void showTip(TipChart chart, QPoint at, const QString& text) = 0;

protected:
    ~TipWindow() = default;
};

// The action of a chart's hover timer, for the place of the pointer's last move over the
// canvas, wherever the pointer is now. Before the chart has been drawn, or with no hot spot
// at that place, nothing changes and an earlier tip stays.
void HoverTip(TipChart chart, const TipState& state, TipWindow& window, Window1Steps& steps);

}  // namespace lanewise::charts
