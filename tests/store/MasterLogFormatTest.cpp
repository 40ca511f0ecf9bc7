// The byte-level field helpers must read and write numbers exactly as the program's text
// helpers do, or a rewrite would change the file.

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace lanewise;

// Checks the field helpers of the master log by comparing them with a second routine or with fixed
// bytes. Reading goes through tables of texts, each fed to a byte-level helper and to its
// counterpart: first the general helpers against Val, then the plain ones against the general
// ones, so the plain ones are tied to Val through them. Writing is compared with Str and then read
// back through numberOf. The tests share no state and can run in any order.
TEST(MasterLogFields, NumbersReadLikeVal) {
    const char* texts[] = {"0",          "25",     "-3",  "+7",  "22.86", "35.125",
                           ".5",         "5.",     "1e3", "1e",  "2E-2",  "12abc",
                           "  42",       "\t-1.5", "",    "-",   ".",     "abc",
                           "1.2.3",      "1e400",  "-0",  "007", "1e-07", "9007199254740993",
                           "2147483648", "3,5"};
    for (const char* text : texts) {
        EXPECT_EQ(masterlog::numberOf(QByteArrayView(text)), Val(QString::fromLatin1(text)))
            << text;
    }
    // The expected value goes through toInt32, so texts outside the 32-bit range, such as
    // 2147483648, must end up at the same integer by both ways.
    for (const char* text : texts) {
        EXPECT_EQ(masterlog::intOf(QByteArrayView(text)), toInt32(Val(QString::fromLatin1(text))))
            << text;
    }
    // The fraction is cut towards zero: -12.9 gives -12, where rounding down would give -13.
    EXPECT_EQ(masterlog::intOf(" 12.9 "), 12);
    EXPECT_EQ(masterlog::intOf("-12.9"), -12);
    // A number too large for 32 bits stops at 2147483647 instead of wrapping round.
    EXPECT_EQ(masterlog::intOf("99999999999"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(masterlog::intOf(""), 0);
}

TEST(MasterLogFields, NumbersWriteLikeStrAndReadBack) {
    const double values[] = {0.0,
                             -0.0,
                             25.0,
                             22.86,
                             35.125,
                             1.0 / 3.0,
                             -4.5,
                             1e-7,
                             1e16,
                             1e20,
                             123456789.125,
                             0.1 + 0.2,
                             3276.8,
                             -0.125,
                             0.875,
                             999999999999.875,
                             1e12 + 0.5,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (double value : values) {
        // The helper appends, so each value needs an empty string of its own.
        std::string out;
        masterlog::appendDouble(out, value);
        EXPECT_EQ(QString::fromStdString(out), Str(value)) << value;
        // NaN equals nothing, itself included, so it could not pass the comparison after reading
        // back; only its text is checked, as is that of infinity.
        if (std::isfinite(value)) {
            EXPECT_EQ(masterlog::numberOf(QByteArrayView(out)), value) << value;
        }
    }
    std::string ints;
    masterlog::appendInt(ints, -1);
    ints += ',';
    // The lowest 32-bit integer has no positive counterpart in that type, so code that negates
    // first and writes the digits afterwards would overflow here.
    masterlog::appendInt(ints, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ints, "-1,-2147483648");

    std::string text;
    masterlog::appendText(text, "plain");
    masterlog::appendText(text, QString::fromUtf8("Müde"));
    // The literal is split because a hex escape takes in every hex digit after it: without the
    // break, "de" would become part of \xBC.
    EXPECT_EQ(text,
              "plainM\xC3\xBC"
              "de");
}

TEST(MasterLogFields, SplittingKeepsEveryEmptyField) {
    std::vector<QByteArrayView> fields;
    // Three commas make four fields, the last one empty because the line ends with a comma.
    masterlog::splitFields("a,,b,", fields);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1], QByteArrayView(""));
    EXPECT_EQ(fields[3], QByteArrayView(""));
    // The vector still holds the four fields from before, so a size of 1 shows that the call
    // replaces them. An empty line counts as one empty field, not as none.
    masterlog::splitFields("", fields);
    EXPECT_EQ(fields.size(), 1u);
    EXPECT_EQ(masterlog::trimmed(" \t x y \r"), QByteArrayView("x y"));
}

// The fast paths read what the general routines read, on every kind of field.
TEST(MasterLogFields, PlainNumbersReadLikeTheGeneralRoutines) {
    // The long entries stand close to limits: 2147483647 and 2147483648 on both sides of the
    // 32-bit maximum, and 9007199254740993, which is 2^53 + 1 and has no exact double.
    const char* texts[] = {"0",
                           "7",
                           "132",
                           "123456789",
                           "1234567890",
                           "2147483647",
                           "2147483648",
                           "99999999999",
                           "007",
                           "",
                           " ",
                           " 25",
                           "25 ",
                           "\t7",
                           "+3",
                           "-3",
                           "-1",
                           "-0",
                           "25.0",
                           "35.125",
                           ".5",
                           "5.",
                           ".",
                           "1.2.3",
                           "1e3",
                           "2E-2",
                           "1e",
                           "1e400",
                           "12abc",
                           "abc",
                           "0x1F",
                           "3,5",
                           "123456789012345",
                           "1234567890123456",
                           "12345678.1234567",
                           "1234567.12345678",
                           "0.000000000000001",
                           "9007199254740993",
                           "\xC3\xBC"};
    for (const char* text : texts) {
        const QByteArrayView field(text);
        EXPECT_EQ(masterlog::plainIntOf(field), masterlog::intOf(field)) << text;
        const double plain = masterlog::plainNumberOf(field);
        const double general = masterlog::numberOf(field);
        EXPECT_EQ(plain, general) << text;
        // 0.0 and -0.0 compare as equal, so the line above cannot tell them apart; for "-0" only
        // the sign bit shows a difference.
        EXPECT_EQ(std::signbit(plain), std::signbit(general)) << text;
    }
}
