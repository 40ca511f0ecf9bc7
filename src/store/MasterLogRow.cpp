#include "store/MasterLogRow.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lanewise::masterlog {

// The notes are the last column split ahead.
static_assert(kRowFields == col::Notes + 1);

namespace {

std::string_view viewOf(QByteArrayView bytes) {
    return {bytes.data(), static_cast<std::size_t>(bytes.size())};
}

#if defined(__SSE2__)
// The commas among the sixteen bytes at p, as the bits of a mask.
unsigned commasAt(const char* p) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(','))));
}
#endif

// The fields of a line one after the other from a field's start. The commas are found
// sixteen bytes at a time, apart from reading the fields: where the next field begins
// never waits for the number before it to be read. Past the line's end every field is
// empty.
class FieldWalk {
public:
    FieldWalk(QByteArrayView line, qsizetype start)
        : begin_(line.data()), size_(line.size()), start_(start), chunk_(start - 16) {}

    QByteArrayView next() {
        if (start_ >= size_) {
            return QByteArrayView(begin_ + size_, 0);
        }
        while (mask_ == 0) {
            chunk_ += 16;
            if (chunk_ >= size_) {
                // The last field runs to the line's end.
                const QByteArrayView field(begin_ + start_, size_ - start_);
                start_ = size_;
                return field;
            }
            mask_ = commasFrom(chunk_);
        }
        const qsizetype at = chunk_ + std::countr_zero(mask_);
        mask_ &= mask_ - 1;
        const QByteArrayView field(begin_ + start_, at - start_);
        start_ = at + 1;
        return field;
    }

    // Where the next field begins (the line's size past its last field).
    qsizetype position() const { return std::min(start_, size_); }

private:
    // The commas from byte at on, bit i for byte at + i.
    unsigned commasFrom(qsizetype at) const {
#if defined(__SSE2__)
        if (at + 16 <= size_) {
            return commasAt(begin_ + at);
        }
        if (size_ >= 16) {
            // The line's last sixteen bytes, without those before at.
            return commasAt(begin_ + size_ - 16) >> (at - (size_ - 16));
        }
#endif
        unsigned mask = 0;
        for (qsizetype i = at; i < size_ && i < at + 16; ++i) {
            mask |= static_cast<unsigned>(begin_[i] == ',') << (i - at);
        }
        return mask;
    }

    const char* begin_;
    qsizetype size_;
    qsizetype start_;  // where the next field begins
    qsizetype chunk_;  // the bytes the mask stands for begin here
    unsigned mask_ = 0;
};

// Most of a row's bytes are heart-rate samples of two or three digits, each ended by a comma
// but the row's last. They are read several bytes at a time, without a branch on their
// lengths; any other field is read by plainIntOf, as a walk over the fields would read it.

// The value of the one to seven plain digits that begin the eight bytes at p when a comma
// ends them, and their count; nullopt for anything else.
std::optional<std::int32_t> commaEndedDigitsAt(const char* p, qsizetype& digits) {
    if constexpr (std::endian::native != std::endian::little) {
        return std::nullopt;
    }
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t kThrees = 0x3030303030303030ULL;
    // A byte is a digit when its high half is 3 and stays 3 with 6 added. A carry out of a
    // byte (0xFA and above, no digit) only reaches the bytes after it.
    const std::uint64_t notDigit =
        ((word & kHigh) ^ kThrees) | (((word + 0x0606060606060606ULL) & kHigh) ^ kThrees);
    if (notDigit == 0) {
        return std::nullopt;
    }
    const int count = std::countr_zero(notDigit) / 8;
    if (count == 0 || p[count] != ',') {
        return std::nullopt;
    }
    // The digits moved to the top bytes (the first the most significant), then summed in
    // pairs, fours and eights.
    std::uint64_t value = (word & 0x0F0F0F0F0F0F0F0FULL) << (8 * (8 - count));
    value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FFULL;
    value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFFULL;
    value = (value * 10000 + (value >> 32)) & 0xFFFFFFFFULL;
    digits = count;
    return static_cast<std::int32_t>(value);
}

#if defined(__SSE2__)
static_assert(sizeof(lanewise::HeartRate) == sizeof(std::int32_t));

// Whether the sixteen bytes at p are four samples of three digits, "ddd,ddd,ddd,ddd,", and
// then their values in out.
bool fourThreeDigitSamplesAt(const char* p, lanewise::HeartRate* out) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i digits = _mm_cmpeq_epi8(_mm_max_epu8(values, nine), nine);
    const __m128i commas = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
    if (_mm_movemask_epi8(digits) != 0x7777 || _mm_movemask_epi8(commas) != 0x8888) {
        return false;
    }
    // Each sample's digits as four words (the comma's a zero), weighed and summed in pairs.
    const __m128i weights = _mm_setr_epi16(100, 10, 1, 0, 100, 10, 1, 0);
    const __m128i kept = _mm_and_si128(values, digits);
    const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi8(kept, _mm_setzero_si128()), weights);
    const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi8(kept, _mm_setzero_si128()), weights);
    // Lanes 0 and 2 of each hold the sums of a sample's pair of lanes.
    const __m128i lowSums =
        _mm_shuffle_epi32(_mm_add_epi32(low, _mm_srli_epi64(low, 32)), _MM_SHUFFLE(3, 1, 2, 0));
    const __m128i highSums =
        _mm_shuffle_epi32(_mm_add_epi32(high, _mm_srli_epi64(high, 32)), _MM_SHUFFLE(3, 1, 2, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi64(lowSums, highSums));
    return true;
}
#endif

// Reads count samples into out from the field that begins at `from` in line on.
void readSamples(QByteArrayView line, qsizetype from, lanewise::HeartRate* out, std::size_t count) {
    const char* const begin = line.data();
    const qsizetype size = line.size();
    for (std::size_t h = 0; h < count;) {
#if defined(__SSE2__)
        if (count - h >= 4 && size - from >= 16 && fourThreeDigitSamplesAt(begin + from, out + h)) {
            h += 4;
            from += 16;
            continue;
        }
#endif
        qsizetype digits = 0;
        if (size - from >= 8) {
            if (const std::optional<std::int32_t> value =
                    commaEndedDigitsAt(begin + from, digits)) {
                out[h++].HR = *value;
                from += digits + 1;
                continue;
            }
        }
        // Up to the next comma, the last field to the line's end; past it, empty fields.
        const auto* comma =
            from < size
                ? static_cast<const char*>(std::memchr(begin + from, ',', std::size_t(size - from)))
                : nullptr;
        const qsizetype end = comma ? comma - begin : size;
        out[h++].HR = plainIntOf(QByteArrayView(begin + from, end - from));
        from = comma ? end + 1 : size;
    }
}

}  // namespace

const QString& MasterLogRow::TextColumn::read(QByteArrayView field) {
    // The same bytes make the same text: compared as bytes, no text is made to compare.
    const QByteArrayView bytes = trimmed(field);
    if (!valid_ || std::string_view(bytes_) != viewOf(bytes)) {
        bytes_.assign(bytes.data(), static_cast<std::size_t>(bytes.size()));
        text_ = QString::fromUtf8(bytes).trimmed();
        valid_ = true;
    }
    return text_;
}

void MasterLogRow::split(QByteArrayView line) {
    line_ = line;
    const char* const begin = line.data();
    const qsizetype size = line.size();
    qsizetype start = 0;
    qsizetype i = 0;
    qsizetype laterCommas = 0;
    // The fields up to the notes are taken; each comma after them is only counted.
    QByteArrayView* const fields = fields_.data();
    int taken = 0;
    auto headIsFull = [&taken] { return taken == kRowFields; };
    auto take = [&](qsizetype end) {
        fields[taken++] = QByteArrayView(begin + start, end - start);
        start = end + 1;
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time, the commas among them as the bits of a mask: a row's fields
    // are short, so a byte-by-byte look spends most of its time on the loop itself.
    const __m128i comma = _mm_set1_epi8(',');
    auto commaBytes = [&](qsizetype at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at)), comma);
    };
    for (; i + 16 <= size && !headIsFull(); i += 16) {
        unsigned mask = commasAt(begin + i);
        while (mask != 0) {
            const qsizetype at = i + std::countr_zero(mask);
            take(at);
            mask &= mask - 1;
            if (headIsFull()) {
                i = start - 16;  // the count goes on after the last field taken
                break;
            }
        }
    }
    // Each of sixteen lanes counts the commas it meets, up to 255 before the lanes are
    // summed.
    while (i + 16 <= size) {
        __m128i lanes = _mm_setzero_si128();
        for (int n = 0; n < 255 && i + 16 <= size; ++n, i += 16) {
            lanes = _mm_sub_epi8(lanes, commaBytes(i));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        laterCommas += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; i < size; ++i) {
        if (begin[i] == ',') {
            if (headIsFull()) {
                ++laterCommas;
            } else {
                take(i);
            }
        }
    }
    if (headIsFull()) {
        count_ = static_cast<int>(kRowFields + laterCommas + 1);
        restStart_ = start;
    } else {
        take(size);
        count_ = taken;
        std::fill(fields_.begin() + taken, fields_.end(), QByteArrayView());
        restStart_ = size;
    }
    taken_ = taken;
    foundIndex_ = kRowFields;
    foundStart_ = restStart_;
    tailIndex_ = -1;
}

qsizetype MasterLogRow::laterFieldStart(int i) const {
    if (i < foundIndex_) {
        foundIndex_ = kRowFields;
        foundStart_ = restStart_;
    }
    // Fields are short: a plain look at each byte beats a call per field.
    const char* const begin = line_.data();
    const qsizetype size = line_.size();
    qsizetype at = foundStart_;
    while (foundIndex_ < i) {
        while (at < size && begin[at] != ',') {
            ++at;
        }
        if (at == size) {
            return size;  // past the last field
        }
        foundStart_ = ++at;
        ++foundIndex_;
    }
    return foundStart_;
}

QByteArrayView MasterLogRow::laterField(int i) const {
    if (i < 0 || i >= count_) {
        return {};
    }
    return FieldWalk(line_, laterFieldStart(i)).next();
}

std::optional<QDate> MasterLogRow::date() {
    const QByteArrayView field = fields_[col::Date];
    if (dateValid_ && field == QByteArrayView(dateRaw_)) {
        return date_;
    }
    const qsizetype first = field.indexOf('/');
    const qsizetype second = first < 0 ? -1 : field.indexOf('/', first + 1);
    if (second < 0) {
        return std::nullopt;
    }
    const qsizetype third = field.indexOf('/', second + 1);
    const QByteArrayView yearPart =
        third < 0 ? field.sliced(second + 1) : field.sliced(second + 1, third - second - 1);
    const int day = toInt32(numberOf(field.first(first)));
    const int month = toInt32(numberOf(field.sliced(first + 1, second - first - 1)));
    const int year = toInt32(numberOf(yearPart));
    const QDate date(year, month, day);
    if (year < kFirstYear || year > kLastYear || !date.isValid()) {
        return std::nullopt;
    }
    dateRaw_ = field.toByteArray();
    date_ = date;
    dateValid_ = true;
    return date;
}

double MasterLogRow::pool() const {
    const QByteArrayView field = fields_[col::Pool];
    // Plain digits need no trimming: the fast path reads them as the trimmed read would.
    if (!field.isEmpty() && field.front() >= '0' && field.front() <= '9' && field.back() >= '0' &&
        field.back() <= '9') {
        return plainNumberOf(field);
    }
    return numberOf(trimmed(field));
}

void MasterLogRow::fillLog(Log& log, const QString& time, const QString& status,
                           bool withOriginal) {
    log.User = user();
    log.LogTime = time;
    log.LogType = type();
    log.mPool = pool();
    log.TotalDuration = duration();
    log.Calories = plainIntOf(fields_[col::Calories]);
    log.TotalLengths = plainIntOf(fields_[col::TotalLaps]);
    log.Version = plainIntOf(fields_[col::Version]);
    log.Edited = status;
    log.OriginalDuration = withOriginal ? originalDuration() : log.TotalDuration.text();
}

int MasterLogRow::setSlot(const Log& log, int number) {
    const int next = std::max(0, log.setUpperBound()) + 1;
    return std::min(number, next);
}

void MasterLogRow::fillSetColumns(Set& set) {
    set.Duration = setDuration_.read(fields_[col::SetDuration]);
    set.StrokeType = stroke_.read(fields_[col::StrokeType]);
}

bool MasterLogRow::tailFits(int i, bool exact) const {
    const int n = count();
    if (i + kTailFixedFields >= n) {
        return false;
    }
    // The marker is asked about once for the exact fit and again for any: its counts are
    // read once.
    if (i != tailIndex_) {
        const std::int64_t lastLap = plainIntOf(field(i + 7));
        const std::int64_t lastSample = plainIntOf(field(i + 8));
        tailIndex_ = i;
        tailNeeded_ = lastLap < -1 || lastSample < -1
                          ? -1
                          : i + 1 + kTailFixedFields + 2 * (lastLap + 1) + lastSample + 1;
    }
    if (tailNeeded_ < 0) {
        return false;
    }
    return exact ? tailNeeded_ == n : tailNeeded_ <= n;
}

int MasterLogRow::findMarker() const {
    if (count_ <= kRowFields) {
        return -1;
    }
    // The marker's word is looked for in the bytes after the notes; only where it is a
    // whole field are the commas before it counted to give its field number.
    const std::string_view rest = viewOf(line_.sliced(restStart_));
    constexpr std::string_view marker(kTailMarker);
    int first = -1;
    int index = kRowFields;  // the field that begins at counted
    std::size_t counted = 0;
    for (std::size_t at = rest.find(marker); at != std::string_view::npos;
         at = rest.find(marker, at + 1)) {
        const std::size_t after = at + marker.size();
        if ((at > 0 && rest[at - 1] != ',') || (after < rest.size() && rest[after] != ',')) {
            continue;
        }
        index += static_cast<int>(std::count(rest.begin() + counted, rest.begin() + at, ','));
        counted = at;
        if (tailFits(index, true)) {
            return index;
        }
        if (first < 0) {
            first = index;
        }
    }
    return first;
}

QString MasterLogRow::joinNotes(int end) {
    if (end <= col::Notes + 1) {
        return notes_.read(field(col::Notes));
    }
    QString notes = QString::fromUtf8(trimmed(field(col::Notes))).trimmed();
    for (int i = col::Notes + 1; i < end; ++i) {
        notes += QLatin1Char(',');
        notes += QString::fromUtf8(trimmed(field(i))).trimmed();
    }
    return notes;
}

void MasterLogRow::readTail(Set& set, int i, std::int32_t poolMetres) {
    if (i < 0 || i + kTailFixedFields >= count_) {
        return;
    }
    // One pass over the tail's bytes, field after field.
    const int next = i + 1;
    FieldWalk at(line_, next < taken_
                            ? fields_[static_cast<std::size_t>(next)].data() - line_.data()
                            : laterFieldStart(next));
    set.avgHR = plainIntOf(at.next());
    set.maxHR = plainIntOf(at.next());
    set.minHR = plainIntOf(at.next());
    set.Calk = plainNumberOf(trimmed(at.next()));
    set.RestTime = rest_.read(at.next());
    set.settype = setType_.read(at.next());
    // Counts that do not fit the row are refused by tailFits; none is read as more.
    const auto lastLap = std::clamp<std::int64_t>(plainIntOf(at.next()), -1, count_);
    const auto lastSample = std::clamp<std::int64_t>(plainIntOf(at.next()), -1, count_);
    // Each lap and sample put down once, in room made for them all.
    set.LapDur.clear();
    set.LapDur.reserve(static_cast<std::size_t>(lastLap + 1));
    for (std::int64_t l = 0; l <= lastLap; ++l) {
        // The braces read the seconds before the strokes.
        set.LapDur.push_back(LapTimes{plainNumberOf(at.next()), plainIntOf(at.next()), poolMetres});
    }
    set.HeartRate.assign(static_cast<std::size_t>(lastSample + 1), lanewise::HeartRate{});
    readSamples(line_, at.position(), set.HeartRate.data(), set.HeartRate.size());
}

}  // namespace lanewise::masterlog
