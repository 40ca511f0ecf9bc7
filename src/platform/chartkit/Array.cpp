#include "platform/chartkit/Array.h"

#include "platform/Parallel.h"
#include "platform/chartkit/ChartConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lanewise::chartkit {

namespace {

// The tricube weights of a window reaching h points from its centre, by distance: the
// centre's neighbours are whole numbers of points away, so one table serves every point
// whose window reaches as far.
class Tricube {
public:
    const std::vector<double>& forReach(int h) {
        if (h != reach_) {
            reach_ = h;
            weights_.assign(std::size_t(h) + 1, 0.0);
            for (int d = 0; d <= h; ++d) {
                const double r = d;
                double wj = 0;
                if (r <= 0.999 * h) {
                    if (r <= 0.001 * h) {
                        wj = 1;
                    } else {
                        const double q = r / h;
                        const double t = 1 - q * q * q;
                        wj = t * t * t;
                    }
                }
                weights_[std::size_t(d)] = wj;
            }
        }
        return weights_;
    }

private:
    int reach_ = -1;
    std::vector<double> weights_;
};

// One weighted straight-line fit at x over [left, right]; robustness weights multiply. w is
// the fit's own room for the window's weights.
bool fitAt(const std::vector<double>& y, int i, int left, int right,
           const std::vector<double>& robust, Tricube& tricube, std::vector<double>& w,
           double& fitted) {
    const double x = i;
    const int h = std::max(i - left, right - i);
    const std::vector<double>& byDistance = tricube.forReach(h);
    w.resize(std::size_t(right - left + 1));
    double total = 0;
    for (int j = left; j <= right; ++j) {
        const double wj = byDistance[std::size_t(std::abs(j - i))] * robust[j];
        w[j - left] = wj;
        total += wj;
    }
    if (total <= 0) {
        return false;
    }
    double mean = 0;
    for (int j = left; j <= right; ++j) {
        w[j - left] /= total;
        mean += w[j - left] * j;
    }
    double spread = 0;
    for (int j = left; j <= right; ++j) {
        spread += w[j - left] * (j - mean) * (j - mean);
    }
    // Fitted about the point's own value, so a window of equal values gives that value.
    const double own = y[i];
    double offset = 0;
    // A window too narrow to give a slope is a weighted mean.
    if (h > 0 && std::sqrt(spread) > 0.001 * (y.size() - 1)) {
        const double slope = (x - mean) / spread;
        for (int j = left; j <= right; ++j) {
            offset += (w[j - left] * (1 + slope * (j - mean))) * (y[j] - own);
        }
    } else {
        for (int j = left; j <= right; ++j) {
            offset += w[j - left] * (y[j] - own);
        }
    }
    fitted = own + offset;
    return true;
}

// The first pass has no robustness weights, so a point's fit is a fixed weighting of the
// values in its window that depends only on where the point stands in it. Where the window
// slides (most points), that weighting is worked out once and reused; at the ends, where
// each point stands elsewhere in the one window, each is fitted directly. Both weigh the
// values' differences from the point's own: the weights sum to 1 only up to rounding, and a
// window of equal values must give that value exactly, or a flat series comes back bent in
// its last digits.
class FirstPass {
public:
    // The fit of y[0 .. size) at the point `at` places from its start; false when the window
    // gives no fit. n is the length of the whole series.
    bool fit(const double* y, int at, int size, int n, Tricube& tricube, double& fitted) {
        if (at == at_ && size == size_) {
            if (!valid_) {
                return false;
            }
            if (c_.empty()) {
                makeWeighting(tricube);
            }
            fitted = y[at] + dot(y, y[at]);
            return true;
        }
        at_ = at;
        size_ = size;
        c_.clear();
        const int h = std::max(at, size - 1 - at);
        const std::vector<double>& w = tricube.forReach(h);
        double total = 0;
        double moment = 0;
        for (int k = 0; k < size; ++k) {
            const double wk = w[std::size_t(std::abs(k - at))];
            total += wk;
            moment += wk * k;
        }
        valid_ = total > 0;
        if (!valid_) {
            return false;
        }
        mean_ = moment / total;
        const double own = y[at];
        double spread = 0;
        double level = 0;
        double tilt = 0;
        for (int k = 0; k < size; ++k) {
            const double wk = w[std::size_t(std::abs(k - at))];
            const double d = k - mean_;
            spread += wk * d * d;
            level += wk * (y[k] - own);
            tilt += wk * d * (y[k] - own);
        }
        total_ = total;
        spread_ = spread / total;
        // A window too narrow to give a slope is a weighted mean.
        sloped_ = h > 0 && std::sqrt(spread_) > 0.001 * (n - 1);
        double offset = level / total;
        if (sloped_) {
            offset += (at - mean_) / spread_ * (tilt / total);
        }
        fitted = own + offset;
        return true;
    }

private:
    void makeWeighting(Tricube& tricube) {
        const std::vector<double>& w = tricube.forReach(std::max(at_, size_ - 1 - at_));
        c_.resize(std::size_t(size_));
        const double slope = sloped_ ? (at_ - mean_) / spread_ : 0.0;
        for (int k = 0; k < size_; ++k) {
            c_[k] = w[std::size_t(std::abs(k - at_))] / total_ * (1 + slope * (k - mean_));
        }
    }

    // The weighted sum of the window's differences from own.
    double dot(const double* y, double own) const {
        // Four sums, so the products need not wait on each other.
        double s[4] = {0, 0, 0, 0};
        int k = 0;
        for (; k + 4 <= size_; k += 4) {
            s[0] += c_[k] * (y[k] - own);
            s[1] += c_[k + 1] * (y[k + 1] - own);
            s[2] += c_[k + 2] * (y[k + 2] - own);
            s[3] += c_[k + 3] * (y[k + 3] - own);
        }
        for (; k < size_; ++k) {
            s[0] += c_[k] * (y[k] - own);
        }
        return (s[0] + s[1]) + (s[2] + s[3]);
    }

    int at_ = -1;
    int size_ = -1;
    bool valid_ = false;
    bool sloped_ = false;
    double total_ = 0;
    double mean_ = 0;
    double spread_ = 0;
    std::vector<double> c_;
};

}  // namespace

std::vector<double> lowess(const std::vector<double>& y, double smoothness, int iterations,
                           int threads) {
    const int n = static_cast<int>(y.size());
    if (n < 2) {
        return y;
    }
    const int span = std::clamp(static_cast<int>(std::floor(smoothness * n + 1e-7)), 2, n);
    // Where each point's window begins: slid while the next point on the right is nearer
    // than the left end.
    std::vector<int> lefts(std::size_t(n), 0);
    for (int i = 0, left = 0; i < n; ++i) {
        while (left + span < n && i - left > left + span - i) {
            ++left;
        }
        lefts[std::size_t(i)] = left;
    }
    std::vector<double> robust(n, 1.0);
    std::vector<double> out(y);
    // Each point's fit stands on its own, so the points are fitted in runs at once, every
    // run with its own room: over ten years of days a pass is some three million products.
    // A run that begins where the window slides on takes up the first pass's weighting where
    // the run before left it, so that its points are fitted as they are one after another.
    constexpr std::int64_t kProductsARun = 250000;
    const int runs =
        int(std::clamp<std::int64_t>(std::int64_t(n) * span / kProductsARun, 1, threads));
    for (int pass = 0; pass <= std::max(0, iterations); ++pass) {
        runInParallel(
            runs,
            [&](int run) {
                const int from = int(std::int64_t(n) * run / runs);
                const int to = int(std::int64_t(n) * (run + 1) / runs);
                Tricube tricube;
                std::vector<double> weights;
                FirstPass first;
                if (pass == 0 && from > 0) {
                    const int left = lefts[std::size_t(from - 1)];
                    double unused = 0;
                    first.fit(y.data() + left, from - 1 - left, span, n, tricube, unused);
                }
                for (int i = from; i < to; ++i) {
                    const int left = lefts[std::size_t(i)];
                    double fitted = y[i];
                    if (pass == 0) {
                        out[i] = first.fit(y.data() + left, i - left, span, n, tricube, fitted)
                                     ? fitted
                                     : y[i];
                        continue;
                    }
                    out[i] = fitAt(y, i, left, left + span - 1, robust, tricube, weights, fitted)
                                 ? fitted
                                 : y[i];
                }
            },
            runs);
        if (pass == iterations) {
            break;
        }
        // Bisquare weights from the residuals, scaled by six median absolute residuals.
        std::vector<double> residual(n);
        for (int i = 0; i < n; ++i) {
            residual[i] = std::abs(y[i] - out[i]);
        }
        std::vector<double> sorted = residual;
        std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.end());
        const double scale = 6 * sorted[n / 2];
        double mean = 0;
        for (double r : residual) {
            mean += r / n;
        }
        // A fit that is already exact for most points leaves nothing to reweigh.
        if (scale <= 1e-7 * mean || scale <= 0) {
            break;
        }
        for (int i = 0; i < n; ++i) {
            const double u = residual[i] / scale;
            robust[i] = u < 1 ? (1 - u * u) * (1 - u * u) : 0;
        }
    }
    return out;
}

void Array::lowess(double smoothness, int iterations) {
    std::vector<double> valid;
    std::vector<int> where;
    for (int i = 0; i < size(); ++i) {
        if (isValue(values_[i])) {
            valid.push_back(values_[i]);
            where.push_back(i);
        }
    }
    const std::vector<double> smoothed = chartkit::lowess(valid, smoothness, iterations);
    for (std::size_t j = 0; j < where.size(); ++j) {
        values_[where[j]] = smoothed[j];
    }
}

}  // namespace lanewise::chartkit
