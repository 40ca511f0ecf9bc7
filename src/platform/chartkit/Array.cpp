#include "platform/chartkit/Array.h"

#include "platform/Parallel.h"
#include "platform/chartkit/ChartConstants.h"

#include <algorithm>
#include <array>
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

// Whether a window reaching h points from the one fitted, of weighted variance `spread` about
// its mean, gives a slope in a series of n points: a window too narrow to give one is a
// weighted mean.
bool givesSlope(int h, double spread, int n) {
    return h > 0 && std::sqrt(std::max(spread, 0.0)) > 0.001 * (n - 1);
}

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
    if (givesSlope(h, spread, int(y.size()))) {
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
        sloped_ = givesSlope(h, spread_, n);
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

// A radix-2 Fourier transform of a size that is a power of two, for convolutions: forward
// leaves the transform in bit-reversed order, which inverse takes, so that neither sorts the
// values (a pass of jumps over the whole array) and a product of two transforms, taken
// point by point, is in the order inverse wants. Each step halves its blocks and recurses, so
// that once a block fits in the processor's nearest cache its steps stay there, and every
// block size has its roots side by side: the series' 65,536 values transformed and back take
// a fifth of the time a textbook loop over the whole array at each step, with its roots taken
// at strides, did.
class Fourier {
public:
    explicit Fourier(int size) : size_(size), roots_(std::size_t(std::max(size, 2))) {
        // The roots of the blocks of 2·half values at roots_[half .. 2·half).
        for (int half = 1; half < size; half <<= 1) {
            for (int k = 0; k < half; ++k) {
                const double angle = -std::numbers::pi * k / half;
                roots_[std::size_t(half + k)] = {std::cos(angle), std::sin(angle)};
            }
        }
    }

    int size() const { return size_; }

    // In place; the inverse is scaled by 1 / size.
    void forward(std::vector<Complex>& a) const { split(a.data(), size_); }
    void inverse(std::vector<Complex>& a) const {
        join(a.data(), size_);
        const double scale = 1.0 / size_;
        for (Complex& c : a) {
            c *= scale;
        }
    }

private:
    // Blocks of up to this many values (32 kB) are transformed step by step in the cache.
    static constexpr int kInCache = 2048;

    // Written out: the library's product checks for infinities at every step.
    void splitStep(Complex* a, int half) const {
        const Complex* w = roots_.data() + half;
        for (int k = 0; k < half; ++k) {
            const double ur = a[k].real();
            const double ui = a[k].imag();
            const double vr = a[k + half].real();
            const double vi = a[k + half].imag();
            const double dr = ur - vr;
            const double di = ui - vi;
            const double rr = w[k].real();
            const double ri = w[k].imag();
            a[k] = {ur + vr, ui + vi};
            a[k + half] = {dr * rr - di * ri, dr * ri + di * rr};
        }
    }

    // The step split undoes, less its halving (inverse scales once at the end).
    void joinStep(Complex* a, int half) const {
        const Complex* w = roots_.data() + half;
        for (int k = 0; k < half; ++k) {
            const double rr = w[k].real();
            const double ri = -w[k].imag();
            const double qr = a[k + half].real();
            const double qi = a[k + half].imag();
            const double tr = qr * rr - qi * ri;
            const double ti = qr * ri + qi * rr;
            const double pr = a[k].real();
            const double pi = a[k].imag();
            a[k] = {pr + tr, pi + ti};
            a[k + half] = {pr - tr, pi - ti};
        }
    }

    void split(Complex* a, int n) const {
        if (n <= kInCache) {
            for (int half = n / 2; half >= 1; half /= 2) {
                for (int start = 0; start < n; start += 2 * half) {
                    splitStep(a + start, half);
                }
            }
            return;
        }
        splitStep(a, n / 2);
        split(a, n / 2);
        split(a + n / 2, n / 2);
    }

    void join(Complex* a, int n) const {
        if (n <= kInCache) {
            for (int half = 1; half < n; half *= 2) {
                for (int start = 0; start < n; start += 2 * half) {
                    joinStep(a + start, half);
                }
            }
            return;
        }
        join(a, n / 2);
        join(a + n / 2, n / 2);
        joinStep(a, n / 2);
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

// The product of two transforms into `into`, or added to it: on their parts as plain numbers
// (as a complex number's are laid out), which the compiler keeps in registers, where it passed
// each complex value through memory. `into` may be `of` itself.
void product(std::vector<Complex>& into, const std::vector<Complex>& of,
             const std::vector<Complex>& by, bool add) {
    double* out = reinterpret_cast<double*>(into.data());
    const double* a = reinterpret_cast<const double*>(of.data());
    const double* b = reinterpret_cast<const double*>(by.data());
    const std::size_t parts = 2 * into.size();
    for (std::size_t k = 0; k < parts; k += 2) {
        const double ar = a[k];
        const double ai = a[k + 1];
        const double br = b[k];
        const double bi = b[k + 1];
        const double re = ar * br - ai * bi;
        const double im = ar * bi + ai * br;
        out[k] = add ? out[k] + re : re;
        out[k + 1] = add ? out[k + 1] + im : im;
    }
}

// The first-pass fits of the points a = 0 .. count - 1 at the start of a window of m points,
// each over the whole window, whose reach is then h = m - 1 - a (count <= (m + 1) / 2), as
// FirstPass fits them one by one. Each point's fit is made of five weighted sums over the
// window: of 1, d and d² (d = k - a, the distance from the point), and of z and d·z. The
// tricube weight (1 - |d|³/h³)³ is 1 - 3|d|³/h³ + 3|d|⁶/h⁶ - |d|⁹/h⁹, so each sum is made of
// sums of |d|^p·d^q over the window, for every point at once: of z, convolutions of the window
// with those powers (the lags' powers here, the windows' own transforms, both ends in one, in
// lowessByTransforms); of 1, sums of powers of whole numbers. Where the table's weight is not
// the polynomial's (1 near the point, 0 near the reach), the few points there are put right.
constexpr int kPowers[4] = {0, 3, 6, 9};
constexpr double kCoefficients[4] = {1, -3, 3, -1};

// The lags' powers |d|^p·d^q in distances of whole windows, so that they stay near 1, as the
// window's block of `length` points from `start` meets them. Over the whole window the lag
// e = a - k stands at index e + m - 1; over the block, `m - start - length` places before.
std::vector<Complex> lagPowers(int p, int q, int m, int count, int start, int length, int size) {
    std::vector<Complex> g(static_cast<std::size_t>(size));
    const int before = m - start - length;
    for (int j = 0; j < length + count - 1; ++j) {
        const int at = j + before;
        if (at < 0 || at >= m + count - 1) {
            continue;
        }
        const double d = double(m - 1 - at) / m;
        const double cube = std::abs(d) * std::abs(d) * std::abs(d);
        double power = 1;
        for (int k = 0; k < p / 3; ++k) {
            power *= cube;
        }
        g[std::size_t(j)] = q == 0 ? power : power * d;
    }
    return g;
}

// powers[r][D]: the sum of (d / m)^r for d = 1 .. D < m, what the ends' fits take of 1, the
// same for both ends and every curve of a window of m points.
constexpr int kMostPower = 11;
using PowerSums = std::array<std::vector<double>, kMostPower + 1>;

PowerSums powerSums(int m) {
    PowerSums powers;
    for (std::vector<double>& power : powers) {
        power.assign(std::size_t(m), 0.0);
    }
    for (int d = 1; d < m; ++d) {
        const double x = double(d) / m;
        double term = 1;
        for (int r = 0; r <= kMostPower; ++r) {
            powers[std::size_t(r)][std::size_t(d)] =
                powers[std::size_t(r)][std::size_t(d - 1)] + term;
            term *= x;
        }
    }
    return powers;
}

struct WindowStart {
    const double* y;
    const double* z;
    int count;
    double* out;
    // sums[p][q][a]: the sum over the window of z·|d|^p·d^q / m^(p+q).
    std::vector<double> sums[4][2];

    // Takes the sums of one power out of the window's convolution with its lags' powers, of
    // blocks of `length` points: its real part or its imaginary one.
    void take(int p, int q, const std::vector<Complex>& convolved, int length, bool imaginary) {
        std::vector<double>& into = sums[p][q];
        into.resize(std::size_t(count));
        for (int a = 0; a < count; ++a) {
            const Complex c = convolved[std::size_t(a + length - 1)];
            into[std::size_t(a)] = imaginary ? c.imag() : c.real();
        }
    }

    void fit(int m, int n, const PowerSums& powers) const {
        const double scale = m;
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
            // The table's own weights near the point (1) and near the reach (0), where the
            // polynomial's differ from them; by one division for the point, not two for each
            // of some fifty put right.
            const double overReach = h > 0 ? 1.0 / h : 0.0;
            const auto putRight = [&](int d, double table) {
                const double q = std::abs(d) * overReach;
                const double t = 1 - q * q * q;
                const double fix = table - t * t * t;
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
                putRight(d, 1);
            }
            for (int d = h; d > 0.999 * h && d > near; --d) {
                putRight(d, 0);
            }
            for (int d = -a; - d > 0.999 * h && -d > near; ++d) {
                putRight(d, 0);
            }
            if (h == 0 || w[0] <= 0) {
                out[a] = y[a];
                continue;
            }
            const double mean = w[1] / w[0];
            const double spread = w[2] / w[0] - mean * mean;
            double offset = v[0] / w[0] - z[a];
            if (givesSlope(h, spread, n)) {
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
    const double slope = givesSlope(h, spread, n) ? (at - mean) / spread : 0.0;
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
// The ends' windows convolved whole, or in two blocks of half a window each, whose
// convolutions are summed: a window of m points meets the m / 2 points it fits at an end in a
// transform of m + m / 2 values, and each block in one of m values; where that is a smaller
// power of two (for the largest log's, half as large), the blocks' cost less.
struct EndBlocks {
    int count;
    int length;
    int size;

    explicit EndBlocks(int m) {
        const int fitted = m / 2;
        const int whole = powerOfTwoFrom(m + fitted - 1);
        const int half = (m + 1) / 2;
        const int halves = powerOfTwoFrom(half + fitted - 1);
        count = halves < whole ? 2 : 1;
        length = count == 2 ? half : m;
        size = count == 2 ? halves : whole;
    }
};

// Where the window slides, each point's sum is the series convolved with the window's
// weighting, taken where the weighting lies wholly within the series: the sums of points
// m - 1 .. n - 1 of the convolution. Those below `split` come from the series' first `split`
// values, the rest from its values on from split - (m - 1); each block's convolution is
// whole where the transform holds the block. Two blocks of half the series go in one
// transform, the first as its real part and the second as its imaginary part, where that
// transform is smaller than the series' own (for the largest log's laps, half as large).
struct SlidingBlocks {
    int split;
    int size;

    SlidingBlocks(int n, int m) {
        const int whole = powerOfTwoFrom(n);
        const int half = (n + m) / 2;
        const int halves = powerOfTwoFrom(std::max(half, n - half + m - 1));
        split = halves < whole ? half : n;
        size = halves < whole ? halves : whole;
    }
};

struct Kernels {
    int n;
    int m;
    EndBlocks blocks;
    SlidingBlocks slidingBlocks;
    Fourier atEnds;
    Fourier sliding;
    std::vector<double> weighting;  // of the sliding part
    double weights = 0;             // its sum
    std::vector<Complex> slidingTransform;
    PowerSums powers;
    // Of the lags' powers, lagTransforms[p][q][block].
    std::vector<Complex> lagTransforms[4][2][2];

    Kernels(int n, int m, int threads)
        : n(n),
          m(m),
          blocks(m),
          slidingBlocks(n, m),
          atEnds(blocks.size),
          sliding(slidingBlocks.size),
          weighting(slidingWeighting(m / 2, m, n)),
          powers(powerSums(m)) {
        for (const double ck : weighting) {
            weights += ck;
        }
        const int lags = 8 * blocks.count;
        runInParallel(
            lags + 1,
            [&](int piece) {
                if (piece < lags) {
                    const int p = piece / (2 * blocks.count);
                    const int q = piece / blocks.count % 2;
                    const int block = piece % blocks.count;
                    std::vector<Complex>& g = lagTransforms[p][q][block];
                    g = lagPowers(kPowers[p], q, m, m / 2, block * blocks.length, blocks.length,
                                  blocks.size);
                    atEnds.forward(g);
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
    WindowStart ends[2] = {{y.data(), z.data(), centre, out.data(), {}},
                           {yBack.data(), zBack.data(), m - 1 - centre, outBack.data(), {}}};
    // The windows at both ends transformed at once, block by block: the front one as the real
    // part, the back one as the imaginary part. Their kernels are real, so each product's
    // convolution keeps the two apart.
    const EndBlocks& blocks = kernels->blocks;
    std::vector<Complex> blockTransforms[2];
    // The series' transforms, then the convolutions, then the ends' fits: each step's pieces
    // at once.
    runInParallel(
        blocks.count + 1,
        [&](int piece) {
            if (piece < blocks.count) {
                std::vector<Complex>& t = blockTransforms[piece];
                t.assign(std::size_t(atEnds.size()), Complex{});
                const int start = piece * blocks.length;
                for (int k = 0; k < blocks.length && start + k < m; ++k) {
                    t[std::size_t(k)] = {z[std::size_t(start + k)], zBack[std::size_t(start + k)]};
                }
                atEnds.forward(t);
                return;
            }
            // The sliding part: out[i] = y[i] + the sum of c[k] (z[i - centre + k] - z[i]),
            // the sum at point i + m - 1 - centre of the convolution.
            const int split = kernels->slidingBlocks.split;
            const int second = split - (m - 1);
            std::vector<Complex> zs(static_cast<std::size_t>(sliding.size()));
            for (int i = 0; i < split; ++i) {
                zs[std::size_t(i)].real(z[std::size_t(i)]);
            }
            for (int i = split < n ? second : n; i < n; ++i) {
                zs[std::size_t(i - second)].imag(z[std::size_t(i)]);
            }
            sliding.forward(zs);
            product(zs, zs, kernels->slidingTransform, false);
            sliding.inverse(zs);
            for (int i = centre; i <= slidesTo; ++i) {
                const int at = i + m - 1 - centre;
                const double sum =
                    at < split ? zs[std::size_t(at)].real() : zs[std::size_t(at - second)].imag();
                out[std::size_t(i)] =
                    y[std::size_t(i)] + (sum - z[std::size_t(i)] * kernels->weights);
            }
        },
        threads);
    runInParallel(
        8,
        [&](int piece) {
            const int power = piece / 2;
            const int q = piece % 2;
            const auto& lags = kernels->lagTransforms[power][q];
            std::vector<Complex> convolved(std::size_t(atEnds.size()));
            for (int block = 0; block < blocks.count; ++block) {
                product(convolved, blockTransforms[block], lags[block], block > 0);
            }
            atEnds.inverse(convolved);
            ends[0].take(power, q, convolved, blocks.length, false);
            ends[1].take(power, q, convolved, blocks.length, true);
        },
        threads);
    runInParallel(
        2, [&](int piece) { ends[piece].fit(m, n, kernels->powers); }, threads);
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

void Array::lowess(double smoothness, int iterations, int threads) {
    std::vector<double> valid;
    std::vector<int> where;
    for (int i = 0; i < size(); ++i) {
        if (isValue(values_[i])) {
            valid.push_back(values_[i]);
            where.push_back(i);
        }
    }
    const std::vector<double> smoothed = chartkit::lowess(valid, smoothness, iterations, threads);
    for (std::size_t j = 0; j < where.size(); ++j) {
        values_[where[j]] = smoothed[j];
    }
}

}  // namespace lanewise::chartkit
