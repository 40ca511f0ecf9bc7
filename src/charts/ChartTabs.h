#pragma once
// The main window's chart tabs by value: every chart step that asks which tab is shown reads
// these.

namespace lanewise::charts {

inline constexpr int kProgressTab = 0;
inline constexpr int kTechniqueTab = 1;
inline constexpr int kTotalsTab = 2;
inline constexpr int kSetsTab = 3;
inline constexpr int kLapsTab = 4;

}  // namespace lanewise::charts
