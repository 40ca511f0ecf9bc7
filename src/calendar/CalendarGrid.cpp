#include "calendar/CalendarGrid.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>

namespace lanewise::calendar {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

int Wkday(const QDate& date) {
    // QDate counts Monday 1 to Sunday 7 already.
    return date.isValid() ? date.dayOfWeek() : 1;
}

double totalSeconds(const QDate& date, const QTime& time) {
    if (!date.isValid()) {
        return 0.0;
    }
    const int msecs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return static_cast<double>(date.toJulianDay()) * kSecondsPerDay + msecs / 1000.0;
}

double totalSeconds(const QDateTime& dateTime) {
    return totalSeconds(dateTime.date(), dateTime.time());
}

QDateTime dateTimeFromTotalSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return {};
    }
    const double days = std::floor(seconds / kSecondsPerDay);
    const QDate date = QDate::fromJulianDay(static_cast<qint64>(days));
    auto msecs = static_cast<int>(std::llround((seconds - days * kSecondsPerDay) * 1000.0));
    if (msecs >= 86400000) {
        msecs = 86399999;
    }
    if (!date.isValid()) {
        return {};
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

int calendarTextSize(int txtsize) {
    return txtsize > 14 ? 14 : txtsize - 2;
}

int weekdayTextSize(int txtsize) {
    return txtsize > 14 ? 14 : txtsize;
}

std::vector<double> MonthGrid::resDate() const {
    std::vector<double> out;
    out.reserve(cells.size());
    for (const GridCell& cell : cells) {
        out.push_back(cell.seconds);
    }
    return out;
}

MonthGrid buildMonthGrid(const GridInput& in) {
    MonthGrid grid;
    grid.cellWidth = toInt32(in.canvasWidth / 7.0 - 2.0);
    grid.cellHeight = toInt32(in.canvasHeight / 6.0 - 2.0);
    const int w = grid.cellWidth;
    const int h = grid.cellHeight;
    const int pictureHeight = in.pictureHeight < 0 ? in.canvasHeight : in.pictureHeight;
    grid.frame = QRect(0, 0, 7 * (w + 2) + 2, pictureHeight);
    grid.ground = QRect(1, 1, 7 * (w + 2), pictureHeight - 4);

    // A month outside 1..12 carries into the neighbouring years, as dates do.
    const QDate january(in.year, 1, 1);
    if (!january.isValid()) {
        return grid;
    }
    grid.firstOfMonth = january.addMonths(in.month - 1);
    if (!grid.firstOfMonth.isValid()) {
        return grid;
    }

    QDate cellDate = grid.firstOfMonth.addDays(-(Wkday(grid.firstOfMonth) - 1));
    Rgb monthColour = colours::kOtherMonth;
    int left = 2;
    int top = 2;
    grid.cells.reserve(kCells);
    for (int i = 0; i < kCells; ++i) {
        GridCell cell;
        cell.date = cellDate;
        cell.seconds = totalSeconds(cellDate, in.timeOfDay);
        cell.firstOfMonth = cellDate.day() == 1;
        if (cell.firstOfMonth) {
            monthColour =
                monthColour == colours::kShownMonth ? colours::kOtherMonth : colours::kShownMonth;
        }
        cell.fill = monthColour;
        if (cellDate == in.today) {
            cell.fill = colours::kToday;
        }
        if (cellDate == in.selected) {
            cell.fill = colours::kSelected;  // the selected day wins over today
        }
        cell.rect = QRect(left, top, w, h);
        cell.dayText = Str(cellDate.day());
        grid.cells.push_back(cell);

        // Wrap as the painting always has: a row ends when the next left passes 7 cells.
        left += w + 2;
        if (left > 7 * w) {
            left = 2;
            top += h + 2;
        }
        cellDate = cellDate.addDays(1);
    }
    grid.runColour = monthColour;
    return grid;
}

std::optional<int> cellAt(int x, int y, int canvasWidth, int canvasHeight) {
    if (canvasWidth <= 0 || canvasHeight <= 0 || x < 0 || y < 0 || x >= canvasWidth ||
        y >= canvasHeight) {
        return std::nullopt;
    }
    const int column = toInt32(x / (canvasWidth / 7.0));
    const int row = toInt32(y / (canvasHeight / 6.0));
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
        return std::nullopt;
    }
    return column + kColumns * row;
}

std::optional<QDateTime> SelectDate(const std::vector<double>& ResDate, int x, int y,
                                    int canvasWidth, int canvasHeight) {
    const std::optional<int> cell = cellAt(x, y, canvasWidth, canvasHeight);
    if (!cell || *cell >= static_cast<int>(ResDate.size())) {
        return std::nullopt;  // before the first painting there is no cell date to take
    }
    const QDateTime picked = dateTimeFromTotalSeconds(ResDate[*cell]);
    if (!picked.isValid()) {
        return std::nullopt;
    }
    return picked;
}

}  // namespace lanewise::calendar
