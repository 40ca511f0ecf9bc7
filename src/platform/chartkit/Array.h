#pragma once
// A copy of a series that can be smoothed in place.

#include "platform/Parallel.h"

#include <utility>
#include <vector>

namespace lanewise::chartkit {

// LOWESS of values at the positions 0, 1, 2…: each point is fitted by a weighted straight
// line over the floor(smoothness × n + 1e-7) nearest points (at least 2, at most n), with
// tricube weights; `iterations` robustness passes follow. Fewer than two values are kept. A
// long series is fitted on up to `threads` threads at once, to the same values.
std::vector<double> lowess(const std::vector<double>& values, double smoothness, int iterations,
                           int threads = parallelThreads());

// lowess with every point fitted by its own sums, however long the series.
std::vector<double> lowessDirect(const std::vector<double>& values, double smoothness,
                                 int iterations, int threads = parallelThreads());

// Whether lowess fits its first pass by lowessByTransforms: a long series with a wide window.
bool byTransforms(int n, int span);

// The first pass of lowess (no robustness passes), the same fits to within rounding, at a
// cost that grows with n log n rather than with n times the window: where the window slides,
// every point's fit is one fixed weighting of its neighbours, a convolution; at the ends, each
// point's fit is made of sums that are convolutions with powers of the distance. Both through
// Fourier transforms.
std::vector<double> lowessByTransforms(const std::vector<double>& values, double smoothness,
                                       int threads = parallelThreads());

class Array {
public:
    Array() = default;
    explicit Array(const std::vector<double>& values) : values_(values) {}
    explicit Array(std::vector<double>&& values) : values_(std::move(values)) {}

    // Smooths the valid values as one series, in their order, on up to `threads` threads;
    // missing values stay where they are.
    void lowess(double smoothness = 0.25, int iterations = 0, int threads = parallelThreads());

    const std::vector<double>& values() const { return values_; }
    // The values, taken out of the array.
    std::vector<double> released() && { return std::move(values_); }
    int size() const { return static_cast<int>(values_.size()); }

private:
    std::vector<double> values_;
};

}  // namespace lanewise::chartkit
