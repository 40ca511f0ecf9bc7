#pragma once
// The month calendar's grid as plain values: the 42 cell dates of a month, where each cell
// lies, which colour it gets, and which cell a point of the canvas falls in. The painter draws
// what this computes; the press handler takes the cell dates back from it.

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace lanewise::calendar {

// Colours as plain RGB values (core code holds no QColor).
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb rgb(std::uint32_t value) {
    return Rgb{static_cast<std::uint8_t>((value >> 16) & 0xFF),
               static_cast<std::uint8_t>((value >> 8) & 0xFF),
               static_cast<std::uint8_t>(value & 0xFF)};
}

namespace colours {
inline constexpr Rgb kFrame = rgb(0x000000);
inline constexpr Rgb kGround = rgb(0xBEBEBE);
inline constexpr Rgb kOtherMonth = rgb(0xA9A9A9);
inline constexpr Rgb kShownMonth = rgb(0xD3D3D3);
inline constexpr Rgb kToday = rgb(0x33FF66);
inline constexpr Rgb kSelected = rgb(0x3366FF);
inline constexpr Rgb kText = rgb(0x3E3E3E);
inline constexpr Rgb kDistanceMark = rgb(0x33CCFF);
inline constexpr Rgb kStopwatchMark = rgb(0xFF6633);
inline constexpr Rgb kMarkText = rgb(0x000000);
inline constexpr Rgb kWeekdayGround = rgb(0xF0F0F0);
inline constexpr Rgb kHoverFrame = rgb(0x000000);
inline constexpr Rgb kHoverFill = rgb(0xFFFF33);
inline constexpr Rgb kHoverText = rgb(0x000000);
}  // namespace colours

inline constexpr int kCells = 42;
inline constexpr int kColumns = 7;
inline constexpr int kRows = 6;

// Monday 1 to Sunday 7.
int Wkday(const QDate& date);

// The date type's total seconds of a date and time of day, and back. The scale is our own:
// seconds counted on a plain day count, so that no time zone or daylight-saving change can
// move a cell's date when it is turned back into a date.
double totalSeconds(const QDate& date, const QTime& time);
double totalSeconds(const QDateTime& dateTime);
// An invalid date-time for a value that names no date.
QDateTime dateTimeFromTotalSeconds(double seconds);

// Text size of the grid's day numbers and month names for the window's txtsize.
int calendarTextSize(int txtsize);
// Text size of the week-day header.
int weekdayTextSize(int txtsize);

struct GridCell {
    QDate date;
    double seconds = 0.0;  // the value kept in ResDate
    QRect rect;            // left, top, width, height in the picture
    Rgb fill;
    bool firstOfMonth = false;  // draws the month's name
    QString dayText;
    bool operator==(const GridCell&) const = default;
};

struct MonthGrid {
    QDate firstOfMonth;  // invalid when year and month name no date: then there are no cells
    int cellWidth = 0;
    int cellHeight = 0;
    QRect frame;   // black, behind everything
    QRect ground;  // grey, inside the frame
    std::vector<GridCell> cells;
    Rgb runColour = colours::kOtherMonth;  // the month colour after the last cell

    // The ResDate values of the cells, in cell order.
    std::vector<double> resDate() const;
    bool operator==(const MonthGrid&) const = default;
};

struct GridInput {
    int year = 0;     // Window1.Year
    int month = 1;    // the month scroll bar's value
    QTime timeOfDay;  // CalenderYear's time of day, kept by every cell's date
    QDate today;
    QDate selected;  // drawlogdate's date
    int canvasWidth = 0;
    int canvasHeight = 0;
    int pictureHeight = -1;  // the off-screen picture's height; the canvas's when below 0
};

MonthGrid buildMonthGrid(const GridInput& in);

// The cell of a point of the canvas, by sevenths of its width and sixths of its height;
// nullopt for a point outside the canvas or a canvas without size.
std::optional<int> cellAt(int x, int y, int canvasWidth, int canvasHeight);

// The date a press at (x, y) picks from the dates the last painting recorded; nullopt when
// nothing has been painted yet or the point lies outside the canvas.
std::optional<QDateTime> SelectDate(const std::vector<double>& ResDate, int x, int y,
                                    int canvasWidth, int canvasHeight);

}  // namespace lanewise::calendar
