#include "platform/chartkit/Array.h"

#include "platform/chartkit/ChartConstants.h"

#include <algorithm>
#include <cmath>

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
    fitted = 0;
    // A window too narrow to give a slope is a weighted mean.
    if (h > 0 && std::sqrt(spread) > 0.001 * (y.size() - 1)) {
        const double slope = (x - mean) / spread;
        for (int j = left; j <= right; ++j) {
            fitted += (w[j - left] * (1 + slope * (j - mean))) * y[j];
        }
        return true;
    }
    for (int j = left; j <= right; ++j) {
        fitted += w[j - left] * y[j];
    }
    return true;
}

}  // namespace

std::vector<double> lowess(const std::vector<double>& y, double smoothness, int iterations) {
    const int n = static_cast<int>(y.size());
    if (n < 2) {
        return y;
    }
    const int span = std::clamp(static_cast<int>(std::floor(smoothness * n + 1e-7)), 2, n);
    std::vector<double> robust(n, 1.0);
    std::vector<double> out(y);
    Tricube tricube;
    std::vector<double> weights;
    for (int pass = 0; pass <= std::max(0, iterations); ++pass) {
        int left = 0;
        int right = span - 1;
        for (int i = 0; i < n; ++i) {
            // Slide the window while the next point on the right is nearer than the left end.
            while (right < n - 1 && i - left > right + 1 - i) {
                ++left;
                ++right;
            }
            double fitted = y[i];
            out[i] = fitAt(y, i, left, right, robust, tricube, weights, fitted) ? fitted : y[i];
        }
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
