#pragma once
// What the Graph Report command puts on its page: the name in the title, and the chart tab's
// legend, entry by entry, with the colour of the series each stands beside.

#include "app/TextId.h"

#include <QSize>
#include <QString>
#include <vector>

namespace lanewise::reports {

// The chart print method each tab draws with.
enum class PrintMethod { ChartPrint, MonthPrint, TechniquePrint, ProgressPrint, None };

struct LegendEntry {
    int x = 0;
    quint32 colour = 0;  // RRGGBB
    QString text;
};

struct GraphLegend {
    PrintMethod method = PrintMethod::None;
    std::vector<LegendEntry> entries;
};

// The legend of a chart tab (0 progress, 1 technique, 2 monthly, 3 sets, 4 laps) in the
// language in use; the distance entries of the monthly and progress tabs carry the unit.
// Any other tab has no chart and no legend.
GraphLegend graphLegend(int tab, const QString& units);

// The name of the title: the current watch user's, else the club member's, else "NA".
QString graphReportName(int userNumber, const QString& user1, const QString& user2,
                        const QString& user3, const QString& clubMember);

// The watch user's name for a user number: 1 and 2 their own, any other number the third.
QString userName(int userNumber, const QString& user1, const QString& user2, const QString& user3);

// The log report's title: the lead text, the user number, " - ", the name and the unit in
// parentheses.
QString logReportTitle(const QString& lead, int userNumber, const QString& name,
                       const QString& units);

// Where the chart goes on the page: from (0, 75) at 80 % of its size, and the preview's
// portrait print at 70 % of the page; fractions dropped.
constexpr int kChartTop = 75;
// The page, in pixels of its picture and dots of a printer.
constexpr QSize kGraphPage{1000, 796};
int scaled(int size, double factor);

}  // namespace lanewise::reports
