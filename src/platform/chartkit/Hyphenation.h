#pragma once
// Where the one-word axis titles of the charts may break between syllables, as their
// languages hyphenate them. A word the table does not know does not break.

#include <QString>
#include <vector>

namespace lanewise::chartkit {

// The places a word may break at, as counts of the characters before each; none for a word
// the table does not hold.
std::vector<qsizetype> syllableBreaks(const QString& word);

}  // namespace lanewise::chartkit
