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

}  // namespace lanewise::layout
