#pragma once
// Month and year steps of the calendar, the month scroll bar's place for a year, and which
// chart tab a press on a day brings to the front. Pure rules over explicit inputs: the
// handlers apply the results to the window.

#include "logtext/LogFilter.h"
#include "model/Store.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace lanewise::calendar {

// The years the calendar can show: the store's slots that name a date (there is no year 0).
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = Store::kUpperBound;

struct MonthStep {
    bool done = false;         // false: the step would leave the store's years and is refused
    int month = 1;             // the scroll bar's new value
    int year = 0;              // Window1.Year after the step
    bool yearChanged = false;  // repaint and redraw the monthly totals chart
};

// The next (+1) or previous (-1) month from the scroll bar's value, carrying into the
// neighbouring year at December and January.
MonthStep stepMonth(int scrollValue, int year, int direction);

struct YearStep {
    bool done = false;  // false: refused at the ends of the store, nothing changes
    int year = 0;
    // The new shown day: the first (forward) or last (backward) day of the new year that
    // holds a log not marked "Deleted", of any user; nullopt keeps drawlogdate as it is.
    std::optional<QDateTime> drawlogdate;
};

YearStep stepYear(const Store& store, int year, const QDateTime& drawlogdate, int direction);

// The month scroll bar's value for the shown year: the shown day's month (its month number
// only, whatever its year) when the year is today's or holds a log of the current user not
// marked "Deleted"; otherwise January, also for a year the store does not hold.
int scrolltoday(const Store& store, int year, const QDate& today, const QDate& drawlogdate,
                int userNumber);

// Graphs tabs of the chart-tab rule.
inline constexpr int kSetsChartTab = 3;
inline constexpr int kLapChartTab = 4;
inline constexpr int kLogListTab = 1;

// The tab the chart panel ends on after a press: the lap chart for a heart-rate log swum in a
// pool, the sets chart for any other log; the current tab when the press selected no log.
int chartTab(const Store& store, const QDate& drawlogdate, std::optional<int> shownLog,
             int currentTab);

// The index in the day's logentry of the log a press shows (the logselected-th log that the
// filter counts), or nullopt when there is none.
std::optional<int> shownLog(const Store& store, const QDate& drawlogdate,
                            std::optional<logfilter::Key> key, int userNumber, int logselected);

}  // namespace lanewise::calendar
