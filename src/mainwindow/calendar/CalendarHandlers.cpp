/*
 * Turns the calendar's paints, presses, scrolling and buttons into changes of the state
 * CalendarWindow points to and calls of its hooks. Painting builds a month grid from Year and the
 * scroll value, draws it into buffer and copies that to the painter. It also leaves the grid's
 * resDate() in ResDate, which the hit test reads, so a press depends on an earlier paint. A press
 * or a year step can write drawlogdate, which the next paint takes as the selected day. Handlers
 * return early when a pointer they cannot do without is null.
 */
#include "mainwindow/calendar/CalendarHandlers.h"

#include "mainwindow/calendar/CalendarGrid.h"
#include "mainwindow/calendar/CalendarLabels.h"
#include "mainwindow/calendar/CalendarNavigation.h"
#include "mainwindow/calendar/CalendarPainter.h"
#include "mainwindow/calendar/DayMarks.h"
#include "mainwindow/logview/LogFilter.h"
#include "platform/DebugLog.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace lanewise::calendar {

namespace {

// An unset hook is skipped silently, so a window may leave out the controls it does not have.
template <class F, class... Args>
void call(const F& hook, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

QDateTime now(const CalendarWindow& w) {
    return w.now ? w.now() : QDateTime::currentDateTime();
}

int txtsize(const CalendarWindow& w) {
    return w.txtsize ? w.txtsize() : 8;
}

// Without the hook this is Qt's invalid size, -1 by -1. DrawCalender raises it to 1 by 1 for a new
// picture but hands the raw numbers to the grid.
QSize calenderSize(const CalendarWindow& w) {
    return w.calenderSize ? w.calenderSize() : QSize();
}

QString filterText(const CalendarWindow& w) {
    return w.filterText ? w.filterText() : QString();
}

QDate shownDay(const CalendarWindow& w) {
    return w.drawlogdate ? w.drawlogdate->date() : QDate();
}

// The clock is read after each turn, so events are processed at least once. Other handlers may run
// inside the wait, so values read before it can be out of date afterwards.
void pause(const CalendarWindow& w) {
    if (w.pause) {
        w.pause();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents();
    } while (clock.nsecsElapsed() <= 500000);
}

void setYear(CalendarWindow& w, int year) {
    if (w.Year) {
        *w.Year = year;
    }
}

}  // namespace

void Calender_Paint(CalendarWindow& w, QPainter& g) {
    qCDebug(lcLanewise) << "calendar refresh";
    DrawCalender(w, g);
}

void DrawCalender(CalendarWindow& w, QPainter& g) {
    const QSize canvas = calenderSize(w);
    if (!w.buffer || !w.Year || !w.CalenderYear) {
        return;
    }
    if (w.buffer->isNull()) {
        // The layout makes the picture; a paint that comes before it gets one of its own.
        *w.buffer = QImage(canvas.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        w.buffer->fill(Qt::white);
    }
    GridInput in;
    in.year = *w.Year;
    // The month comes from the scroll bar at each paint and is stored nowhere else here; without
    // the hook it is January.
    in.month = w.scrollValue ? w.scrollValue() : 1;
    in.timeOfDay = w.CalenderYear->time();
    in.today = now(w).date();
    in.selected = shownDay(w);
    in.canvasWidth = canvas.width();
    in.canvasHeight = canvas.height();
    in.pictureHeight = w.buffer->height();
    const MonthGrid grid = buildMonthGrid(in);

    // An invalid first day leaves CalenderYear and the caption as they were.
    if (grid.firstOfMonth.isValid()) {
        *w.CalenderYear = QDateTime(grid.firstOfMonth, w.CalenderYear->time());
        call(w.setYearCaption, Str(grid.firstOfMonth.year()));
    }
    if (w.ResDate) {
        *w.ResDate = grid.resDate();
    }
    if (w.CalcDate && !grid.cells.empty()) {
        *w.CalcDate = QDateTime(grid.cells.back().date.addDays(1), w.CalenderYear->time());
    }
    if (w.MonthColor && !grid.cells.empty()) {
        // Red goes in the high byte: r=255, g=128, b=0 is stored as 0xFF8000.
        const Rgb c = grid.runColour;
        *w.MonthColor = (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b;
    }

    DayMarksInput marks;
    marks.key = logfilter::keyFromText(filterText(w));
    marks.userNumber = w.UserNumber ? *w.UserNumber : 1;
    marks.metric = w.Metric ? *w.Metric : true;
    marks.units = marks.metric ? QStringLiteral("m") : QStringLiteral("yds");
    // Stands in when there is no yeararray, so that the grid is still painted.
    Store empty;
    paintMonthGrid(*w.buffer, grid, monthNames(), calendarTextSize(txtsize(w)),
                   w.yeararray ? *w.yeararray : empty, marks);
    g.drawImage(QPoint(0, 0), *w.buffer);
}

bool SelectDate(CalendarWindow& w, int x, int y) {
    if (!w.ResDate || !w.drawlogdate) {
        return false;
    }
    const QSize canvas = calenderSize(w);
    const std::optional<QDateTime> picked =
        calendar::SelectDate(*w.ResDate, x, y, canvas.width(), canvas.height());
    if (!picked) {
        return false;
    }
    *w.drawlogdate = *picked;
    return true;
}

bool Calender_MouseDown(CalendarWindow& w, int x, int y) {
    // Before the first painting there is no cell to take: the press does nothing.
    if (!SelectDate(w, x, y)) {
        return false;
    }
    // SelectDate has already stored the new day, and logselected goes back to 0 before SelectLog
    // and DrawLogs run, so an index from the day before is not applied to this one.
    call(w.clearcanvas);
    if (w.logselected) {
        *w.logselected = 0;
    }
    call(w.SelectLog);
    call(w.DrawLogs);
    call(w.refreshCalender, true);
    call(w.refreshCalender, false);
    call(w.refreshLogDetails);
    call(w.refreshSetDetails);

    // The chart tab follows the log the press showed; with no log shown it stays.
    if (w.yeararray && w.graphsTab) {
        const std::optional<int> shown =
            shownLog(*w.yeararray, shownDay(w), logfilter::keyFromText(filterText(w)),
                     w.UserNumber ? *w.UserNumber : 1, w.logselected ? *w.logselected : 0);
        call(w.setGraphsTab, chartTab(*w.yeararray, shownDay(w), shown, w.graphsTab()));
    }
    call(w.setLogPanelTab, kLogListTab);

    // Each chart is in front once so that both get laid out, then the chosen one returns.
    const int remembered = w.graphsTab ? w.graphsTab() : kSetsChartTab;
    // The tab to return to was read after the chartTab choice above, so it is the chosen tab and
    // not the one in front at the press.
    call(w.setGraphsTab, kLapChartTab);
    pause(w);
    call(w.setGraphsTab, kSetsChartTab);
    pause(w);
    call(w.setGraphsTab, remembered);
    return false;
}

void WeekDay_Paint(CalendarWindow& w, QPainter& g) {
    Drawweeklabel(w, g);
}

void Drawweeklabel(CalendarWindow& w, QPainter& g) {
    // Unlike DrawCalender, this makes no picture of its own: the header stays unpainted until
    // weekdaylabel holds an image.
    if (!w.weekdaylabel || w.weekdaylabel->isNull()) {
        return;
    }
    paintWeekdayHeader(*w.weekdaylabel, weekdayNames(), calenderSize(w).width(),
                       weekdayTextSize(txtsize(w)));
    g.drawImage(QPoint(0, 0), *w.weekdaylabel);
}

// DrawCalender reads the scroll value itself, so a repaint is all that a new month needs.
void CalenderScrollBar_ValueChanged(CalendarWindow& w) {
    call(w.refreshCalender, false);
}

// Only moves the scroll bar; it asks for no repaint itself.
void scrolltoday(CalendarWindow& w) {
    if (!w.yeararray || !w.Year) {
        return;
    }
    const int month = calendar::scrolltoday(*w.yeararray, *w.Year, now(w).date(), shownDay(w),
                                            w.UserNumber ? *w.UserNumber : 1);
    call(w.setScrollValue, month);
}

namespace {

void stepMonth(CalendarWindow& w, int direction) {
    if (!w.Year || !w.scrollValue) {
        return;
    }
    // The calendar:: prefix is needed: a bare stepMonth would find this function first, which
    // hides the rule of the same name in the outer namespace.
    const MonthStep step = calendar::stepMonth(w.scrollValue(), *w.Year, direction);
    if (!step.done) {
        return;
    }
    call(w.setScrollValue, step.month);
    // Within a year only the scroll bar moves. Across a year end, Year must be stored before the
    // refresh, because DrawCalender builds its grid from it.
    if (step.yearChanged) {
        setYear(w, step.year);
        call(w.refreshCalender, false);
        call(w.MonthChart);
    }
}

void stepYear(CalendarWindow& w, int direction) {
    if (!w.Year || !w.yeararray || !w.drawlogdate) {
        return;
    }
    const YearStep step = calendar::stepYear(*w.yeararray, *w.Year, *w.drawlogdate, direction);
    if (!step.done) {
        return;
    }
    // Year and the shown day are written first because the repaint and scrolltoday both read them.
    // In the other order the month would be worked out for the old year.
    setYear(w, step.year);
    if (step.drawlogdate) {
        *w.drawlogdate = *step.drawlogdate;
    }
    call(w.refreshCalender, false);
    scrolltoday(w);
    call(w.MonthChart);
}

}  // namespace

void NxtMnth_Action(CalendarWindow& w) {
    stepMonth(w, +1);
}
void PrvMnth_Action(CalendarWindow& w) {
    stepMonth(w, -1);
}
void NxtYr_Action(CalendarWindow& w) {
    stepYear(w, +1);
}
void PrvYr_Action(CalendarWindow& w) {
    stepYear(w, -1);
}

// Rows are added in index order as plain text; painting later turns the chosen text back into a
// key with keyFromText.
void SwimTypeFilter_Open(CalendarWindow& w) {
    for (int k = 0; k < logfilter::kItemCount; ++k) {
        call(w.addFilterRow, logfilter::itemText(k));
    }
}

// The new filter is not passed on, since DrawCalender reads the filter text afresh at each paint.
void SwimTypeFilter_Change(CalendarWindow& w) {
    qCDebug(lcLanewise) << "swim filter change";
    call(w.refreshCalender, true);
    call(w.DrawLogs);
}

void HoverDate(CalendarWindow& w, QPainter& canvas, int x, int y) {
    // The text comes from drawlogdate, not from the cell under the pointer; x and y only go into
    // placing the box.
    if (!w.drawlogdate || !w.drawlogdate->isValid()) {
        return;
    }
    const QSize size = calenderSize(w);
    paintHoverDate(canvas, hoverDateText(w.drawlogdate->date()), x, y, size.width(), size.height(),
                   calendarTextSize(txtsize(w)));
}

}  // namespace lanewise::calendar
