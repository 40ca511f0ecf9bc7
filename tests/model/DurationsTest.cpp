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

// The seconds of a duration field are read when its text is set: whichever way code sets
// the text (a text kept, a text made on the spot, a literal, a copy or a move of the whole
// set or log, over an earlier text), they are the seconds of the text it holds.
TEST(Durations, SecondsFollowTheTextHoweverItIsSet) {
    const char* texts[] = {
        "",      "00:05:12", " 1:02:03 ", "0:0:7.9", "12-30-15",
        "a:b:c", "2:30",     "100:00:00", " 1.30 ",  "1234567890123456789:00:00"};
    // Each way sets the text of one set and one log, starting from a set and a log that
    // hold another text already.
    using Way = void (*)(Set&, Log&, const char*);
    const std::pair<const char*, Way> ways[] = {
        {"a kept text",
         [](Set& s, Log& l, const char* t) {
             const QString text = QString::fromUtf8(t);
             s.Duration = text;
             s.RestTime = text;
             l.TotalDuration = text;
         }},
        {"a text made on the spot",
         [](Set& s, Log& l, const char* t) {
             s.Duration = QString::fromUtf8(t);
             s.RestTime = QString::fromUtf8(t);
             l.TotalDuration = QString::fromUtf8(t);
         }},
        {"a literal",
         [](Set& s, Log& l, const char* t) {
             s.Duration = t;
             s.RestTime = t;
             l.TotalDuration = t;
         }},
        {"a copy",
         [](Set& s, Log& l, const char* t) {
             Set other;
             other.Duration = t;
             other.RestTime = t;
             Log log;
             log.TotalDuration = t;
             s = other;
             l = log;
         }},
        {"a move",
         [](Set& s, Log& l, const char* t) {
             Set other;
             other.Duration = t;
             other.RestTime = t;
             Log log;
             log.TotalDuration = t;
             s = std::move(other);
             l = std::move(log);
         }},
        {"another field's text",
         [](Set& s, Log& l, const char* t) {
             Set other;
             other.Duration = t;
             s.Duration = other.Duration;
             s.RestTime = other.Duration.text();
             l.TotalDuration = other.Duration;
         }},
    };
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        const int set = text.isEmpty() ? 0 : durations::hmsSeconds(text, true);
        const int rest = text.isEmpty() ? 0 : durations::msSeconds(text, true);
        const int total = durations::hmsSeconds(text, false);
        for (const auto& [way, setText] : ways) {
            Set s;
            s.Duration = "00:59:59";
            s.RestTime = "09:09";
            Log l;
            l.TotalDuration = "09:09:09";
            const Set before = s;
            setText(s, l, t);
            EXPECT_EQ(s.Duration.text(), text) << way << ": " << t;
            EXPECT_EQ(s.DurationSecs(), set) << way << ": " << t;
            EXPECT_EQ(s.RestSecs(), rest) << way << ": " << t;
            EXPECT_EQ(l.TotalDurationSecs(), total) << way << ": " << t;
            // The set it was copied from keeps its own.
            EXPECT_EQ(before.DurationSecs(), 3599) << way << ": " << t;
            EXPECT_EQ(before.RestSecs(), 549) << way << ": " << t;
        }
    }
    // A set and a log made without a text hold none and no seconds.
    EXPECT_EQ(Set{}.DurationSecs(), 0);
    EXPECT_EQ(Set{}.RestSecs(), 0);
    EXPECT_EQ(Log{}.TotalDurationSecs(), 0);
}

// Sets and logs are equal by their texts, which the seconds follow.
TEST(Durations, FieldsCompareByTheirTexts) {
    Set a;
    a.Duration = "00:05:00";
    Set b = a;
    EXPECT_EQ(a, b);
    b.Duration = "0:05:00";  // the same seconds, another text
    EXPECT_EQ(b.DurationSecs(), a.DurationSecs());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.Duration == QStringLiteral("00:05:00"));
    EXPECT_TRUE(a.Duration == "00:05:00");
    EXPECT_FALSE(a.Duration == b.Duration);
}
