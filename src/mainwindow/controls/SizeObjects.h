#pragma once
// Where the main window's controls go for a given content size: one straight pass from the
// width and height of the window's content area (and the widths that the controls' captions
// gave them) to every control's rectangle in content coordinates, and the columns, headings,
// text size and row heights of the five log tables. Quotients become whole pixels by
// dropping the fraction.

#include "app/TextId.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

namespace lanewise::layout {

// The window's design size and the limits of its content area.
inline constexpr QSize kDesignSize{849, 417};
inline constexpr QSize kMinimumSize{799, 349};
inline constexpr QSize kMaximumSize{32000, 32000};

// A quotient or measured width made a whole number of pixels: the fraction is dropped.
int whole(double value);
// The text size that follows the window's height: whole(height / 50).
int txtsize(int height);

// Widths that the open handlers set from the captions (the caption's width + 30). The
// defaults are the design widths.
struct CaptionWidths {
    int SaveChanges = 105;
    int Cancel = 60;
    int Savechanges2 = 105;
    int Distance3 = 74;
    int Duration3 = 75;
    int Calories3 = 70;
    int Stroke3 = 62;
    int Speed3 = 63;
    int Efficiency3 = 80;
    int StrokeR3 = 153;
    int StrokeL3 = 133;
    // Controls the design gives a fixed width, which grow where their texts need more: the
    // option row's stroke filter and smoothing groups (the title's width + 20), the stroke
    // filter and swim-type menus (their widest row + 25) and the smoothing buttons (the
    // caption + 22).
    int GroupBox2 = 81;
    int StrokeFilter2 = 61;
    int GroupBox3 = 96;
    int RadioButton1 = 38;
    int RadioButton2 = 42;
    int SwimTypeFilter = 80;
    int SwimTypeFilterHeight = 15;
    int YearLabelHeight = 15;  // the year's line in its own font
};

// What a layout pass gives one of the log tables.
struct TableSettings {
    int ColumnCount = 1;
    bool HasHeading = false;
    // The language positions of the column headings, column by column; empty without heading.
    std::vector<TextId> Headings;
    // The column whose cells are pop-up cells (column type 99); -1 for none.
    int PopupColumn = -1;
    // Column widths as text; empty where the pass sets none.
    QString ColumnWidths;
    bool ScrollBarHorizontal = false;
    bool ScrollBarVertical = true;
    int DefaultRowHeight = -1;
    int TextSize = 0;
};

struct WindowLayout {
    QSize content;

    // Calendar area.
    QRect Calender, WeekDay, CalenderGroupBox, PodConnectLabel;
    QRect PrvYr, NxtYr, PrvMnth, NxtMnth, CalenderScrollBar;
    // Log panel, its five tables and the edit buttons under it.
    QRect LogPanel, SetDetails, LapDetails, LogDetails, PoolDetails, Summary;
    QRect SaveChanges, Savechanges2, Exportbut, Cancel;
    // Graphs panel and its five canvases.
    QRect Graphs, LogGraph, ProgressGraph, TotalsGraph, TechniqueGraph, LapGraph;
    // Option row: the layer boxes, their group box, stroke filter, smoothing, zoom buttons.
    QRect Distance3, Duration3, Calories3, Stroke3, Speed3, Efficiency3, StrokeR3, StrokeL3;
    QRect GroupBox4, GroupBox2, StrokeFilter2, GroupBox3, RadioButton1, RadioButton2;
    QRect ZoomInButton, ZoomOutButton;
    QRect SwimTypeFilter;

    // The widest the pod status line may grow, from its left edge to just short of the log
    // panel: the free width beside it, for a status text that its own width cannot hold.
    int PodConnectRoom = 0;

    // Sizes of the off-screen pictures the pass makes anew.
    QSize buffer, weekdaylabel, clearchart;

    TableSettings SetDetailsTable, LapDetailsTable, LogDetailsTable, PoolDetailsTable, SummaryTable;

    // Every placed control by name, in the order the pass places them.
    std::vector<std::pair<const char*, QRect>> rectangles() const;
};

// The pass for a content area; one smaller than the minimum is laid out at the minimum.
WindowLayout SizeObjects(QSize content, const CaptionWidths& widths);

// The layout as text, one control or setting a line, for golden files.
QString describe(const WindowLayout& layout);

}  // namespace lanewise::layout
