#pragma once
// Column widths of a list box given as text: "65%,35%", "40,*,2*", "120".

#include <QString>
#include <vector>

namespace lanewise {

// The pixel width of each of columnCount columns in a list of the given inner width.
// Items are comma-separated: a whole number is pixels, "n%" a share of the width, "*" or
// "n*" a weighted share of what the fixed and percentage columns leave. Columns without an
// item, and items that are not understood, take an equal share of the rest like "*".
// Fractions are dropped; no width is negative.
std::vector<int> columnWidthsFromText(const QString& text, int columnCount, int availableWidth);

}  // namespace lanewise
