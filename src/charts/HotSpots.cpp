/*
 * Keeps a chart's hot spots in two forms, as text and in a handler; the layout overload fetches
 * the spots and passes them to the other one.
 */
#include "charts/HotSpots.h"

namespace lanewise::charts {

QString hotSpotAddress() {
    return QStringLiteral("myurl");
}

void keepHotSpots(const chartkit::HotSpotList& spots, chartkit::ImageMapText& imageMap,
                  std::optional<chartkit::ImageMapHandler>& handler) {
    imageMap = chartkit::ImageMapText(spots);
    // Destroys the handler held before, so references to it end here.
    handler.emplace(spots);
}

void keepHotSpots(const chartkit::ChartLayout& layout, chartkit::ImageMapText& imageMap,
                  std::optional<chartkit::ImageMapHandler>& handler) {
    keepHotSpots(layout.hotSpotList(hotSpotAddress()), imageMap, handler);
}

}  // namespace lanewise::charts
