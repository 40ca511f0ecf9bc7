#pragma once
// What the user-actions benchmark's two halves share: the actions timed inside its own process
// (useractions.cpp) and the same actions driven from outside on a program run by path
// (DrivenActions.cpp). The kinds of log the days pressed hold, the sizes, the limits, the
// master log both run on and where the driven actions go in the window.

#include "FrameReport.h"

#include <QByteArray>
#include <QDate>
#include <QPoint>
#include <QRect>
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

// The aim: the window's thread back in its event loop with the action's frame painted within
// half a frame of the input, its waits for the pictures' thread and the pool counted (a thread
// that waits on another is busy), so that the frame is on the screen within one while other
// programs want the processors too. Its time on a processor is shown beside.
inline constexpr double kAimSeconds = kFrameSeconds / 2;
inline constexpr double kDisplayFrameSeconds = 1.0 / 60;

// How far apart a figure taken inside the benchmark and the same one taken from outside may
// be and still agree.
inline constexpr double kAgreeing = 0.20;
inline bool agrees(double inside, double outside) {
    return outside > 0 && inside >= (1 - kAgreeing) * outside &&
           inside <= (1 + kAgreeing) * outside;
}

// How far a zoom band lies from the first at the band's turn: a few pixels further on at each,
// as a user's hand never draws the same band twice.
inline QPoint bandShiftOf(int turn) {
    return {3 * (turn % 16), 0};
}

// A step of a drag, in pixels.
inline constexpr int kDragStep = 4;

// The steps of the technique chart's drag before the step timed, so that the step timed shows
// the chart further on.
inline constexpr int kTechniqueStepsBefore = 3;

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

// The table-row clicks: a table of the log panel, on the three-hour swim's day or on an
// ordinary heart-rate day (the first of the month shown; a pool watch's day shows its sets in
// a chart, not in these tables), each click on the table's first row after the day pressed
// and, where the table has another row, that row clicked.
enum class Table { Logs, Sets, Laps };
struct RowClick {
    std::string name;
    std::optional<Kind> ordinary;  // none: the three-hour swim's day
    Table table;
};
inline const std::vector<RowClick>& rowClicks() {
    static const std::vector<RowClick> all = {
        {"LogRowClick3h", std::nullopt, Table::Logs},
        {"SetRowClick3h", std::nullopt, Table::Sets},
        {"LapRowClick3h", std::nullopt, Table::Laps},
        {"LogRowClickHeartRate", Kind::HeartRate, Table::Logs},
        {"SetRowClickHeartRate", Kind::HeartRate, Table::Sets},
        {"LapRowClickHeartRate", Kind::HeartRate, Table::Laps},
    };
    return all;
}
// The log panel's page of each table, and that of the sets, where a set is chosen before its
// laps are shown.
inline int pageOf(Table table) {
    return table == Table::Logs ? 1 : table == Table::Sets ? 2 : 3;
}
inline constexpr int kSetsPage = 2;

// The places of a row click: the day, the sets' page and first set (for the laps), the table's
// page, its first row and its second where it has one.
struct RowPlaces {
    QPoint day, setsTab, firstSet, tab, row;
    std::optional<QPoint> otherRow;
};

// Where the driven actions go in the window, as this build lays it out at a size.
struct DrivenPlaces {
    QSize size;
    QPoint smoothingOn, smoothingOff, layerBox, zoomIn, zoomOut, strokeFilter, progressTab,
        techniqueTab, totalsTab, bandFrom, bandTo, techniqueMiddle, longDay, progressFrom,
        progressTo, progressMiddle;
    std::vector<std::vector<QPoint>> strokeRows;  // by the row chosen when the list opens
    std::map<Kind, std::vector<QPoint>> days;
    std::map<std::string, RowPlaces> rows;  // by the row click's name
    bool smoothingAtStart = false;
    int strokeAtStart = 0;
    QPoint chartTabAtStart;     // the chart's tab in front when the window opens
    std::vector<QRect> charts;  // the chart canvases, over which a resting pointer gets a tip
};

// The places at a size, from a window of this build opened in the benchmark's own process.
std::optional<DrivenPlaces> drivenPlacesOf(Size size);

// An action's figures timed inside the benchmark to the screen, in seconds: the window's
// thread back in its event loop with the frame painted (median and largest), the window's last
// pixels drawn by the server (median: what a program driven from outside is timed to), the
// thread on a processor until it rests, and every thread of the process (medians).
struct InsideFigures {
    double frame = 0;
    double mostFrame = 0;
    double shown = 0;
    double cpu = 0;
    double allCpu = 0;
};
std::optional<InsideFigures> insideFigures(const std::string& action, Size size);

}  // namespace lanewise::bench::useractions
