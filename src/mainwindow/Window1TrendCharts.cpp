// The main window as the progress, technique and monthly totals charts see it: the
// smoothing-off button, the stroke filter, their canvases and their pictures.
#include "mainwindow/Window1Parts.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/widgets/Canvas.h"

#include <QComboBox>
#include <QPainter>
#include <QRadioButton>

namespace lanewise {

// Without the button the answer is false, the same as with the button there but unchecked.
bool Window1::Parts::smoothingOff() {
    return c_.RadioButton2() && c_.RadioButton2()->isChecked();
}

// A null string stands for a missing filter box, so a caller testing only for empty text cannot
// tell it from a box with no current text.
QString Window1::Parts::strokeFilterText() {
    return c_.StrokeFilter2() ? c_.StrokeFilter2()->currentText() : QString();
}

QSize Window1::Parts::progressGraphSize() {
    return c_.ProgressGraph()->size();
}

QSize Window1::Parts::techniqueGraphSize() {
    return c_.TechniqueGraph()->size();
}

QSize Window1::Parts::totalsGraphSize() {
    return c_.TotalsGraph()->size();
}

// The picture is stored before the canvas takes it as backdrop, and the refresh comes last so that
// it paints the new picture, not the previous one.
void Window1::Parts::showProgressChart(const chartkit::ChartLayout& chart) {
    w_.pictures_.ProgPic = chartkit::makeChartPicture(chart);
    c_.ProgressGraph()->setBackdrop(w_.pictures_.ProgPic);
    c_.ProgressGraph()->refresh(false);
}

void Window1::Parts::showTechniqueChart(const chartkit::ChartLayout& chart) {
    w_.pictures_.TechPic = chartkit::makeChartPicture(chart);
    c_.TechniqueGraph()->setBackdrop(w_.pictures_.TechPic);
    c_.TechniqueGraph()->refresh(false);
}

void Window1::Parts::showMonthChart(const chartkit::ChartLayout& chart) {
    w_.pictures_.VolPic = chartkit::makeChartPicture(chart);
    c_.TotalsGraph()->setBackdrop(w_.pictures_.VolPic);
    c_.TotalsGraph()->refresh(false);
}

// Only the overlay is cleared; VolPic stays as showMonthChart left it, so no chart is drawn again.
void Window1::Parts::wipeMonthChartTip() {
    c_.TotalsGraph()->clearOverlay();
}

void Window1::Parts::keepChartPrintPic(const chartkit::XYChart& chart) {
    const chartkit::ChartLayout& layout = chart.layout();
    w_.pictures_.ChartPrintPic = chartkit::makeChartPicture(layout);
    // The printed page draws the chart again from its commands, so its texts stay text.
    QPicture drawing;
    {
        // The painter lives in its own block because its destructor ends the recording; the
        // picture must be complete before it is copied below.
        QPainter painter(&drawing);
        // The fill comes before the chart, which it would otherwise cover, and fromRgba keeps the
        // background's alpha, which QColor's plain QRgb constructor drops.
        if (layout.background.visible()) {
            painter.fillRect(layout.chart, QColor::fromRgba(layout.background.argb()));
        }
        chartkit::drawChart(painter, layout);
    }
    w_.pictures_.ChartPrintDrawing = drawing;
}

// The report pictures are only stored, each call replacing the last; no canvas on the window
// changes.
void Window1::Parts::keepRptTotalsPic(const chartkit::XYChart& chart) {
    w_.pictures_.RptTotalsPic = chartkit::makeChartPicture(chart);
}

void Window1::Parts::keepRptProgPic(const chartkit::XYChart& chart) {
    w_.pictures_.RptProgPic = chartkit::makeChartPicture(chart);
}

void Window1::Parts::keepRptTechPic(const chartkit::XYChart& chart) {
    w_.pictures_.RptTechPic = chartkit::makeChartPicture(chart);
}

}  // namespace lanewise
