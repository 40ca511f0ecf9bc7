#pragma once
// Hot spots: one record per drawn point or bar, their text form, and the handler that answers
// which hot spot lies under a point.

#include <QRect>
#include <QString>
#include <memory>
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

// A chart's hot spots, shared by its handler and its text form.
using HotSpotList = std::shared_ptr<const std::vector<HotSpot>>;

// The text form of a chart's hot spots, made from them the first time it is read: most
// charts are redrawn many times before anyone asks for it. A text given as it is stays so.
class ImageMapText {
public:
    ImageMapText() = default;
    // A text stands for itself, so the form can take the place of a QString.
    ImageMapText(const QString& text) : text_(text) {}
    explicit ImageMapText(HotSpotList spots) : spots_(std::move(spots)), made_(false) {}

    const QString& text() const;
    operator const QString&() const { return text(); }
    bool isEmpty() const { return text().isEmpty(); }
    friend bool operator==(const ImageMapText& a, const QString& b) { return a.text() == b; }

private:
    HotSpotList spots_;
    mutable QString text_;
    mutable bool made_ = true;
};

class ImageMapHandler {
public:
    ImageMapHandler() : spots_(std::make_shared<const std::vector<HotSpot>>()) {}
    explicit ImageMapHandler(const QString& mapText)
        : spots_(std::make_shared<const std::vector<HotSpot>>(parseImageMap(mapText))) {}
    explicit ImageMapHandler(std::vector<HotSpot> spots)
        : spots_(std::make_shared<const std::vector<HotSpot>>(std::move(spots))) {}
    explicit ImageMapHandler(HotSpotList spots)
        : spots_(spots ? std::move(spots) : std::make_shared<const std::vector<HotSpot>>()) {}

    // The first hot spot holding the point, counted from 1; 0 for none. It becomes the one
    // whose keys and values are read.
    int getHotSpot(int x, int y);
    // Field i of that hot spot: 0 path, 1 x, 2 xLabel, 3 dataSet, 4 name, 5 value; "" past
    // the fields or with no hot spot.
    QString getKey(int i) const;
    QString getValue(int i) const;

    const std::vector<HotSpot>& hotSpots() const { return *spots_; }
    const HotSpot* current() const { return current_ > 0 ? &(*spots_)[current_ - 1] : nullptr; }

private:
    HotSpotList spots_;
    int current_ = 0;
};

}  // namespace lanewise::chartkit
