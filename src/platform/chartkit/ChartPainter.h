#pragma once
// Draws a chart's layout with QPainter.

#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/XYChart.h"

#include <QImage>

class QPainter;

namespace lanewise::chartkit {

// The chart as a picture of its size (ARGB32; a chart of no size gives a 1 × 1 picture).
QImage makeChartPicture(const XYChart& chart);
void drawChart(QPainter& painter, const ChartLayout& layout);

}  // namespace lanewise::chartkit
