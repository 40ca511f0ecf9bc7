/*
 * Checks how a number of seconds becomes a text of hours, minutes and seconds, including negative,
 * huge and NaN input.
 */
#include "logtext/TimeText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lanewise;

TEST(SecondsToTimeString, DropsTheFractionAndKeepsCountingHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Huge values are clamped to the int range: 1e12 becomes 2147483647 s, which is 596523 h 14
    // min 7 s. Each nonzero part of a negative time carries its own sign.
    const Case cases[] = {
        {0, "00:00:00"},        {5, "00:00:05"},
        {59.9, "00:00:59"},     {61, "00:01:01"},
        {599.99, "00:09:59"},   {3599, "00:59:59"},
        {3599.999, "00:59:59"}, {3600, "01:00:00"},
        {3661.75, "01:01:01"},  {86400, "24:00:00"},
        {360000, "100:00:00"},  {0.99, "00:00:00"},
        {-0.5, "00:00:00"},     {-65, "00:-01:-05"},
        {-3599, "00:-59:-59"},  {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
        {1e12, "596523:14:07"}, {-1e12, "-596523:-14:-08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsToTimeString(c.seconds).toStdString(), c.text) << c.seconds;
    }
}
