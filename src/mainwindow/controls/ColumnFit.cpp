/*
 * Works out a table's column widths from measured texts, and picks which rows to measure so that a
 * long table costs no more than one of kRowsMeasured rows.
 */
#include "mainwindow/controls/ColumnFit.h"

#include "mainwindow/controls/SizeObjects.h"

#include <QStringList>
#include <algorithm>

namespace lanewise::layout {

QString fittedColumnWidths(int columnCount, const std::vector<std::vector<double>>& cellWidths,
                           bool hasHeading, const std::vector<double>& headingWidths) {
    std::vector<int> widths(static_cast<size_t>(std::max(0, columnCount)), 0);
    for (const std::vector<double>& row : cellWidths) {
        for (size_t c = 0; c < widths.size(); ++c) {
            const double measured = c < row.size() ? row[c] : 0.0;
            // The 5 is added before whole(), to missing cells too. Cells of 40 and 52 give 57; a
            // heading of 60 then makes it 60 + 15 = 75.
            widths[c] = std::max(widths[c], whole(measured + 5));
        }
    }
    if (hasHeading) {
        for (size_t c = 0; c < widths.size(); ++c) {
            const double measured = c < headingWidths.size() ? headingWidths[c] : 0.0;
            widths[c] = std::max(widths[c], whole(measured)) + 15;
        }
    }
    QStringList parts;
    for (int w : widths) {
        parts << QString::number(w);
    }
    return parts.join(QLatin1Char(','));
}

std::vector<int> measuredRows(int rowCount) {
    std::vector<int> rows;
    if (rowCount <= kRowsMeasured) {
        for (int row = 0; row < rowCount; ++row) {
            rows.push_back(row);
        }
        return rows;
    }
    constexpr int kEnds = kRowsMeasured / 4;
    for (int row = 0; row < kEnds; ++row) {
        rows.push_back(row);
    }
    // Between the ends, one row in each of the equal stretches left.
    constexpr int kBetween = kRowsMeasured - 2 * kEnds;
    // For 1000 rows the stretch is 872 / 128 = 6.8125, so the picks run 64, 70, 77 up to 929,
    // short of the last block at 936. Above 256 rows the stretch exceeds 1, so no row is picked
    // twice.
    const double stretch = double(rowCount - 2 * kEnds) / kBetween;
    for (int k = 0; k < kBetween; ++k) {
        rows.push_back(kEnds + static_cast<int>(k * stretch));
    }
    for (int row = rowCount - kEnds; row < rowCount; ++row) {
        rows.push_back(row);
    }
    return rows;
}

}  // namespace lanewise::layout
