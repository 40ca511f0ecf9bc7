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

// The rows whose texts a table's columns are fitted to, in order: every row of a table of up
// to kRowsMeasured rows; of a longer one, its first and last rows and rows spread evenly
// between, kRowsMeasured in all. So the lap table of a set of tens of thousands of laps is
// fitted as quickly as a short one, and its rows need not all be written to be measured.
inline constexpr int kRowsMeasured = 256;
std::vector<int> measuredRows(int rowCount);

}  // namespace lanewise::layout
