#pragma once
// Smooths implausible heart-rate samples of one set as the master log is read.
//
// A sample outside 21..239 bpm, or 15 or more away from the running reference, is replaced
// by the mean of the reference and the first acceptable sample among the next five; when
// none of those is acceptable, by a step of about 15 from the reference with a random term
// of -1, 0 or +1, held to 14 at most. Repaired values are held within 21..239, so repaired
// samples pass the repair's own test: repairing them again changes nothing.

#include <cstdint>
#include <functional>
#include <vector>

namespace lanewise {

struct Set;

namespace masterlog {

// Draws a whole number from lo to hi, both included. Tests pass their own.
using RandomDraw = std::function<int(int lo, int hi)>;
// The system's generator.
RandomDraw systemRandom();

inline constexpr int kLowestPlausibleHeartRate = 21;
inline constexpr int kHighestPlausibleHeartRate = 239;

// Repairs the samples of set. samples holds them as read, in order (the same values as the
// set's HeartRate entries); it is used as working space. Sets of fewer than three samples
// are left as read.
void repairHeartRate(std::vector<std::int32_t>& samples, Set& set, const RandomDraw& draw);

// Whether the repair leaves the set's samples as they are: each passes against the one
// before it, the first against itself, or there are fewer than three. Most sets are so.
bool samplesPassAsRead(const Set& set);

}  // namespace masterlog
}  // namespace lanewise
