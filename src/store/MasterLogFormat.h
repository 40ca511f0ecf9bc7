#pragma once
// The master log's layout: its header lines, its file name, the date text of a store slot,
// and the byte-level field helpers that the reader and the writer share.
//
// The file is comma-separated text with no quoting: one header line, then one row per set
// (a log without sets: one row with the set columns empty). A set with laps or heart-rate
// samples continues its row after the notes with the tail marker and the tail.

#include "model/ClubMemberName.h"
#include "platform/Text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace lanewise::masterlog {

// The header the writer writes (25 names, columns 0 to 24).
inline constexpr char kHeader[] =
    "User Number,Date,Time,Type,Pool Length,,Duration,Calories,Total Laps,Total Distance,"
    "Set Number,Set Duration,Average Strokes,Distance,Speed,Efficiency,Stroke Rate,,,,,,"
    "Watch Version,Status,Notes";
// The older header without ",Notes": its rows carry the set notes in column 18 and no tail.
inline constexpr char kOlderHeader[] =
    "User Number,Date,Time,Type,Pool Length,,Duration,Calories,Total Laps,Total Distance,"
    "Set Number,Set Duration,Average Strokes,Distance,Speed,Efficiency,Stroke Rate,,,,,,"
    "Watch Version,Status";
inline constexpr char kTailMarker[] = "STARTOFLAPDATA";

// Columns of a row, counted from 0.
namespace col {
inline constexpr int User = 0;
inline constexpr int Date = 1;
inline constexpr int Time = 2;
inline constexpr int Type = 3;
inline constexpr int Pool = 4;
inline constexpr int Duration = 6;
inline constexpr int Calories = 7;
inline constexpr int TotalLaps = 8;
inline constexpr int SetNumber = 10;
inline constexpr int SetDuration = 11;
inline constexpr int Strokes = 12;
inline constexpr int Laps = 13;
inline constexpr int StrokeType = 17;
inline constexpr int OlderNotes = 18;
inline constexpr int Version = 22;
inline constexpr int Status = 23;
inline constexpr int OriginalDuration = 24;
inline constexpr int Notes = 25;
}  // namespace col

// A set row without a tail, and the one row of a log without sets, have this many fields.
inline constexpr int kRowFields = 26;
// Fields after the marker before the first lap: heart-rate summary (3), calorie rate, rest
// time, set type, last lap index, last sample index.
inline constexpr int kTailFixedFields = 8;
// Set numbers a row may carry; 0 is the row of a log without sets.
inline constexpr int kHighestSetNumber = 255;
// Years a row may be dated in (the store has no calendar year 0).
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 2100;

// The one check of a club member's name (app/ClubMemberName.h).
using lanewise::checkMemberName;
using lanewise::MemberName;

// "MasterLog.csv" outside club mode, else "MasterLog-" + member + ".csv" with the name used
// unchanged; nullopt when the name fails the check.
std::optional<QString> masterLogFileName(const QString& member);
// The master log's full path in the data folder; nullopt when the name fails the check.
std::optional<QString> masterLogPath(const QString& member);

// The date text of day slot dayOfYear of year slot year: day/month/year, unpadded
// (day 64 of 2009 is "5/3/2009"). Slot 366 of a common year names 1 January of the next.
std::string dateText(int year, int dayOfYear);

// --- byte-level field helpers ---------------------------------------------------------

// Splits a line at "," into views of it, keeping empty fields; a line without "," is one
// field, an empty line one empty field.
void splitFields(QByteArrayView line, std::vector<QByteArrayView>& fields);

// The view without leading and trailing ASCII white space.
QByteArrayView trimmedEnds(QByteArrayView field);
inline QByteArrayView trimmed(QByteArrayView field) {
    // Most fields have none: those are seen by their two ends alone.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (field.isEmpty() || (!blank(field.front()) && !blank(field.back()))) {
        return field;
    }
    return trimmedEnds(field);
}

// The number a field begins with, read like Val: leading blanks skipped, an optional sign,
// digits with an optional fraction and exponent; 0 when it begins with no number.
double numberOf(QByteArrayView field);
// A trimmed field as Int32: its number with the fraction dropped, saturating.
std::int32_t intOf(QByteArrayView field);

// numberOf read at once when the field is digits with at most one point and fifteen
// digits in all, as a lap's seconds are; the same value, since such digits and their power
// of ten are exact in a double. The rest goes to numberOf.
inline double plainNumberOf(QByteArrayView field) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* const p = field.data();
    const qsizetype n = field.size();
    if (n < 1 || n > 16) {
        return numberOf(field);
    }
    std::int64_t mantissa = 0;
    int digits = 0;
    int scale = -1;  // digits after the point; -1 before it
    for (qsizetype i = 0; i < n; ++i) {
        const auto digit = static_cast<unsigned>(p[i] - '0');
        if (digit <= 9) {
            mantissa = mantissa * 10 + digit;
            ++digits;
            scale += scale >= 0;
        } else if (p[i] == '.' && scale < 0) {
            scale = 0;
        } else {
            return numberOf(field);
        }
    }
    if (digits == 0 || digits > 15) {
        return numberOf(field);
    }
    return scale <= 0 ? static_cast<double>(mantissa)
                      : static_cast<double>(mantissa) / kPowers[scale];
}
// The same, read at once when the field is nothing but a few digits, as nearly every
// whole number of a row is; the rest goes to intOf.
inline std::int32_t plainIntOf(QByteArrayView field) {
    const char* const p = field.data();
    const qsizetype n = field.size();
    if (n < 1 || n > 9) {
        return intOf(field);
    }
    std::int32_t value = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto digit = static_cast<unsigned>(p[i] - '0');
        if (digit > 9) {
            return intOf(field);
        }
        value = value * 10 + static_cast<std::int32_t>(digit);
    }
    return value;
}

// The most characters writeInt or writeDouble puts down.
inline constexpr qsizetype kNumberRoom = 48;
static_assert(kNumberRoom >= qsizetype(kNumberChars));
// The general form of writeInt.
char* writeWholeNumber(char* at, std::int64_t value);

// The decimal text of an integer at `at`, which has kNumberRoom bytes of room; returns its end.
inline char* writeInt(char* at, std::int64_t value) {
    // Most of a file's whole numbers are heart rates, strokes and counts below 1000.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const auto small = static_cast<std::uint64_t>(value);
    if (small < 10) {
        *at = static_cast<char>('0' + small);
        return at + 1;
    }
    if (small < 100) {
        std::memcpy(at, kPairs + 2 * small, 2);
        return at + 2;
    }
    if (small < 1000) {
        *at = static_cast<char>('0' + small / 100);
        std::memcpy(at + 1, kPairs + 2 * (small % 100), 2);
        return at + 3;
    }
    return writeWholeNumber(at, value);
}

// A double in the program's one number form (writeNumber) at `at`, which has kNumberRoom
// bytes of room; returns its end.
inline char* writeDouble(char* at, double value) {
    // Whole numbers and eighths (lap times) are most of a file's doubles; their exact
    // decimals are also their shortest ones.
    const double magnitude = std::fabs(value);
    const double eighths = magnitude * 8.0;
    if (magnitude < 1e12 && eighths == std::floor(eighths)) {
        static constexpr char kFractions[8][5] = {"",   ".125", ".25", ".375",
                                                  ".5", ".625", ".75", ".875"};
        static constexpr int kFractionSizes[] = {0, 4, 3, 4, 2, 4, 3, 4};
        const auto count = static_cast<std::int64_t>(eighths);
        if (value < 0) {
            *at++ = '-';
        }
        at = writeInt(at, count / 8);
        std::memcpy(at, kFractions[count % 8], 4);
        return at + kFractionSizes[count % 8];
    }
    // What is not finite and every other value.
    return writeNumber(at, value);
}

// A text's character as a row holds it. Nothing is quoted, so a line end in a text (a note
// pasted from several lines) would end the row there: the rest of the row, the set's tail with
// its laps and heart rate among it, would not read back as the set's. It is written as a blank.
inline char rowChar(char c) {
    return c == '\n' ? ' ' : c;
}

// The writer builds its rows in a std::string: appending single characters and short
// pieces to it costs next to nothing.
// Appends the decimal text of an integer.
void appendInt(std::string& out, std::int64_t value);
// Appends a double in the program's one number form (the same digits as Str(double)).
void appendDouble(std::string& out, double value);
// Appends a text as UTF-8, a line end in it as a blank (rowChar).
void appendText(std::string& out, const QString& text);

}  // namespace lanewise::masterlog
