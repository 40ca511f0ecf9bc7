#pragma once
// The main window's state: the log store and the selection, the calendar view, the users'
// settings (those the user settings file keeps come from its fields), the online-service
// flags, the device link, and the working state of the charts and reports. Plain data with
// the starting values of a new main window, so core code and tests can hold one without a
// window.

#include "app/userfile/UserFileFields.h"
#include "device/DeviceLinkState.h"
#include "hub/LapSeriesSource.h"
#include "model/Store.h"
#include "platform/FileGuard.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/chartkit/ViewPort.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace lanewise {

namespace chartkit {
class XYChart;
}

struct Window1State : UserFileFields {
    // Log store and selection.
    Store yeararray;
    QDateTime drawlogdate;  // the day shown; invalid until the window opens
    int logselected = 0;    // position in the log list, 14 list rows per log
    int reallog = 0;        // index in the day's logentry
    int Selectedset = -1;   // the set last clicked, counted from 1
    QDateTime editdate;
    // Keep a file the window does not hold (one not read whole, or another program's since it
    // was read or written) from being replaced unseen: the master log by the store, the user
    // settings file by the settings.
    FileGuard masterLogGuard;
    FileGuard userFileGuard;

    // Calendar view.
    QDateTime CalenderYear;  // a date in the month shown
    int Year = 0;            // the year shown
    std::vector<double> ResDate;
    QDateTime CalcDate;
    quint32 MonthColor = 0;  // 24-bit RGB

    // Summary totals; only the totals step writes them.
    int MaxDistance = 0;
    int MaxCalories = 0;
    int TotalCalories = 0;
    int TotalDistance = 0;
    int MaxSpeed = 0;
    int MaxEfficiency = 0;

    // Stroke-type names by index, filled when the set table opens.
    QStringList s;

    // Online-service reply flags.
    int PageReceived = 0;
    int Exportcomp = 0;
    bool TestBool = false;
    bool rIvarEmailTrue = true;
    bool exitexportbool = false;
    QString Xmltext1;

    // The device link: flags, frame buffer, CRC table and receive buffers.
    DeviceLinkState link;

    // Charts: each chart's hot-spot text, made from its hot spots when it is read.
    chartkit::ImageMapText ImageMapStringProg;
    chartkit::ImageMapText ImageMapStringLog;
    chartkit::ImageMapText ImageMapStringTotal;
    chartkit::ImageMapText ImageMapStringTech;
    chartkit::ImageMapText ImageMapStringLap;
    // The hot-spot handlers built on the sets and laps charts' maps; none before a drawing.
    std::optional<chartkit::ImageMapHandler> mImageMapHandlerLog;
    std::optional<chartkit::ImageMapHandler> mImageMapHandlerLap;
    // The hot-spot handlers of the progress, technique and monthly totals charts.
    std::optional<chartkit::ImageMapHandler> mImageMapHandlerProg;
    std::optional<chartkit::ImageMapHandler> mImageMapHandlerTech;
    std::optional<chartkit::ImageMapHandler> mImageMapHandlerTotal;
    // The laps canvas's zoom: the session chart makes it afresh at every drawing.
    chartkit::ViewPort viewport;
    // The progress and technique canvases' zoom: each chart makes its own afresh at every
    // drawing.
    chartkit::ViewPort viewport1;
    chartkit::ViewPort viewport2;
    int HoverXProg = 0;
    int HoverYProg = 0;
    int HoverXLog = 0;
    int HoverYLog = 0;
    int HoverXTotal = 0;
    int HoverYTotal = 0;
    int HoverXTech = 0;
    int HoverYTech = 0;
    int HoverXLap = 0;
    int HoverYLap = 0;
    bool LapChartIsZoomed = false;
    bool ProgChartIsZoomed = false;
    bool TechChartIsZoomed = false;
    int StartX = 0;
    int StartY = 0;
    int StartX2 = 0;
    int StartY2 = 0;
    bool isMouseDown = false;  // from a press on a zoomable chart canvas to its release
    // The window's own tip helpers: a tip drawn and not yet removed, a clear of the whole
    // window before removing it, and the hot spots and chart they read (nothing sets those).
    bool NeedClear = false;
    bool CleanGraphicsBeforeDrawing = false;
    std::optional<chartkit::ImageMapHandler> ImageMapHandler;
    std::shared_ptr<const chartkit::XYChart> c;
    std::vector<double> HeartRateValues;
    std::vector<double> HeartRateTimeValues;
    std::vector<double> CumulativeLapTimes;
    std::vector<double> LapStrokes;
    std::vector<double> LapEfficiency;
    std::vector<double> LapStrokeRate;
    std::vector<double> LapStrokeLength;
    std::vector<double> LapSpeed;
    // Where the eight series above come from; none once anything else wrote them.
    std::optional<LapSeriesSource> lapSeriesSource;

    // Reports.
    int ReportType = 0;
    bool zonebuttonpressed = false;

    // Pounds per kilogram.
    static constexpr double ptok = 2.2046226218487757;

    // "m" when Metric is on, otherwise "yds".
    QString Units() const { return lanewise::Units(Metric); }
    QString RptUnits() const { return lanewise::Units(Metric); }

    // The users' weights in display units; the store behind them stays in kilograms.
    double User1m() const { return weightShown(mUser1m); }
    double User2m() const { return weightShown(mUser2m); }
    double User3m() const { return weightShown(mUser3m); }
    void setUser1m(double value) { mUser1m = weightStored(value); }
    void setUser2m(double value) { mUser2m = weightStored(value); }
    void setUser3m(double value) { mUser3m = weightStored(value); }

    // The text size of drawn labels for a window height: the height / 50, fraction dropped.
    static int txtsize(int windowHeight);

private:
    double weightShown(double kg) const { return Metric ? kg : kg * ptok; }
    double weightStored(double shown) const { return Metric ? shown : shown / ptok; }
};

}  // namespace lanewise
