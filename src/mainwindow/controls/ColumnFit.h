#pragma once
// Column widths fitted to measured texts, as the set and lap tables get them after each
// layout pass and each change of their rows.

#include <QString>
#include <vector>

namespace lanewise::layout {

// cellWidths[row][column] and headingWidths[column] are text widths in pixels as measured.
// Per column: the widest whole(cell + 5); with a heading, the larger of that and
// whole(heading), + 15. The result is the widths in column order, "," between, no spaces.
// Missing cells measure 0.
QString fittedColumnWidths(int columnCount, const std::vector<std::vector<double>>& cellWidths,
                           bool hasHeading, const std::vector<double>& headingWidths);

}  // namespace lanewise::layout
