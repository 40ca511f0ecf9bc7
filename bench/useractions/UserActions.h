#pragma once
// What the user-actions benchmark's two halves share: the actions timed inside its own process
// (useractions.cpp) and the same actions driven from outside on a program run by path
// (DrivenActions.cpp). The kinds of log the days pressed hold, the sizes, the limits, the
// master log both run on and where the driven actions go in the window.

#include "FrameReport.h"

#include <QByteArray>
#include <QDate>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lanewise::bench::useractions {

// Today, and the day of the three-hour swim.
extern const QDate kToday;
extern const QDate kLongDay;

// Half a frame of the window's thread's time on a processor.
inline constexpr double kAimCpuSeconds = kFrameSeconds / 2;
inline constexpr double kDisplayFrameSeconds = 1.0 / 60;

// A step of a drag, in pixels.
inline constexpr int kDragStep = 4;

// The kinds of log a day can hold, as its first log gives it: a heart-rate watch's download,
// a pool watch's memory image, the pool watch's stopwatch, a session typed in by hand.
enum class Kind { HeartRate, PoolWatch, Stopwatch, Entered };
inline constexpr Kind kKinds[] = {Kind::HeartRate, Kind::PoolWatch, Kind::Stopwatch, Kind::Entered};
inline const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::HeartRate:
            return "HeartRate";
        case Kind::PoolWatch:
            return "PoolWatch";
        case Kind::Stopwatch:
            return "Stopwatch";
        case Kind::Entered:
            return "Entered";
    }
    return "";
}
// The kind pressed before a press of `kind`: another, in turn.
inline Kind kindBefore(Kind kind) {
    return kKinds[(int(kind) + std::size(kKinds) - 1) % std::size(kKinds)];
}

enum class Size { Default, Large };
inline std::string sizeName(Size size) {
    return size == Size::Large ? "/1500x950" : "/default";
}

// The other days of the month shown, by the kind of their first log (not deleted), the days
// the presses go to in turn.
std::map<Kind, std::vector<QDate>>& daysOfKind();
// The master log of the ten years and the three-hour swim, as the program reads it.
QByteArray& masterLogBytes();

inline long countOver(const std::vector<double>& values, double limit) {
    return long(
        std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; }));
}

// Where the driven actions go in the window, as this build lays it out at a size.
struct DrivenPlaces {
    QSize size;
    QPoint smoothingOn, smoothingOff, layerBox, zoomIn, zoomOut, strokeFilter, progressTab,
        techniqueTab, bandFrom, bandTo, techniqueMiddle, longDay, progressFrom, progressTo,
        progressMiddle;
    std::vector<std::vector<QPoint>> strokeRows;  // by the row chosen when the list opens
    std::map<Kind, std::vector<QPoint>> days;
    bool smoothingAtStart = false;
    int strokeAtStart = 0;
};

// The places at a size, from a window of this build opened in the benchmark's own process.
std::optional<DrivenPlaces> drivenPlacesOf(Size size);

// An action's figures timed inside the benchmark to the screen, medians in seconds: to the
// window's last pixels, and the window's thread on a processor until it rests.
struct InsideFigures {
    double wall = 0;
    double cpu = 0;
};
std::optional<InsideFigures> insideFigures(const std::string& action, Size size);

}  // namespace lanewise::bench::useractions
