/*
 * Picks the marks for one calendar day and works out where a mark lies in its cell. dayMarks walks
 * the day's logs in their stored order, drops those that do not count, and tries each remaining
 * one for a distance mark first and a stopwatch mark second; a log that passes neither test adds
 * nothing. The distance label goes through Day::TotalDistance, so asking for marks can write to
 * the store. placeMark is arithmetic on its arguments alone and does not touch the store.
 */
#include "calendar/DayMarks.h"

#include "model/LogKinds.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <utility>

namespace lanewise::calendar {

namespace {

using logfilter::Key;

bool isSwimHR(const Log& log) {
    return hasKind(log, LogKind::SwimHR);
}
bool isHRChrono(const Log& log) {
    return hasKind(log, LogKind::HRChrono);
}

// The marks follow the filter's kinds, but their distance sum has rules of its own: it takes
// every counted log that passes the key's heart-rate test, whatever its kind.
bool drawsDistance(Key key, const Log& log) {
    switch (key) {
        case Key::All:
        case Key::PoolSwims:
            return logfilter::isPoolSwim(log);
        case Key::SwimsWithoutHeartRate:
            return logfilter::isPoolSwim(log) && !log.firstSetHasHeartRate();
        case Key::HeartRateSwims:
            return isSwimHR(log) && log.firstSetHasHeartRate();
        default:
            return false;
    }
}

// Under Key::All this is the exact opposite of drawsDistance, so every counted log gets one mark.
// Under the other keys a log may pass neither test.
bool drawsStopwatch(Key key, const Log& log) {
    switch (key) {
        case Key::All:
            return !logfilter::isPoolSwim(log);  // any other type, known or not
        case Key::Stopwatch:
            return logfilter::isStopwatch(log);
        case Key::StopwatchWithoutHeartRate:
            return logfilter::isStopwatch(log) && !log.firstSetHasHeartRate();
        case Key::HeartRateStopwatch:
            return isHRChrono(log) && log.firstSetHasHeartRate();
        default:
            return false;
    }
}

// Wider than drawsDistance: under HeartRateSwims a stopwatch log whose first set has heart rate
// adds its distance here, though it draws no distance mark itself.
bool sumsDistance(Key key, const Log& log) {
    switch (key) {
        case Key::All:
        case Key::PoolSwims:
            return true;
        case Key::SwimsWithoutHeartRate:
            return !log.firstSetHasHeartRate();
        case Key::HeartRateSwims:
            return log.firstSetHasHeartRate();
        default:
            return false;
    }
}

const char* debugLine(Key key) {
    switch (key) {
        case Key::PoolSwims:
            return "swims all";
        case Key::SwimsWithoutHeartRate:
            return "swims";
        case Key::HeartRateSwims:
            return "swims with hr";
        default:
            return nullptr;
    }
}

// Both the mark loop and the sum ask this, so a log left out of the marks is left out of the
// distance too.
bool countsForUser(const Log& log, int userNumber) {
    return log.User == userNumber && !log.isDeleted();
}

// Runs over the whole day, not just up to the log being marked, so every distance mark of one day
// carries the same total.
std::int32_t dayDistance(const Day& day, Key key, const DayMarksInput& in) {
    std::int32_t total = 0;
    for (const Log& log : day.logentry) {
        if (countsForUser(log, in.userNumber) && sumsDistance(key, log)) {
            // Whole units after every addition: no fraction carries to the next log.
            total = toInt32(log.TotalDistance(in.metric) + total);
        }
    }
    return total;
}

}  // namespace

std::vector<DayMark> dayMarks(Store& store, const QDate& date, const DayMarksInput& in) {
    std::vector<DayMark> marks;
    // Leaves before the store is read, so the day's kept total stays as it was.
    if (!in.key) {
        return marks;
    }
    const Key key = *in.key;
    if (const char* line = debugLine(key)) {
        qCDebug(lcLanewise) << line;
    }
    // Read through the store's const way in, which keeps its generation (and so what the
    // charts worked out from its days); the total is written only where it changes.
    const Day* day = std::as_const(store).day(date);
    if (!day) {
        return marks;
    }
    for (const Log& log : day->logentry) {
        if (!countsForUser(log, in.userNumber)) {
            continue;
        }
        if (drawsDistance(key, log)) {
            // Worked out again for each distance mark, but after the first write the totals agree
            // and the non-const way in is not taken again. The label reads the total back through
            // day, so both ways in must lead to the same Day.
            const std::int32_t distance = dayDistance(*day, key, in);
            if (day->TotalDistance != distance) {
                store.day(date)->TotalDistance = distance;
            }
            const QString label = Str(static_cast<int>(day->TotalDistance)) + in.units;
            marks.push_back({DayMark::Kind::Distance, label, label});
        } else if (drawsStopwatch(key, log)) {
            // Placed by the log's own type, while the word drawn is always "Chrono".
            marks.push_back({DayMark::Kind::Stopwatch, word(LogKind::Chrono), log.LogType});
        }
    }
    return marks;
}

// A cell at (0, 0), 40 wide and 60 high, with text 14 high, 20 wide and ascent 11, gives a
// distance border of 24 rows from 14, a baseline at (10, 30), and a stopwatch border of 23 rows
// from 38, directly below. The sums stay in doubles until the final toInt32, so halves are not
// lost on the way. Marks of one kind with equal text height get the same rectangles in a cell.
MarkPlacement placeMark(DayMark::Kind kind, const QRect& cell, const TextMetrics& text) {
    const double x = cell.left();
    const double y = cell.top();
    const double w = cell.width();
    const double h = cell.height();
    const double th = text.height;
    const double tw = text.width;
    const double a = text.ascent;
    MarkPlacement p;
    if (kind == DayMark::Kind::Distance) {
        p.border = QRect(cell.left(), toInt32(y + th), cell.width(), toInt32((h - th + 2) / 2));
        p.inside = QRect(cell.left() + 1, toInt32(y + 1 + th), cell.width() - 2,
                         toInt32((h - th + 2) / 2 - 2));
        p.baseline =
            QPoint(toInt32(x + (w - tw) / 2), toInt32(y + th + ((h - th + 2) / 2 - th) / 2 + a));
    } else {
        p.border = QRect(cell.left(), toInt32(y + 1 + th + (h - th + 4) / 2 - 2), cell.width(),
                         toInt32((h - th) / 2));
        p.inside = QRect(cell.left() + 1, toInt32(y + th + (h - th + 4) / 2), cell.width() - 2,
                         toInt32((h - th) / 2 - 2));
        p.baseline = QPoint(toInt32(x + (w - tw) / 2),
                            toInt32(y + th + (h - th + 4) / 2 + ((h - th) / 2 - 2 - th) / 2 + a));
    }
    return p;
}

}  // namespace lanewise::calendar
