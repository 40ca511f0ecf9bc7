#pragma once
// The calendar's event handlers. They join the calendar's rules to the main window: the
// window gives the calendar its slice of the window's state, the window as the calendar sees
// it (the calendar's controls, a short wait and the clock) and the window's steps, then calls
// the handlers from its controls' events.

#include "hub/Window1Steps.h"
#include "model/Store.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace lanewise::calendar {

// The main window's properties the calendar reads and writes.
struct CalendarState {
    Store& yeararray;
    int& Year;
    QDateTime& drawlogdate;
    QDateTime& CalenderYear;
    QDateTime& CalcDate;  // left on the day after the last cell
    quint32& MonthColor;  // 24-bit RGB, left on the colour of the last run
    std::vector<double>& ResDate;
    int& logselected;
    int& reallog;
    const int& UserNumber;
    const bool& Metric;
    QImage& buffer;        // the calendar's off-screen picture
    QImage& weekdaylabel;  // the week-day header's picture
};

// The main window as the calendar sees it.
class CalendarWindow {
public:
    // The text size of drawn labels.
    virtual int txtsize() = 0;
    // The Calender canvas.
    virtual QSize calenderSize() = 0;
    virtual void refreshCalender(bool eraseBackground) = 0;
    // CalenderScrollBar: the month shown.
    virtual int scrollValue() = 0;
    virtual void setScrollValue(int month) = 0;
    // SwimTypeFilter.
    virtual QString filterText() = 0;
    virtual void addFilterRow(const QString& text) = 0;
    // CalenderGroupBox.
    virtual void setYearCaption(const QString& text) = 0;
    // Graphs and LogPanel: the page shown.
    virtual int graphsTab() = 0;
    virtual void setGraphsTab(int tab) = 0;
    virtual void setLogPanelTab(int tab) = 0;
    virtual void refreshLogDetails() = 0;
    virtual void refreshSetDetails() = 0;
    // While held, the chart area (the chart tabs and their canvases) and the rows of the lists
    // a press fills are not painted; let go, they are painted once with all that changed
    // meanwhile.
    virtual void holdChartPaints(bool held) = 0;
    // The held lists' rows paint from now on, the chart area still held: once the press's
    // first pause has laid them out at their new widths.
    virtual void letListsPaint() = 0;
    // The chart tab a held press ends on, as soon as the press has shown its log and so chosen
    // it: the chart kept for that tab meanwhile is painted away from the window's thread while
    // the press fills its lists and paints the calendar.
    virtual void pressEndsOnTab(int tab) = 0;
    // A short wait that lets pending events run, and the clock that gives today.
    virtual void pause() = 0;
    virtual QDateTime now() = 0;

protected:
    ~CalendarWindow() = default;
};

// The calendar as its handlers work on it.
struct Calendar {
    CalendarState state;
    CalendarWindow& window;
    Window1Steps& steps;
};

// Calender canvas. The month's picture is brought up to date, then put on the canvas: what of
// it changed is returned (nullopt: all of it), which a paint of part of the canvas may not
// show.
std::optional<QRegion> Calender_Paint(Calendar& w, QPainter& g);
std::optional<QRegion> DrawCalender(Calendar& w, QPainter& g);
// The month's picture brought up to date with the store, the month, the day shown and the
// filter, as a paint brings it: what of it changed, nothing when nothing did, nullopt when
// it was painted whole.
std::optional<QRegion> UpdateCalender(Calendar& w);
// Whether the month DrawCalender puts on a canvas of this size covers it with opaque pixels.
bool paintCoversCanvas(const Calendar& w, QSize canvas);
bool Calender_MouseDown(Calendar& w, int x, int y);
// The hit test: makes the pressed cell's date the shown day. False when no date was taken
// (before the first painting, or a point outside the canvas).
bool SelectDate(Calendar& w, int x, int y);

// Week-day header canvas.
void WeekDay_Paint(Calendar& w, QPainter& g);
void Drawweeklabel(Calendar& w, QPainter& g);

// Month scroll bar.
void CalenderScrollBar_ValueChanged(Calendar& w);
void scrolltoday(Calendar& w);

// Month and year buttons.
void NxtMnth_Action(Calendar& w);
void PrvMnth_Action(Calendar& w);
void NxtYr_Action(Calendar& w);
void PrvYr_Action(Calendar& w);

// Swim-type filter.
void SwimTypeFilter_Open(Calendar& w);
void SwimTypeFilter_Change(Calendar& w);

// The shown day's long date in a box beside (x, y) of the Calender canvas.
void HoverDate(Calendar& w, QPainter& canvas, int x, int y);

}  // namespace lanewise::calendar
