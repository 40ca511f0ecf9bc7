/*
 * Pins down how numbers turn into text and back, how text is cut into fields and parts, and how
 * doubles narrow to integers. The larger tests walk a table of inputs and expected results, so a
 * new edge case is one more row. Str and writeNumber must agree character for character, and Val
 * must read their output back to the same value; displayText gives up that round trip for a
 * shorter text. The tests share no state and can run in any order.
 */
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lanewise;

// The one number form of the files: the master log's writer and the TCX track points put
// their doubles down with writeNumber, the other files with Str.
TEST(Str, DoubleIsShortestRoundTripFixedForOrdinaryMagnitudes) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {25.0, "25"},
        {22.86, "22.86"},
        {0.1, "0.1"},
        {-3.5, "-3.5"},
        {1e15, "1000000000000000"},
        {0.0001, "0.0001"},
        {109.36, "109.36"},
        {1.0 / 3.0, "0.3333333333333333"},
        // Fixed from 1e-6 up to 1e16, general outside.
        {1e-6, "0.000001"},
        {std::nextafter(1e-6, 0.0), "9.999999999999997e-07"},
        {-1e-7, "-1e-07"},
        {std::nextafter(1e16, 0.0), "9999999999999998"},
        {1e16, "1e+16"},
        {-1e20, "-1e+20"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        // The longest form there is.
        {-1.0000000000000002e-6, "-0.0000010000000000000002"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(c.value).toStdString(), c.text) << c.value;
        // The longest row, -1.0000000000000002e-6, takes 25 characters, so kNumberChars must be at
        // least that.
        char digits[kNumberChars];
        // What writeNumber returns bounds the string, so the digits need no terminating null.
        EXPECT_EQ(std::string(digits, writeNumber(digits, c.value)), c.text) << c.value;
        // NaN and the infinities are written as "0" and cannot be read back. For the rest the
        // comparison is exact, with no tolerance: one digit too few would fail it.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(Val(Str(c.value)), c.value == 0 ? 0.0 : c.value);
        }
    }
    EXPECT_EQ(Str(-42).toStdString(), "-42");
    // 5000000000 is above 4294967295, the largest 32-bit value, so a narrower integer on the way
    // would change the text.
    EXPECT_EQ(Str(qint64(5000000000)).toStdString(), "5000000000");
}

TEST(DisplayText, ShowsAtMostFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding happens at the fifteenth significant digit, wherever the point is:
    // 123456789012345.6 has sixteen digits and becomes 123456789012346.
    const Case cases[] = {
        {1635.0000000000002, "1635"},  // arithmetic noise is gone
        {0.1 + 0.2, "0.3"},
        {3 * 16.4, "49.2"},  // 49.199999999999996
        {5 * 21.87, "109.35"},
        {1.3625, "1.3625"},  // digits that mean something stay
        {22.86, "22.86"},
        {100.0 / 3.0, "33.3333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-1635.0000000000002, "-1635"},
        {123456789012345.6, "123456789012346"},
        {0.000001, "0.000001"},
        {1e-7, "1e-07"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) {
        // The message uses Str because it keeps the digits displayText drops: a failing row shows
        // 1635.0000000000002, not 1635.
        EXPECT_EQ(displayText(c.value).toStdString(), c.text) << Str(c.value).toStdString();
    }
    // Files keep every digit that reads back to the same value.
    EXPECT_EQ(Str(1635.0000000000002).toStdString(), "1635.0000000000002");
}

TEST(Val, ReadsTheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number, so "5/10" gives 5, not
    // a half, and "12e" gives 12 because no exponent digits follow. Text without a leading number
    // gives 0, not an error.
    const Case cases[] = {
        {"12", 12}, {"  7", 7}, {"1.5", 1.5}, {"5/10", 5}, {"-3", -3},    {"+4", 4},
        {"abc", 0}, {"", 0},    {".5", 0.5},  {"01", 1},   {"2e3", 2000}, {"12e", 12},
        {"3 4", 3}, {"-", 0},   {".", 0},     {"9.", 9},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(Format, DigitPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A 0 in the pattern forces a digit, while # leaves out one that is not needed: 3 with "0.00"
    // gives "3.00", but 0.5 with "#.##" gives ".5". A pattern too short for the whole part does
    // not cut it, and -0.4 rounded to zero loses its sign.
    const Case cases[] = {
        {5, "00", "05"},
        {12, "00", "12"},
        {123, "00", "123"},
        {37.6, "#", "38"},
        {0, "#", "0"},
        {7, "00000", "00007"},
        {1.23456, "#.###", "1.235"},
        {2.5, "#.###", "2.5"},
        {0.5, "#.##", ".5"},
        {-4.4, "#", "-4"},
        {-0.4, "#", "0"},
        {3, "0.00", "3.00"},
        {std::nan(""), "00", "00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.text)
            << c.value << " " << c.pattern;
    }
}

TEST(Fields, OneBasedAndKeepEmpty) {
    // The closing comma opens a fourth, empty field.
    const QString row = QStringLiteral("a,,b,");
    EXPECT_EQ(Split(row, QStringLiteral(",")).size(), 4);
    EXPECT_EQ(NthField(row, QStringLiteral(","), 1), QStringLiteral("a"));
    EXPECT_EQ(NthField(row, QStringLiteral(","), 2), QString());
    EXPECT_EQ(NthField(row, QStringLiteral(","), 3), QStringLiteral("b"));
    // Field numbers outside 1 to 4 give an empty string, which this comparison does not tell from
    // a field that is there but empty.
    EXPECT_EQ(NthField(row, QStringLiteral(","), 9), QString());
    EXPECT_EQ(NthField(row, QStringLiteral(","), 0), QString());
    EXPECT_EQ(CountFields(row, QStringLiteral(",")), 4);
    EXPECT_EQ(CountFields(QString(), QStringLiteral(",")), 1);
}

TEST(Text, EqualityLeftAndMid) {
    EXPECT_TRUE(textEquals(QStringLiteral("Deleted"), QStringLiteral("DELETED")));
    EXPECT_FALSE(textEquals(QStringLiteral("Swim"), QStringLiteral("SwimHR")));
    EXPECT_EQ(Left(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    EXPECT_EQ(Left(QStringLiteral("abc"), 9), QStringLiteral("abc"));
    EXPECT_EQ(Left(QStringLiteral("abc"), -1), QString());
    // Positions count from 1: starting at 2, three characters of "abcdef" are "bcd".
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Mid(QStringLiteral("abc"), 7), QString());
    EXPECT_EQ(Right(QStringLiteral("abc"), 2), QStringLiteral("bc"));
}

TEST(Numbers, ToInt32TruncatesAndSaturates) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // Truncation goes toward zero, so -2.9 gives -2, not -3. Casting an out-of-range double
    // directly is undefined in C++, hence the rows for NaN, infinity and 1e12.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {std::nan(""), 0},
        {1e12, std::numeric_limits<std::int32_t>::max()},
        {-1e12, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toInt32(c.value), c.expected) << c.value;
    }
    struct UnsignedCase {
        double value;
        std::uint64_t expected;
    };
    // Infinity gives 0 here, unlike in toInt32, while the finite 1e20, above the 64-bit limit of
    // about 1.8e19, saturates.
    const UnsignedCase unsignedCases[] = {
        {2.9, 2},
        {-2.9, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {1e12, 1000000000000ULL},
        {1e20, std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& c : unsignedCases) {
        EXPECT_EQ(toUInt64(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(safeDiv(1, 0), 0.0);
    EXPECT_EQ(safeDiv(0, 0), 0.0);
    EXPECT_EQ(safeDiv(6, 3), 2.0);
    // The product, 10000000000, does not fit in 32 bits though both factors do.
    EXPECT_EQ(mul64(100000, 100000), 10000000000LL);
}
