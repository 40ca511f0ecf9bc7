#include "platform/chartkit/Array.h"

#include "platform/Parallel.h"
#include "platform/chartkit/ChartConstants.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>

namespace lanewise::chartkit {

namespace {

using Complex = std::complex<double>;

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

// A radix-2 Fourier transform of a size that is a power of two, its roots worked out once for
// every transform of that size.
class Fourier {
public:
    explicit Fourier(int size) : size_(size), roots_(std::size_t(size / 2)) {
        for (int k = 0; k < size / 2; ++k) {
            const double angle = -2 * std::numbers::pi * k / size;
            roots_[std::size_t(k)] = {std::cos(angle), std::sin(angle)};
        }
    }

    int size() const { return size_; }

    // In place; the inverse is scaled by 1 / size.
    void forward(std::vector<Complex>& a) const { transform(a, false); }
    void inverse(std::vector<Complex>& a) const {
        transform(a, true);
        const double scale = 1.0 / size_;
        for (Complex& c : a) {
            c *= scale;
        }
    }

private:
    void transform(std::vector<Complex>& a, bool inverse) const {
        const int n = size_;
        for (int i = 1, j = 0; i < n; ++i) {
            int bit = n >> 1;
            for (; j & bit; bit >>= 1) {
                j ^= bit;
            }
            j ^= bit;
            if (i < j) {
                std::swap(a[std::size_t(i)], a[std::size_t(j)]);
            }
        }
        for (int length = 2; length <= n; length <<= 1) {
            const int half = length / 2;
            const int step = n / length;
            for (int start = 0; start < n; start += length) {
                for (int k = 0; k < half; ++k) {
                    const Complex root = roots_[std::size_t(k * step)];
                    const double rr = root.real();
                    const double ri = inverse ? -root.imag() : root.imag();
                    Complex& u = a[std::size_t(start + k)];
                    Complex& v = a[std::size_t(start + k + half)];
                    // Written out: the library's product checks for infinities at every step.
                    const double vr = v.real() * rr - v.imag() * ri;
                    const double vi = v.real() * ri + v.imag() * rr;
                    v = {u.real() - vr, u.imag() - vi};
                    u = {u.real() + vr, u.imag() + vi};
                }
            }
        }
    }

    int size_;
    std::vector<Complex> roots_;
};

int powerOfTwoFrom(int n) {
    int size = 1;
    while (size < n) {
        size <<= 1;
    }
    return size;
}

// The product of two transforms, in place in `into`.
void multiply(std::vector<Complex>& into, const std::vector<Complex>& by) {
    for (std::size_t k = 0; k < into.size(); ++k) {
        const Complex a = into[k];
        const Complex b = by[k];
        into[k] = {a.real() * b.real() - a.imag() * b.imag(),
                   a.real() * b.imag() + a.imag() * b.real()};
    }
}

// The tricube weight as the Tricube table gives it, at a distance of r points from a centre
// whose window reaches h.
double tricubeAt(double r, int h) {
    if (r > 0.999 * h) {
        return 0;
    }
    if (r <= 0.001 * h) {
        return 1;
    }
    const double q = r / h;
    const double t = 1 - q * q * q;
    return t * t * t;
}

// The first-pass fits of the points a = 0 .. count - 1 at the start of a window of m points,
// each over the whole window, whose reach is then h = m - 1 - a (count <= (m + 1) / 2), as
// FirstPass fits them one by one. Each point's fit is made of five weighted sums over the
// window: of 1, d and d² (d = k - a, the distance from the point), and of z and d·z. The
// tricube weight (1 - |d|³/h³)³ is 1 - 3|d|³/h³ + 3|d|⁶/h⁶ - |d|⁹/h⁹, so each sum is made of
// sums of |d|^p·d^q over the window, for every point at once: of z, convolutions of the window
// with those powers (the lags' powers here, the window's own transform in WindowStart); of 1,
// sums of powers of whole numbers. Where the table's weight is not the polynomial's (1 near the
// point, 0 near the reach), the few points there are put right.
constexpr int kPowers[4] = {0, 3, 6, 9};
constexpr double kCoefficients[4] = {1, -3, 3, -1};

// The lags' powers |d|^p·d^q, q = 0 and 1 as the real and imaginary parts, in distances of
// whole windows, so that they stay near 1: the lag e = a - k at index e + m - 1.
std::vector<Complex> lagPowers(int p, int m, int count, int length) {
    std::vector<Complex> g(static_cast<std::size_t>(length));
    for (int j = 0; j < m + count - 1; ++j) {
        const double d = double(m - 1 - j) / m;
        const double cube = std::abs(d) * std::abs(d) * std::abs(d);
        double power = 1;
        for (int k = 0; k < p / 3; ++k) {
            power *= cube;
        }
        g[std::size_t(j)] = {power, power * d};
    }
    return g;
}

struct WindowStart {
    const double* y;
    const double* z;
    int count;
    double* out;
    std::vector<Complex> transform;  // of z over the window
    // sums[p][q][a]: the sum over the window of z·|d|^p·d^q / m^(p+q).
    std::vector<double> sums[4][2];

    // Takes the sums of one power out of the window's convolution with its lags' powers.
    void take(int p, const std::vector<Complex>& convolved, int m) {
        for (int q = 0; q < 2; ++q) {
            sums[p][q].resize(std::size_t(count));
        }
        for (int a = 0; a < count; ++a) {
            sums[p][0][std::size_t(a)] = convolved[std::size_t(a + m - 1)].real();
            sums[p][1][std::size_t(a)] = convolved[std::size_t(a + m - 1)].imag();
        }
    }

    void fit(int m, int n) const {
        const double scale = m;
        // powers[r][D]: the sum of (d / scale)^r for d = 1 .. D.
        constexpr int kMostPower = 11;
        std::vector<double> powers[kMostPower + 1];
        for (std::vector<double>& power : powers) {
            power.assign(std::size_t(m), 0.0);
        }
        for (int d = 1; d < m; ++d) {
            const double x = d / scale;
            double term = 1;
            for (int r = 0; r <= kMostPower; ++r) {
                powers[r][std::size_t(d)] = powers[r][std::size_t(d - 1)] + term;
                term *= x;
            }
        }
        for (int a = 0; a < count; ++a) {
            const int h = m - 1 - a;
            double w[3] = {0, 0, 0};  // the weights' sums of 1, d, d²
            double v[2] = {0, 0};     // of z and d·z
            const double reach = scale / h;
            double byReach = 1;
            for (int pi = 0; pi < 4; ++pi) {
                const int p = kPowers[pi];
                const double weight = kCoefficients[pi] * byReach;
                double atScale = 1;
                for (int q = 0; q < 3; ++q) {
                    const int r = p + q;
                    const double atPoint = r == 0 ? 1 : 0;
                    const double sign = q % 2 == 0 ? 1 : -1;
                    w[q] +=
                        weight * atScale *
                        (atPoint + powers[r][std::size_t(h)] + sign * powers[r][std::size_t(a)]);
                    if (q < 2) {
                        v[q] += weight * atScale * sums[pi][q][std::size_t(a)];
                    }
                    atScale *= scale;
                }
                byReach *= reach * reach * reach;
            }
            // The table's own weights near the point and near the reach.
            const auto putRight = [&](int d) {
                const double r = std::abs(d);
                const double q = r / h;
                const double t = 1 - q * q * q;
                const double fix = tricubeAt(r, h) - t * t * t;
                if (fix == 0) {
                    return;
                }
                w[0] += fix;
                w[1] += fix * d;
                w[2] += fix * d * d;
                v[0] += fix * z[a + d];
                v[1] += fix * d * z[a + d];
            };
            const int near = int(0.001 * h);
            for (int d = -std::min(a, near); d <= near && d <= h; ++d) {
                putRight(d);
            }
            for (int d = h; d > 0.999 * h && d > near; --d) {
                putRight(d);
            }
            for (int d = -a; - d > 0.999 * h && -d > near; ++d) {
                putRight(d);
            }
            if (h == 0 || w[0] <= 0) {
                out[a] = y[a];
                continue;
            }
            const double mean = w[1] / w[0];
            const double spread = w[2] / w[0] - mean * mean;
            double offset = v[0] / w[0] - z[a];
            // A window too narrow to give a slope is a weighted mean.
            if (std::sqrt(std::max(spread, 0.0)) > 0.001 * (n - 1)) {
                offset += -mean / spread * ((v[1] - mean * v[0]) / w[0]);
            }
            out[a] = y[a] + offset;
        }
    }
};

// The weighting FirstPass gives a point `at` places from the start of a window of m points,
// with the window's sums it is made of.
std::vector<double> slidingWeighting(int at, int m, int n) {
    Tricube tricube;
    const int h = std::max(at, m - 1 - at);
    const std::vector<double>& w = tricube.forReach(h);
    double total = 0;
    double moment = 0;
    for (int k = 0; k < m; ++k) {
        const double wk = w[std::size_t(std::abs(k - at))];
        total += wk;
        moment += wk * k;
    }
    const double mean = moment / total;
    double spread = 0;
    for (int k = 0; k < m; ++k) {
        const double d = k - mean;
        spread += w[std::size_t(std::abs(k - at))] * d * d;
    }
    spread /= total;
    const bool sloped = h > 0 && std::sqrt(spread) > 0.001 * (n - 1);
    const double slope = sloped ? (at - mean) / spread : 0.0;
    std::vector<double> c(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k) {
        c[std::size_t(k)] = w[std::size_t(std::abs(k - at))] / total * (1 + slope * (k - mean));
    }
    return c;
}

}  // namespace

namespace {
std::vector<double> lowessFitted(const std::vector<double>& y, double smoothness, int iterations,
                                 int threads, bool mayTransform);
}  // namespace

bool byTransforms(int n, int span) {
    // Below these the direct sums cost less than the transforms: a series of some thousand
    // days, a log of a few hundred lengths.
    constexpr int kShortestSpan = 64;
    constexpr std::int64_t kFewestProducts = std::int64_t(1) << 22;
    return span >= kShortestSpan && std::int64_t(n) * span >= kFewestProducts;
}

namespace {

// What the transforms of a series convolve it with, which depends only on its length and its
// window's: the curves of a log's measures, all of one length, share it.
struct Kernels {
    int n;
    int m;
    Fourier atEnds;
    Fourier sliding;
    std::vector<double> weighting;  // of the sliding part
    double weights = 0;             // its sum
    std::vector<Complex> slidingTransform;
    std::vector<Complex> lagTransforms[4];

    Kernels(int n, int m, int threads)
        : n(n),
          m(m),
          atEnds(powerOfTwoFrom(m + m / 2 - 1)),
          sliding(powerOfTwoFrom(n)),
          weighting(slidingWeighting(m / 2, m, n)) {
        for (const double ck : weighting) {
            weights += ck;
        }
        runInParallel(
            5,
            [&](int piece) {
                if (piece < 4) {
                    lagTransforms[piece] = lagPowers(kPowers[piece], m, m / 2, atEnds.size());
                    atEnds.forward(lagTransforms[piece]);
                    return;
                }
                // Backwards, so that the convolution gives each point its window's sum.
                slidingTransform.assign(std::size_t(sliding.size()), Complex{});
                for (int k = 0; k < m; ++k) {
                    slidingTransform[std::size_t(k)] = weighting[std::size_t(m - 1 - k)];
                }
                sliding.forward(slidingTransform);
            },
            threads);
    }
};

// The last series' kernels; made under the lock, so that curves smoothed at once make them
// once.
std::shared_ptr<const Kernels> kernelsFor(int n, int m, int threads) {
    static std::mutex lock;
    static std::shared_ptr<const Kernels> last;
    const std::lock_guard held(lock);
    if (!last || last->n != n || last->m != m) {
        last.reset();  // its memory goes before the next is made
        last = std::make_shared<const Kernels>(n, m, threads);
    }
    return last;
}

}  // namespace

std::vector<double> lowessByTransforms(const std::vector<double>& y, double smoothness,
                                       int threads) {
    const int n = static_cast<int>(y.size());
    if (n < 2) {
        return y;
    }
    const int m = std::clamp(static_cast<int>(std::floor(smoothness * n + 1e-7)), 2, n);
    // Where the window slides, each point stands this far from its start: those before it
    // are the front end, those after it in the last window the back end.
    const int centre = m / 2;
    const int slidesTo = n - m + centre;
    const std::shared_ptr<const Kernels> kernels = kernelsFor(n, m, threads);
    const Fourier& atEnds = kernels->atEnds;
    const Fourier& sliding = kernels->sliding;
    // Differences from a value of the series: a flat one gives nothing but zeros to the
    // transforms, and so comes back as it was.
    const double level = y[std::size_t(n / 2)];
    std::vector<double> z(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        z[std::size_t(i)] = y[std::size_t(i)] - level;
    }
    // The back end is the front end of the series backwards: a straight line fitted to points
    // backwards is the same line.
    const std::vector<double> yBack(y.rbegin(), y.rend());
    const std::vector<double> zBack(z.rbegin(), z.rend());
    std::vector<double> out(static_cast<std::size_t>(n));
    std::vector<double> outBack(static_cast<std::size_t>(m - 1 - centre));
    WindowStart ends[2] = {{y.data(), z.data(), centre, out.data(), {}, {}},
                           {yBack.data(), zBack.data(), m - 1 - centre, outBack.data(), {}, {}}};
    // The series' transforms, then the convolutions, then the ends' fits: each step's pieces
    // at once.
    runInParallel(
        3,
        [&](int piece) {
            if (piece < 2) {
                WindowStart& end = ends[piece];
                end.transform.assign(std::size_t(atEnds.size()), Complex{});
                for (int k = 0; k < m; ++k) {
                    end.transform[std::size_t(k)] = end.z[k];
                }
                atEnds.forward(end.transform);
                return;
            }
            // The sliding part: out[i] = y[i] + the sum of c[k] (z[i - centre + k] - z[i]).
            std::vector<Complex> zs(static_cast<std::size_t>(sliding.size()));
            for (int i = 0; i < n; ++i) {
                zs[std::size_t(i)] = z[std::size_t(i)];
            }
            sliding.forward(zs);
            multiply(zs, kernels->slidingTransform);
            sliding.inverse(zs);
            for (int i = centre; i <= slidesTo; ++i) {
                const double sum = zs[std::size_t(i + m - 1 - centre)].real();
                out[std::size_t(i)] =
                    y[std::size_t(i)] + (sum - z[std::size_t(i)] * kernels->weights);
            }
        },
        threads);
    runInParallel(
        8,
        [&](int piece) {
            WindowStart& end = ends[piece % 2];
            const int power = piece / 2;
            std::vector<Complex> convolved = end.transform;
            multiply(convolved, kernels->lagTransforms[power]);
            atEnds.inverse(convolved);
            end.take(power, convolved, m);
        },
        threads);
    runInParallel(
        2, [&](int piece) { ends[piece].fit(m, n); }, threads);
    for (std::size_t j = 0; j < outBack.size(); ++j) {
        out[std::size_t(n) - 1 - j] = outBack[j];
    }
    return out;
}

std::vector<double> lowess(const std::vector<double>& y, double smoothness, int iterations,
                           int threads) {
    return lowessFitted(y, smoothness, iterations, threads, true);
}

std::vector<double> lowessDirect(const std::vector<double>& y, double smoothness, int iterations,
                                 int threads) {
    return lowessFitted(y, smoothness, iterations, threads, false);
}

namespace {

std::vector<double> lowessFitted(const std::vector<double>& y, double smoothness, int iterations,
                                 int threads, bool mayTransform) {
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
        if (pass == 0 && mayTransform && byTransforms(n, span)) {
            out = lowessByTransforms(y, smoothness, threads);
        } else {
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
                        out[i] =
                            fitAt(y, i, left, left + span - 1, robust, tricube, weights, fitted)
                                ? fitted
                                : y[i];
                    }
                },
                runs);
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

}  // namespace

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
