#include "store/HeartRateRepair.h"

#include "model/Set.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lanewise::masterlog {

namespace {

constexpr std::int64_t kLowerBound = 20;   // refused, 21 can pass
constexpr std::int64_t kUpperBound = 240;  // refused, 239 can pass
constexpr std::int64_t kLargestStep = 15;  // a difference of 15 is refused
constexpr int kWindow = 5;
constexpr std::int64_t kStepDown = 15;
constexpr std::int64_t kStepUp = 14;

// Differences and sums in 64 bits: a damaged file can hold samples near the 32-bit limits.
bool passes(std::int64_t value, std::int64_t reference) {
    return std::llabs(value - reference) < kLargestStep && value > kLowerBound &&
           value < kUpperBound;
}

// Whether every sample passes against the one before it (the first against itself): then
// the reference is always the sample itself and the repair writes each as it was read. The
// look costs a fraction of the repair.
template <typename Sample>
bool passAsRead(int last, Sample sample) {
    bool pass = passes(sample(0), sample(0));
    for (int j = 1; j <= last; ++j) {
        pass &= passes(sample(j), sample(j - 1));
    }
    return pass;
}

std::int64_t plausible(std::int64_t value) {
    return std::clamp<std::int64_t>(value, kLowestPlausibleHeartRate, kHighestPlausibleHeartRate);
}

}  // namespace

RandomDraw systemRandom() {
    return [](int lo, int hi) { return QRandomGenerator::global()->bounded(lo, hi + 1); };
}

void repairHeartRate(std::vector<std::int32_t>& samples, Set& set, const RandomDraw& draw) {
    const int last = static_cast<int>(samples.size()) - 1;
    if (last <= 1 || static_cast<int>(set.HeartRate.size()) != last + 1 ||
        passAsRead(last, [&samples](int j) { return samples[j]; })) {
        return;
    }
    // Copies of the last sample stand behind the samples, so the look-ahead of the last
    // places reads nothing outside the copy.
    samples.resize(last + kWindow + 2, samples[last]);

    std::int64_t reference = samples[0];
    for (int j = 0; j <= last; ++j) {
        const std::int64_t value = samples[j];
        if (passes(value, reference)) {
            reference = value;
        } else {
            bool found = false;
            for (int k = 1; k <= kWindow; ++k) {
                const std::int64_t ahead = samples[j + k];
                if (passes(ahead, reference)) {
                    // The mean drops its fraction.
                    reference = (reference + ahead) / 2;
                    found = true;
                    break;
                }
            }
            if (!found) {
                const int term = draw(0, 2) - 1;
                // A step of about 15, but never one the test above refuses: what the repair
                // writes must pass it, or every load would repair the stored values anew.
                const std::int64_t step = std::min<std::int64_t>(
                    value < reference ? kStepDown - term : kStepUp + term, kLargestStep - 1);
                reference = value < reference ? reference - step : reference + step;
            }
            // A first sample far outside the band, or a long run of drop-outs, would carry
            // the reference out of it; hold it there instead.
            reference = plausible(reference);
        }
        set.HeartRate[j].HR = static_cast<std::int32_t>(reference);
    }
}

bool samplesPassAsRead(const Set& set) {
    const auto size = static_cast<int>(set.HeartRate.size());
    if (size < 3) {
        return true;
    }
    // No branch per sample: the look is a few operations for each.
    const lanewise::HeartRate* const samples = set.HeartRate.data();
    bool pass = passes(samples[0].HR, samples[0].HR);
    int j = 1;
#if defined(__SSE2__)
    // Four samples at a time, in 32 bits. A difference that wraps around there comes only of
    // a sample outside the band, which fails the look anyway.
    static_assert(sizeof(lanewise::HeartRate) == sizeof(std::int32_t));
    const __m128i lower = _mm_set1_epi32(kLowerBound);
    const __m128i upper = _mm_set1_epi32(kUpperBound);
    const __m128i stepUp = _mm_set1_epi32(kLargestStep);
    const __m128i stepDown = _mm_set1_epi32(-kLargestStep);
    __m128i passing = _mm_set1_epi32(-1);
    for (; j + 4 <= size; j += 4) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + j));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + j - 1));
        const __m128i step = _mm_sub_epi32(value, before);
        const __m128i inBand =
            _mm_and_si128(_mm_cmpgt_epi32(value, lower), _mm_cmplt_epi32(value, upper));
        const __m128i smallStep =
            _mm_and_si128(_mm_cmplt_epi32(step, stepUp), _mm_cmpgt_epi32(step, stepDown));
        passing = _mm_and_si128(passing, _mm_and_si128(inBand, smallStep));
    }
    pass &= _mm_movemask_epi8(passing) == 0xFFFF;
#endif
    for (; j < size; ++j) {
        const std::int64_t value = samples[j].HR;
        const std::int64_t step = value - samples[j - 1].HR;
        pass &= (step < kLargestStep) & (step > -kLargestStep) & (value > kLowerBound) &
                (value < kUpperBound);
    }
    return pass;
}

}  // namespace lanewise::masterlog
