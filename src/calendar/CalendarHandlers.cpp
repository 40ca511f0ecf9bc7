#include "calendar/CalendarHandlers.h"

#include "calendar/CalendarGrid.h"
#include "calendar/CalendarLabels.h"
#include "calendar/CalendarNavigation.h"
#include "calendar/CalendarPainter.h"
#include "calendar/DayMarks.h"
#include "logtext/LogFilter.h"
#include "platform/DebugLog.h"
#include "platform/PictureDraw.h"
#include "platform/Text.h"

namespace lanewise::calendar {

namespace {

QDate shownDay(const Calendar& w) {
    return w.state.drawlogdate.date();
}

}  // namespace

std::optional<QRegion> Calender_Paint(Calendar& w, QPainter& g) {
    qCDebug(lcLanewise) << "calendar refresh";
    return DrawCalender(w, g);
}

std::optional<QRegion> DrawCalender(Calendar& w, QPainter& g) {
    std::optional<QRegion> changed = UpdateCalender(w);
    drawInPaintRects(g, QPoint(0, 0), w.state.buffer);
    return changed;
}

std::optional<QRegion> UpdateCalender(Calendar& w) {
    CalendarState& s = w.state;
    const QSize canvas = w.window.calenderSize();
    if (s.buffer.isNull()) {
        // The layout makes the picture; a paint that comes before it gets one of its own.
        s.buffer = QImage(canvas.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        s.buffer.fill(Qt::white);
    }
    GridInput in;
    in.year = s.Year;
    in.month = w.window.scrollValue();
    in.timeOfDay = s.CalenderYear.time();
    in.today = w.window.now().date();
    in.selected = shownDay(w);
    in.canvasWidth = canvas.width();
    in.canvasHeight = canvas.height();
    in.pictureHeight = s.buffer.height();
    const MonthGrid grid = buildMonthGrid(in);

    // A local date and time is worked out through the system's zone each time one is made:
    // those that hold the day and time already are kept.
    const auto setDay = [](QDateTime& kept, const QDate& day, const QTime& time) {
        if (kept.date() != day || kept.time() != time) {
            kept = QDateTime(day, time);
        }
    };
    if (grid.firstOfMonth.isValid()) {
        setDay(s.CalenderYear, grid.firstOfMonth, s.CalenderYear.time());
        w.window.setYearCaption(Str(grid.firstOfMonth.year()));
    }
    s.ResDate = grid.resDate();
    if (!grid.cells.empty()) {
        setDay(s.CalcDate, grid.cells.back().date.addDays(1), s.CalenderYear.time());
        const Rgb c = grid.runColour;
        s.MonthColor = (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b;
    }

    DayMarksInput marks;
    marks.key = logfilter::keyFromText(w.window.filterText());
    marks.userNumber = s.UserNumber;
    marks.metric = s.Metric;
    marks.units = marks.metric ? QStringLiteral("m") : QStringLiteral("yds");
    return paintMonthGrid(s.buffer, grid, monthNames(), calendarTextSize(w.window.txtsize()),
                          s.yeararray, marks);
}

bool paintCoversCanvas(const Calendar& w, QSize canvas) {
    const QImage& month = w.state.buffer;
    // Without a picture yet, the one made for the paint has the calendar's size.
    const QSize drawn =
        month.isNull() ? w.window.calenderSize().expandedTo(QSize(1, 1)) : month.size();
    return (month.isNull() || !month.hasAlphaChannel()) && drawn.width() >= canvas.width() &&
           drawn.height() >= canvas.height();
}

bool SelectDate(Calendar& w, int x, int y) {
    const QSize canvas = w.window.calenderSize();
    const std::optional<QDateTime> picked =
        calendar::SelectDate(w.state.ResDate, x, y, canvas.width(), canvas.height());
    if (!picked) {
        return false;
    }
    w.state.drawlogdate = *picked;
    return true;
}

bool Calender_MouseDown(Calendar& w, int x, int y) {
    // Before the first painting there is no cell to take: the press does nothing.
    if (!SelectDate(w, x, y)) {
        return false;
    }
    // The tabs below come forward in turn and their handlers run, but what the user sees of
    // the charts is painted once, at the end.
    w.window.holdChartPaints(true);
    w.steps.clearcanvas();
    w.state.logselected = 0;
    // The chart tab follows the log the press shows; with no log shown it stays. The window
    // is told before the log is shown, so that the chart built for that tab is painted away
    // from its thread as soon as it is built, while the press fills the tables and the log
    // list and paints the calendar.
    const std::optional<int> shown =
        shownLog(w.state.yeararray, shownDay(w), logfilter::keyFromText(w.window.filterText()),
                 w.state.UserNumber, w.state.logselected);
    const int endsOn = chartTab(w.state.yeararray, shownDay(w), shown, w.window.graphsTab());
    w.window.pressEndsOnTab(endsOn);
    w.steps.SelectLog();
    w.steps.DrawLogs();
    w.window.refreshCalender(true);
    w.window.refreshCalender(false);
    w.window.refreshLogDetails();
    w.window.refreshSetDetails();

    w.window.setGraphsTab(endsOn);
    w.window.setLogPanelTab(kLogListTab);

    // Each chart is in front once so that both get laid out, then the chosen one returns.
    const int remembered = w.window.graphsTab();
    w.window.setGraphsTab(kLapChartTab);
    w.window.pause();
    // The lists, laid out in the first pause, paint in the second, while the chart the press
    // ends on is still being painted away from this thread.
    w.window.letListsPaint();
    w.window.setGraphsTab(kSetsChartTab);
    w.window.pause();
    w.window.setGraphsTab(remembered);
    w.window.holdChartPaints(false);
    return false;
}

void WeekDay_Paint(Calendar& w, QPainter& g) {
    Drawweeklabel(w, g);
}

void Drawweeklabel(Calendar& w, QPainter& g) {
    QImage& picture = w.state.weekdaylabel;
    if (picture.isNull()) {
        return;
    }
    paintWeekdayHeader(picture, weekdayNames(), w.window.calenderSize().width(),
                       weekdayTextSize(w.window.txtsize()));
    drawInPaintRects(g, QPoint(0, 0), picture);
}

void CalenderScrollBar_ValueChanged(Calendar& w) {
    w.window.refreshCalender(false);
}

void scrolltoday(Calendar& w) {
    const int month = calendar::scrolltoday(w.state.yeararray, w.state.Year, w.window.now().date(),
                                            shownDay(w), w.state.UserNumber);
    w.window.setScrollValue(month);
}

namespace {

void stepMonth(Calendar& w, int direction) {
    const MonthStep step = calendar::stepMonth(w.window.scrollValue(), w.state.Year, direction);
    if (!step.done) {
        return;
    }
    w.window.setScrollValue(step.month);
    if (step.yearChanged) {
        w.state.Year = step.year;
        w.window.refreshCalender(false);
        w.steps.MonthChart();
    }
}

void stepYear(Calendar& w, int direction) {
    const YearStep step =
        calendar::stepYear(w.state.yeararray, w.state.Year, w.state.drawlogdate, direction);
    if (!step.done) {
        return;
    }
    w.state.Year = step.year;
    if (step.drawlogdate) {
        w.state.drawlogdate = *step.drawlogdate;
    }
    w.window.refreshCalender(false);
    scrolltoday(w);
    w.steps.MonthChart();
}

}  // namespace

void NxtMnth_Action(Calendar& w) {
    stepMonth(w, +1);
}
void PrvMnth_Action(Calendar& w) {
    stepMonth(w, -1);
}
void NxtYr_Action(Calendar& w) {
    stepYear(w, +1);
}
void PrvYr_Action(Calendar& w) {
    stepYear(w, -1);
}

void SwimTypeFilter_Open(Calendar& w) {
    for (int k = 0; k < logfilter::kItemCount; ++k) {
        w.window.addFilterRow(logfilter::itemText(k));
    }
}

void SwimTypeFilter_Change(Calendar& w) {
    qCDebug(lcLanewise) << "swim filter change";
    w.window.refreshCalender(true);
    w.steps.DrawLogs();
}

void HoverDate(Calendar& w, QPainter& canvas, int x, int y) {
    if (!w.state.drawlogdate.isValid()) {
        return;
    }
    const QSize size = w.window.calenderSize();
    paintHoverDate(canvas, hoverDateText(shownDay(w)), x, y, size.width(), size.height(),
                   calendarTextSize(w.window.txtsize()));
}

}  // namespace lanewise::calendar
