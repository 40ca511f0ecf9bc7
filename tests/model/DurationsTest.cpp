#include "model/Durations.h"
#include "model/Log.h"

#include <gtest/gtest.h>

using namespace lanewise;

TEST(Durations, ReadHoursMinutesSeconds) {
    struct Case {
        const char* text;
        int seconds;
    };
    const Case cases[] = {
        {"1:02:03", 3723},     {"01.02.03", 3723},  {"1-2-3", 3723},
        {"5/10:20:30", 19230}, {"1.5:00:00", 5400}, {"", 0},
        {"0:45", 2700},        {"2", 7200},         {"a:b:c", 0},
        {"0:0:7.9", 7},        {"1/2/3", 3723},     {"1-2.3", 3780},
    };
    for (const auto& c : cases) {
        Log log;
        log.TotalDuration = QString::fromLatin1(c.text);
        EXPECT_EQ(log.TotalDurationSecs(), c.seconds) << c.text;
    }
}

TEST(Durations, SeparatorChoice) {
    struct Case {
        const char* text;
        const char* separator;
    };
    const Case cases[] = {
        {"1/2-3", "-"}, {"1-2.3", "."}, {"1.2:3", ":"}, {"1/2/3", "/"}, {"12", ":"}};
    for (const auto& c : cases) {
        EXPECT_EQ(durations::separatorOf(QString::fromLatin1(c.text)).toStdString(), c.separator)
            << c.text;
    }
}

TEST(Durations, RestReadsMinutesAndSeconds) {
    EXPECT_EQ(durations::msSeconds(QStringLiteral("2:30"), true), 150);
    EXPECT_EQ(durations::msSeconds(QStringLiteral("2"), true), 120);
    EXPECT_EQ(durations::msSeconds(QStringLiteral(" 1.30 "), true), 90);
}

TEST(Durations, LongDigitRunsReadLikeTheGeneralForm) {
    // The fast path for plain "h:m:s" texts must agree with the general reader.
    const QString longHours = QStringLiteral("1234567890123456789:00:00");
    EXPECT_EQ(durations::hmsSeconds(longHours, false), 2147483647);
    EXPECT_EQ(durations::hmsSeconds(QStringLiteral("000000000000000001:00:05"), false), 3605);
}
