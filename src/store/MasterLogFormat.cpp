#include "store/MasterLogFormat.h"

#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lanewise::masterlog {

namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<QString> masterLogFileName(const QString& member) {
    if (checkMemberName(member) != MemberName::Ok) {
        return std::nullopt;
    }
    if (member.isEmpty()) {
        return QStringLiteral("MasterLog.csv");
    }
    return QStringLiteral("MasterLog-") + member + QStringLiteral(".csv");
}

std::optional<QString> masterLogPath(const QString& member) {
    const auto name = masterLogFileName(member);
    if (!name) {
        return std::nullopt;
    }
    return dataFile(*name);
}

std::string dateText(int year, int dayOfYear) {
    const QDate date = dateFromDaySlot(year, dayOfYear);
    if (!date.isValid()) {
        // Year slot 0 has no calendar date in Qt; write the slot's own numbers so the
        // log is not lost from the file (the reader counts such a row as unreadable).
        std::string text;
        appendInt(text, dayOfYear);
        text += "/1/";
        appendInt(text, year);
        return text;
    }
    std::string text;
    appendInt(text, date.day());
    text += '/';
    appendInt(text, date.month());
    text += '/';
    appendInt(text, date.year());
    return text;
}

void splitFields(QByteArrayView line, std::vector<QByteArrayView>& fields) {
    fields.clear();
    const char* const begin = line.data();
    const qsizetype size = line.size();
    qsizetype start = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, the commas among them as the bits of a mask: a row's fields
    // are short, so a byte-by-byte look spends most of its time on the loop itself.
    const __m128i comma = _mm_set1_epi8(',');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma)));
        while (mask != 0) {
            const qsizetype at = i + __builtin_ctz(mask);
            fields.emplace_back(begin + start, at - start);
            start = at + 1;
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (begin[i] == ',') {
            fields.emplace_back(begin + start, i - start);
            start = i + 1;
        }
    }
    fields.emplace_back(begin + start, size - start);
}

QByteArrayView trimmedEnds(QByteArrayView field) {
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && isAsciiSpace(field[first])) {
        ++first;
    }
    while (last > first && isAsciiSpace(field[last - 1])) {
        --last;
    }
    return field.sliced(first, last - first);
}

double numberOf(QByteArrayView field) {
    const char* p = field.data();
    const char* const end = p + field.size();
    while (p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-')) {
        ++p;
    }
    const bool negative = start < end && *start == '-';
    const char* digits = p;
    // The digits as a whole number too, for the exact short form below.
    std::int64_t mantissa = 0;
    int count = 0;
    int scale = 0;
    auto take = [&](char digit) {
        if (++count <= 15) {
            mantissa = mantissa * 10 + (digit - '0');
        }
    };
    while (p < end && isDigit(*p)) {
        take(*p++);
    }
    bool any = p > digits;
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        while (p < end && isDigit(*p)) {
            take(*p++);
        }
        scale = static_cast<int>(p - fraction);
        any = any || p > fraction;
    }
    if (!any) {
        return 0.0;
    }
    const bool exponentFollows = p < end && (*p == 'e' || *p == 'E');
    if (!exponentFollows && count <= 15) {
        // Fewer than 16 digits are exact in a double, and so is a power of ten up to
        // 10^15: one correctly rounded division gives what the full parse would.
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = static_cast<double>(mantissa) / kPowers[scale];
        return negative ? -value : value;
    }
    if (exponentFollows) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-')) {
            ++q;
        }
        const char* exponent = q;
        while (q < end && isDigit(*q)) {
            ++q;
        }
        if (q > exponent) {
            p = q;
        }
    }
    if (*start == '+') {
        ++start;
    }
    double value = 0.0;
    const auto result = std::from_chars(start, p, value);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

std::int32_t intOf(QByteArrayView field) {
    const QByteArrayView text = trimmed(field);
    // Most fields are plain integers: read those without the general number parse, which
    // gives the same value for them.
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) {
        ++p;
    }
    const char* const digits = p;
    std::int64_t value = 0;
    while (p < end && isDigit(*p) && p - digits < 18) {
        value = value * 10 + (*p - '0');
        ++p;
    }
    if (p > digits && (p == end || (*p != '.' && *p != 'e' && *p != 'E' && !isDigit(*p)))) {
        return clampInt32(negative ? -value : value);
    }
    return toInt32(numberOf(text));
}

char* writeWholeNumber(char* at, std::int64_t value) {
    return std::to_chars(at, at + kNumberRoom, value).ptr;
}

void appendInt(std::string& out, std::int64_t value) {
    char buffer[kNumberRoom];
    out.append(buffer, writeInt(buffer, value));
}

void appendDouble(std::string& out, double value) {
    char buffer[kNumberRoom];
    out.append(buffer, writeDouble(buffer, value));
}

void appendText(std::string& out, const QString& text) {
    const qsizetype size = text.size();
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i].unicode() >= 0x80) {
            const std::size_t from = out.size();
            out += text.toStdString();  // UTF-8, where a byte 0x0A is a line end and no other
            std::replace(out.begin() + std::ptrdiff_t(from), out.end(), '\n', ' ');
            return;
        }
    }
    // Plain ASCII, the common case: no converted copy.
    for (qsizetype i = 0; i < size; ++i) {
        out += rowChar(static_cast<char>(chars[i].unicode()));
    }
}

}  // namespace lanewise::masterlog
