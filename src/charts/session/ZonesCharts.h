#pragma once
// The heart-rate zones charts of the selected heart-rate log, whatever its pool: its heart
// rate over the current user's five zones, with its sets, rests and the zone test's times on
// the time axis. Each is a style of the laps chart, and nothing in the program calls them.

#include "charts/session/SessionChartPart.h"

namespace lanewise::charts {

// Each resets the laps canvas's zoom and refills its eight series from the log first (the
// laps get their set's AvgStrokes), whether or not it draws; a failed guard or a log that
// is no heart-rate log draws nothing and leaves the pictures and maps.
// On the laps canvas, with its hot spots and metrics: the zone bands once and the zone test's
// times; and the second view, with the bands, the zones' limits and a wider grid every set.
void ZonesChart(SessionChartPart& part);
void ZonesChart1(SessionChartPart& part);
// The 562 × 260 print picture, kept in ZonePrint; the canvas, its maps and metrics stay.
void ZonesChartPrint(SessionChartPart& part);

}  // namespace lanewise::charts
