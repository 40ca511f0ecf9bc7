#pragma once
// Hot spots: one record per drawn point or bar, their text form, and the handler that answers
// which hot spot lies under a point.

#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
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

// A chart's hot spots as they are kept. A large chart has many more points than pixels, so a
// hot spot is kept small (its area, its figures, its series, its point's place) and made whole
// only when it is asked for: its x label, the costliest part, is written then. Where all of
// them are asked for (their text form, or someone reading the list), they are made once.
class HotSpotMap {
public:
    // What the hot spots of one data set share.
    struct Series {
        QString path;
        QString name;
        int dataSet = 0;
    };
    // One hot spot as kept.
    struct Kept {
        QRect area;
        double x = 0;
        double value = 0;
        int series = 0;  // in the map's series
        int index = 0;   // the point's place in its data set
    };
    // The x label of a point, from its x value and its place.
    using Labeller = std::function<QString(double x, int index)>;
    // What a map keeps, as one is found.
    struct Found {
        std::vector<Series> series;
        std::vector<Kept> kept;
        Labeller xLabel;
    };

    HotSpotMap() = default;
    // Hot spots made already, as they stand.
    explicit HotSpotMap(std::vector<HotSpot> spots);
    explicit HotSpotMap(Found found);
    // Hot spots found the first time anything is asked of the map, on the thread that asks.
    explicit HotSpotMap(std::function<Found()> find);
    HotSpotMap(const HotSpotMap&) = delete;
    HotSpotMap& operator=(const HotSpotMap&) = delete;

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The first hot spot holding the point, from 0; -1 for none.
    int find(int x, int y) const;
    // Hot spot i, made whole.
    HotSpot at(std::size_t i) const;
    // Every hot spot, made whole the first time they are asked for.
    const std::vector<HotSpot>& all() const;
    // The map reads as the list of its hot spots.
    operator const std::vector<HotSpot>&() const { return all(); }

private:
    HotSpot make(const Kept& k, const QString& xLabel) const;
    // Finds the hot spots where they are still to be found.
    void settle() const;

    mutable std::function<Found()> find_;
    mutable std::once_flag found_;
    mutable std::vector<Series> series_;
    mutable std::vector<Kept> kept_;
    mutable Labeller xLabel_;
    mutable std::mutex mutex_;  // the whole list may be made from any thread
    mutable bool made_ = false;
    mutable std::vector<HotSpot> all_;
};

// A chart's hot spots, shared by its handler and its text form.
using HotSpotList = std::shared_ptr<const HotSpotMap>;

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
    ImageMapHandler() : spots_(std::make_shared<const HotSpotMap>()) {}
    explicit ImageMapHandler(const QString& mapText)
        : spots_(std::make_shared<const HotSpotMap>(parseImageMap(mapText))) {}
    explicit ImageMapHandler(std::vector<HotSpot> spots)
        : spots_(std::make_shared<const HotSpotMap>(std::move(spots))) {}
    explicit ImageMapHandler(HotSpotList spots)
        : spots_(spots ? std::move(spots) : std::make_shared<const HotSpotMap>()) {}

    // The first hot spot holding the point, counted from 1; 0 for none. It becomes the one
    // whose keys and values are read.
    int getHotSpot(int x, int y);
    // Field i of that hot spot: 0 path, 1 x, 2 xLabel, 3 dataSet, 4 name, 5 value; "" past
    // the fields or with no hot spot.
    QString getKey(int i) const;
    QString getValue(int i) const;

    const std::vector<HotSpot>& hotSpots() const { return spots_->all(); }
    const HotSpot* current() const { return current_ > 0 ? &spot_ : nullptr; }

private:
    HotSpotList spots_;
    int current_ = 0;
    HotSpot spot_;  // the current one, made whole
};

}  // namespace lanewise::chartkit
