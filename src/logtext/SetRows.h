#pragma once
// The texts of the set table's rows and of the pool details row for one shown log, built from
// the stored values and the computed metrics in the display units of the moment.

#include "logtext/LogFilter.h"
#include "model/Log.h"
#include "model/Set.h"

#include <QString>
#include <QStringList>
#include <array>

namespace lanewise::logview {

inline constexpr int kSetColumns = 15;      // the set table's columns 0..14
inline constexpr int kStopwatchTexts = 12;  // a stopwatch row stops after the notes (11)
inline constexpr int kStrokeColumn = 10;

// Cell types the set table understands: the list box's normal cell and the stroke pop-up.
inline constexpr int kPlainCell = 1;
inline constexpr int kPopupCell = 99;

struct SetRow {
    QStringList texts;  // 15 texts, or 12 for a stopwatch row
    // Type of the stroke cell (column 10). Every row sets one: the layout gives the whole
    // column the pop-up type, and a row without a stroke menu must not inherit it.
    int strokeCellType = kPlainCell;
    // A pop-up stroke cell's menu is the stroke-name list (the cell's tag).
    bool strokeMenu = false;

    bool operator==(const SetRow&) const = default;
};

// What a set row needs besides the set.
struct RowSettings {
    bool metric = true;
    QStringList strokeNames;  // Window1.s: "", Free, Fly, Back, Breast, Drill
    int defaultStroke = 1;    // Window1.StrokeType, an index into strokeNames
};

// A Double as a cell shows it: its display text, free of arithmetic noise; "N/A" for a value
// without a finite number (a division by zero that slipped through), never "nan" or "inf".
QString doubleCell(double value);
// The stroke length as the set table shows it: the first four characters of its Double text,
// cut without rounding ("1.239" shows "1.23"), "N/A" like any other non-finite Double.
QString strokeLengthCell(double value);

// The row of set number n in the given form. set may be null for a gap in the log's sets:
// the row then keeps its place and number and shows empty cells where the set's values would
// stand, with a plain stroke cell. form must not be None.
SetRow setRow(logfilter::RowForm form, int n, const Set* set, const RowSettings& settings);

// The stroke cell rule that follows every swim row: "OWS" stays a plain cell; anything else
// becomes a pop-up cell offering the stroke names, and an empty one shows the default stroke
// (or stays empty when the default is not an index of the list). Only the cell changes.
void settleStrokeCell(SetRow& row, const RowSettings& settings);

// The pool details row: "OWS" and one blank for open water, else the caption and the pool
// length in display units directly followed by the unit text.
std::array<QString, 2> poolDetailsRow(const Log& log, bool metric, const QString& caption);

// "m" with Metric on, else "yds".
QString unitsText(bool metric);

}  // namespace lanewise::logview
