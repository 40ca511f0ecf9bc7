#include "charts/zoom/ChartMouse.h"

#include "model/LogKinds.h"
#include "platform/DebugLog.h"
#include "platform/Text.h"

#include <cmath>

namespace lanewise::charts {

namespace {

constexpr int kFirstPickedYear = 1990;
constexpr double kDaySeconds = 86400.0;

// The values of the hot spot under (x, y), from position 0 while their names last.
QStringList hotSpotValues(chartkit::ImageMapHandler& map, int x, int y) {
    QStringList values;
    if (map.getHotSpot(x, y) <= 0) {
        return values;
    }
    for (int i = 0; !map.getKey(i).isEmpty(); ++i) {
        values << map.getValue(i);
    }
    return values;
}

// The x value of the hot spot under (x, y), position 1 of its values.
std::optional<double> hotSpotX(chartkit::ImageMapHandler& map, int x, int y) {
    const QStringList values = hotSpotValues(map, x, y);
    if (values.size() < 2) {
        return std::nullopt;
    }
    const double value = Val(values[1]);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Whether a log of the year passes the test.
template <typename Test>
bool yearHasLog(const Year& year, Test test) {
    for (int d = 0; d <= Year::kUpperBound; ++d) {
        if (const Day* day = year.day(d)) {
            for (const Log& log : day->logentry) {
                if (test(log)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether a log of the years from fromYear on passes the test.
template <typename Test>
bool anyLog(const Store& store, int fromYear, Test test) {
    for (int y = fromYear; y <= Store::kUpperBound; ++y) {
        const Year* year = store.year(y);
        if (year && yearHasLog(*year, test)) {
            return true;
        }
    }
    return false;
}

// The log shown on the day shown: the one at reallog, which the session charts draw.
const Log* shownLog(const ChartMouseState& s) {
    if (!s.drawlogdate.isValid()) {
        return nullptr;
    }
    const Day* day = s.yeararray.day(s.drawlogdate.date());
    return day ? day->log(s.reallog) : nullptr;
}

// The day's displays after a pick: the calendar's month and year, the selected log at its
// place in the day, the log list, and the Sets tab.
void showPickedDay(ChartMouse& m) {
    ChartMouseState& s = m.state;
    m.window.setScrollValue(s.drawlogdate.date().month());
    s.Year = s.drawlogdate.date().year();
    m.steps.clearcanvas();
    m.steps.SelectLog();
    m.steps.DrawLogs();
    m.window.refreshCalender(false);
    m.window.refreshLogDetails();
    m.window.setGraphsTab(kSetsTab);
}

// Takes the picked day, at the time of day of the clock, as the day shown.
bool takePickedDay(ChartMouse& m, std::optional<chartkit::ImageMapHandler>& map, int x, int y) {
    if (!map) {
        return false;
    }
    const std::optional<QDate> day = dayAt(*map, x, y);
    if (!day) {
        return false;
    }
    m.state.drawlogdate = QDateTime(*day, m.window.now().time());
    return true;
}

// The eleven characters after the map's first "x=", or from its second character when it
// has none: what the technique chart's pick notes of its map.
QString firstXText(const QString& map) {
    const qsizetype at = map.indexOf(QLatin1String("x="));
    return map.mid(at < 0 ? 1 : at + 2, 11);
}

// A picked moment in the seconds of the day charts' x axis, to the whole second.
double chartSeconds(const QDateTime& moment) {
    return double(QDate(1970, 1, 1).daysTo(moment.date())) * kDaySeconds +
           double(moment.time().msecsSinceStartOfDay() / 1000);
}

void setCursor(ChartMouse& m, ZoomCanvasId canvas, bool zoomed) {
    m.window.setCanvasCursor(canvas, modeCursor(m.window.zoomInDown(), zoomed));
}

// Keeps the pointer for the chart's tip and starts the tip's wait anew.
void keepForTip(ChartMouse& m, int& hoverX, int& hoverY, HoverTimer timer, int x, int y) {
    hoverX = x;
    hoverY = y;
    m.window.restartHoverTimer(timer);
}

// A trend chart's canvas under the mouse: its tab, its tip's pointer and timer, its zoom.
struct TrendCanvas {
    int tab;
    int& hoverX;
    int& hoverY;
    HoverTimer timer;
    ZoomCanvasId canvas;
    bool zoomed;
};

void trendChartMove(ChartMouse& m, const TrendCanvas& c, int x, int y) {
    if (m.window.graphsTab() == c.tab) {
        keepForTip(m, c.hoverX, c.hoverY, c.timer, x, y);
    }
    setCursor(m, c.canvas, c.zoomed);
}

}  // namespace

bool hasSwimToPick(const Store& store, int user) {
    bool anyYearFrom1990 = false;
    for (int y = kFirstPickedYear; y <= Store::kUpperBound && !anyYearFrom1990; ++y) {
        anyYearFrom1990 = store.year(y) != nullptr;
    }
    if (!anyYearFrom1990) {
        return false;
    }
    const bool userLogFrom1990 = anyLog(store, kFirstPickedYear, [user](const Log& log) {
        return log.User == user && !log.isDeleted();
    });
    return anyLog(store, userLogFrom1990 ? kFirstPickedYear : 0, [user](const Log& log) {
        return log.User == user && !log.isDeleted() && isPoolSwim(log);
    });
}

std::optional<QDate> dayAt(chartkit::ImageMapHandler& map, int x, int y) {
    const std::optional<double> seconds = hotSpotX(map, x, y);
    if (!seconds) {
        return std::nullopt;
    }
    const double days = std::floor(*seconds / kDaySeconds);
    // Far outside the store's years is no day of it.
    if (std::abs(days) > 1e6) {
        return std::nullopt;
    }
    const QDate day = QDate(1970, 1, 1).addDays(qint64(days));
    if (!day.isValid() || !Store::validYear(day.year())) {
        return std::nullopt;
    }
    return day;
}

std::optional<int> categoryAt(chartkit::ImageMapHandler& map, int x, int y) {
    const std::optional<double> index = hotSpotX(map, x, y);
    if (!index || *index < 0 || *index > 1e6 || *index != std::floor(*index)) {
        return std::nullopt;
    }
    return int(*index);
}

void pickProgressDay(ChartMouse& m, int x, int y) {
    if (!hasSwimToPick(m.state.yeararray, m.state.UserNumber)) {
        return;
    }
    if (takePickedDay(m, m.state.mImageMapHandlerProg, x, y)) {
        showPickedDay(m);
    }
}

void pickTechniqueDay(ChartMouse& m, int x, int y) {
    if (!hasSwimToPick(m.state.yeararray, m.state.UserNumber)) {
        return;
    }
    if (lcLanewise().isDebugEnabled()) {
        qCDebug(lcLanewise).noquote()
            << QStringLiteral("totseconds= ") + firstXText(m.state.ImageMapStringTech.text());
    }
    if (takePickedDay(m, m.state.mImageMapHandlerTech, x, y)) {
        qCDebug(lcLanewise).noquote()
            << QStringLiteral("c= ") + Str(chartSeconds(m.state.drawlogdate));
    }
    showPickedDay(m);
}

bool LogGraph_MouseDown(ChartMouse& m) {
    ChartMouseState& s = m.state;
    if (m.window.graphsTab() != kSetsTab) {
        return false;
    }
    const Log* log = shownLog(s);
    if (!log || log->isDeleted() || !s.mImageMapHandlerLog) {
        return false;
    }
    const std::optional<int> row = categoryAt(*s.mImageMapHandlerLog, s.HoverXLog, s.HoverYLog);
    if (!row || *row >= m.window.setRowCount()) {
        return false;
    }
    m.window.setLogPanelTab(kSetDetailsTab);
    m.window.selectOnlySetRow(*row);
    return false;
}

bool TotalsGraph_MouseDown(ChartMouse& m) {
    ChartMouseState& s = m.state;
    if (m.window.graphsTab() != kTotalsTab) {
        return false;
    }
    const Year* year = s.yeararray.year(s.Year);
    if (!year || !s.mImageMapHandlerTotal) {
        return false;
    }
    if (!yearHasLog(*year, [](const Log& log) { return !log.isDeleted(); })) {
        return false;
    }
    const std::optional<int> month =
        categoryAt(*s.mImageMapHandlerTotal, s.HoverXTotal, s.HoverYTotal);
    if (month && *month < 12) {
        m.window.setScrollValue(*month + 1);
    }
    return false;
}

void ProgressGraph_MouseMove(ChartMouse& m, int x, int y) {
    ChartMouseState& s = m.state;
    trendChartMove(m,
                   {kProgressTab, s.HoverXProg, s.HoverYProg, HoverTimer::Prog,
                    ZoomCanvasId::Progress, s.ProgChartIsZoomed},
                   x, y);
}

void TechniqueGraph_MouseMove(ChartMouse& m, int x, int y) {
    ChartMouseState& s = m.state;
    trendChartMove(m,
                   {kTechniqueTab, s.HoverXTech, s.HoverYTech, HoverTimer::Tech,
                    ZoomCanvasId::Technique, s.TechChartIsZoomed},
                   x, y);
}

void LapGraph_MouseMove(ChartMouse& m, int x, int y) {
    ChartMouseState& s = m.state;
    if (m.window.graphsTab() == kLapsTab && s.drawlogdate.isValid()) {
        if (const Day* day = s.yeararray.day(s.drawlogdate.date())) {
            const Log* log = day->log(s.reallog);
            if (!log) {
                // No log where the day's shown one should be: the move is dropped whole.
                return;
            }
            if (!log->isDeleted() && log->User == s.UserNumber && hasKind(*log, LogKind::SwimHR)) {
                keepForTip(m, s.HoverXLap, s.HoverYLap, HoverTimer::Laps, x, y);
            }
        }
    }
    setCursor(m, ZoomCanvasId::Laps, s.LapChartIsZoomed);
}

void LogGraph_MouseMove(ChartMouse& m, int x, int y) {
    ChartMouseState& s = m.state;
    if (m.window.graphsTab() != kSetsTab) {
        return;
    }
    keepForTip(m, s.HoverXLog, s.HoverYLog, HoverTimer::Log, x, y);
}

void TotalsGraph_MouseMove(ChartMouse& m, int x, int y) {
    ChartMouseState& s = m.state;
    if (m.window.graphsTab() != kTotalsTab) {
        return;
    }
    const Year* year = s.yeararray.year(s.Year);
    const int user = s.UserNumber;
    if (year && yearHasLog(*year, [user](const Log& log) {
            return !log.isDeleted() && log.User == user;
        })) {
        keepForTip(m, s.HoverXTotal, s.HoverYTotal, HoverTimer::Totals, x, y);
    }
}

}  // namespace lanewise::charts
