#pragma once
// The calendar's event handlers. They join the calendar's rules to the main window: Window1
// fills one CalendarWindow with pointers to its own properties and hooks to its controls and
// to the methods of the other subsystems, then calls the handlers from its controls' events.

#include "model/Store.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace lanewise::calendar {

struct CalendarWindow {
    // Main window properties.
    Store* yeararray = nullptr;
    int* Year = nullptr;
    QDateTime* drawlogdate = nullptr;
    QDateTime* CalenderYear = nullptr;
    QDateTime* CalcDate = nullptr;  // left on the day after the last cell
    quint32* MonthColor = nullptr;  // 24-bit RGB, left on the colour of the last run
    std::vector<double>* ResDate = nullptr;
    int* logselected = nullptr;
    int* reallog = nullptr;
    const int* UserNumber = nullptr;
    const bool* Metric = nullptr;
    QImage* buffer = nullptr;        // the calendar's off-screen picture
    QImage* weekdaylabel = nullptr;  // the week-day header's picture
    std::function<int()> txtsize;

    // Controls.
    std::function<QSize()> calenderSize;  // the Calender canvas
    std::function<void(bool eraseBackground)> refreshCalender;
    std::function<int()> scrollValue;  // CalenderScrollBar
    std::function<void(int)> setScrollValue;
    std::function<QString()> filterText;  // SwimTypeFilter.Text
    std::function<void(const QString&)> addFilterRow;
    std::function<void(const QString&)> setYearCaption;  // CalenderGroupBox
    std::function<int()> graphsTab;                      // Graphs
    std::function<void(int)> setGraphsTab;
    std::function<void(int)> setLogPanelTab;  // LogPanel
    std::function<void()> refreshLogDetails;
    std::function<void()> refreshSetDetails;

    // Methods of the other subsystems.
    std::function<void()> SelectLog;
    std::function<void()> DrawLogs;
    std::function<void()> clearcanvas;
    std::function<void()> MonthChart;

    // A short wait that lets pending events run (a little over 500 microseconds when empty),
    // and the clock that gives today. Tests replace both.
    std::function<void()> pause;
    std::function<QDateTime()> now;
};

// Calender canvas.
void Calender_Paint(CalendarWindow& w, QPainter& g);
void DrawCalender(CalendarWindow& w, QPainter& g);
bool Calender_MouseDown(CalendarWindow& w, int x, int y);
// The hit test: makes the pressed cell's date the shown day. False when no date was taken
// (before the first painting, or a point outside the canvas).
bool SelectDate(CalendarWindow& w, int x, int y);

// Week-day header canvas.
void WeekDay_Paint(CalendarWindow& w, QPainter& g);
void Drawweeklabel(CalendarWindow& w, QPainter& g);

// Month scroll bar.
void CalenderScrollBar_ValueChanged(CalendarWindow& w);
void scrolltoday(CalendarWindow& w);

// Month and year buttons.
void NxtMnth_Action(CalendarWindow& w);
void PrvMnth_Action(CalendarWindow& w);
void NxtYr_Action(CalendarWindow& w);
void PrvYr_Action(CalendarWindow& w);

// Swim-type filter.
void SwimTypeFilter_Open(CalendarWindow& w);
void SwimTypeFilter_Change(CalendarWindow& w);

// The shown day's long date in a box beside (x, y) of the Calender canvas.
void HoverDate(CalendarWindow& w, QPainter& canvas, int x, int y);

}  // namespace lanewise::calendar
