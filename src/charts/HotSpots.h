#pragma once
// What the session and the trend charts keep of a chart's hot spots, and where they link to.

#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ImageMap.h"

#include <QString>
#include <optional>

namespace lanewise::charts {

// The address the charts' hot spots link to.
QString hotSpotAddress();

// Keeps the chart's hot spots in a handler, and their text form for whoever reads it.
void keepHotSpots(const chartkit::HotSpotList& spots, chartkit::ImageMapText& imageMap,
                  std::optional<chartkit::ImageMapHandler>& handler);
// The same for the hot spots of a laid out chart, linking to hotSpotAddress().
void keepHotSpots(const chartkit::ChartLayout& layout, chartkit::ImageMapText& imageMap,
                  std::optional<chartkit::ImageMapHandler>& handler);

}  // namespace lanewise::charts
