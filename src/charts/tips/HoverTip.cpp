/*
 * Turns a pointer position over a chart into a tip: the chart's style picks the special cases, the
 * hot spot there supplies name and value, and the window draws the result. Text and place are both
 * complete before an earlier tip is cleared, since clearing may redraw the chart.
 */
#include "charts/tips/HoverTip.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/Text.h"
#include "platform/chartkit/LabelFormat.h"

#include <cmath>

namespace lanewise::charts {

TipStyle tipStyle(TipChart chart) {
    TipStyle style;
    switch (chart) {
        case TipChart::Progress:
            style.durationSeries = texts::ProgressTipDurationSeries;
            break;
        case TipChart::Sets:
            style.durationSeries = texts::SetsTipDurationSeries;
            break;
        case TipChart::Laps:
            style.durationSeries = texts::LapsTipDurationSeries;
            style.stopsTimer = true;
            break;
        // With no duration series set, this chart's values all go through the plain cut in
        // tipText.
        case TipChart::Technique:
            break;
        case TipChart::Totals:
            style.durationSeries = texts::TotalsTipDurationSeries;
            style.redrawsChart = true;
            break;
    }
    return style;
}

QString tipText(const QString& name, const QString& value,
                const std::optional<QString>& durationSeries) {
    if (durationSeries && textEquals(name, *durationSeries)) {
        // Whole seconds: a fraction is not shown, nor rounded into the next second.
        return name + QLatin1Char(' ') + chartkit::durationText(std::trunc(Val(value)));
    }
    // The cut counts characters, the decimal point included: "12.34567" becomes "12.345".
    return name + QLatin1Char(' ') + Left(value, kTipValueLength);
}

TipBox tipBox(QPoint at, int w, int h) {
    const int x = at.x();
    const int y = at.y();
    // For the pointer at (100, 50) and text 40 by 12, the frame starts at (110, 50) and measures
    // 50 by 16, and the text starts at (115, 52), leaving 5 pixels at each side and 2 above and
    // below.
    return {QRect(x + 10, y, w + 10, h + 4), QRect(x + 11, y + 1, w + 8, h + 2),
            QPoint(x + 15, y + 2)};
}

void HoverTip(TipChart chart, const TipState& state, TipWindow& window, Window1Steps& steps) {
    if (!state.handler) {
        return;
    }
    if (state.handler->getHotSpot(state.hoverX, state.hoverY) == 0) {
        return;
    }
    const TipStyle style = tipStyle(chart);
    const QString name = state.handler->getValue(4);
    const QString value = state.handler->getValue(5);
    std::optional<QString> durationSeries;
    if (style.durationSeries) {
        durationSeries = languageText(*style.durationSeries);
    }
    const QString text = tipText(name, value, durationSeries);
    // The place is read before the wipe: the totals chart's redraw replaces its handler.
    const QPoint at(state.hoverX, state.hoverY);
    if (style.stopsTimer) {
        window.stopHoverTimer(chart);
    }
    if (style.redrawsChart) {
        steps.MonthChart();
    } else {
        window.wipeTip(chart);
    }
    // The new tip must come last, or the wipe or redraw above would remove it.
    window.showTip(chart, at, text);
}

}  // namespace lanewise::charts
