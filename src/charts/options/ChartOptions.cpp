#include "charts/options/ChartOptions.h"

namespace lanewise::charts {

void volumeLayer_Action(const ChartZoomFlags& flags, Window1Steps& steps) {
    steps.Chart2();
    if (flags.ProgChartIsZoomed) {
        steps.ProgressChart1();
    } else {
        steps.ProgressChart();
    }
    steps.MonthChart();
}

void techniqueLayer_Action(const ChartZoomFlags& flags, Window1Steps& steps) {
    if (flags.LapChartIsZoomed) {
        steps.Chart1();
        steps.Chart2();
    } else {
        steps.Chart();
    }
    if (flags.TechChartIsZoomed) {
        steps.TechniqueChart1();
    } else {
        steps.TechniqueChart();
    }
}

void hiddenTrendBox_Action(Window1Steps& steps) {
    steps.ProgressChart1();
    steps.TechniqueChart1();
}

void hiddenTotalsBox_Action(Window1Steps& steps) {
    steps.MonthChart();
}

void StrokeFilter2_Change(const ChartZoomFlags& flags, Window1Steps& steps) {
    steps.TechniqueChart();
    steps.ProgressChart();
    flags.TechChartIsZoomed = false;
    flags.ProgChartIsZoomed = false;
}

void StrokeFilter1_Change(Window1Steps& steps) {
    steps.ProgressChart();
}

void RadioButton1_Action(const ChartZoomFlags& flags, Window1Steps& steps) {
    if (flags.LapChartIsZoomed) {
        steps.Chart1();
    } else {
        steps.Chart();
    }
    steps.TechniqueChart1();
    steps.ProgressChart1();
}

void RadioButton2_Action(const ChartZoomFlags& flags, Window1Steps& steps) {
    // A day chart that is not zoomed is drawn whole: its zoomed form takes its scales from
    // the view port, not from the values as a first drawing does. The zoom buttons stay as
    // the tab switch set them, as they do for a zoomed one.
    if (flags.ProgChartIsZoomed) {
        steps.ProgressChart1();
    } else {
        steps.redrawWholeProgressChart();
    }
    if (flags.TechChartIsZoomed) {
        steps.TechniqueChart1();
    } else {
        steps.redrawWholeTechniqueChart();
    }
    steps.Chart1();
}

}  // namespace lanewise::charts
