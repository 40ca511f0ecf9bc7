#pragma once
// Hot spots: one record per drawn point or bar, their text form, and the handler that answers
// which hot spot lies under a point.

#include <QRect>
#include <QString>
#include <vector>

namespace lanewise::chartkit {

struct HotSpot {
    QRect area;  // inclusive pixel rectangle
    QString path;
    double x = 0;
    QString xLabel;
    int dataSet = 0;  // the data set's place in its layer
    QString name;
    double value = 0;
    bool operator==(const HotSpot&) const = default;
};

// One line per hot spot: "rect:left,top,right,bottom" then the six fields as a query,
// every key and value percent-encoded.
QString imageMapText(const std::vector<HotSpot>& spots);
// Lines that do not read as hot spots are skipped.
std::vector<HotSpot> parseImageMap(const QString& text);

class ImageMapHandler {
public:
    ImageMapHandler() = default;
    explicit ImageMapHandler(const QString& mapText) : spots_(parseImageMap(mapText)) {}
    explicit ImageMapHandler(std::vector<HotSpot> spots) : spots_(std::move(spots)) {}

    // The first hot spot holding the point, counted from 1; 0 for none. It becomes the one
    // whose keys and values are read.
    int getHotSpot(int x, int y);
    // Field i of that hot spot: 0 path, 1 x, 2 xLabel, 3 dataSet, 4 name, 5 value; "" past
    // the fields or with no hot spot.
    QString getKey(int i) const;
    QString getValue(int i) const;

    const std::vector<HotSpot>& hotSpots() const { return spots_; }
    const HotSpot* current() const { return current_ > 0 ? &spots_[current_ - 1] : nullptr; }

private:
    std::vector<HotSpot> spots_;
    int current_ = 0;
};

}  // namespace lanewise::chartkit
