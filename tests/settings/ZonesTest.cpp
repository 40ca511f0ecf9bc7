// The zone calculators, the layout figures that follow the captions, and user 1's zones from
// a test swim.
#include "settings/SetUpLayout.h"
#include "settings/TestSwimZones.h"
#include "settings/ZoneCalculator.h"

#include <gtest/gtest.h>

namespace lanewise::settings {
namespace {

using Zones = std::array<QString, 5>;

// Age starts from 220 minus the age, MaxHR from the text in the first zone. The other four are 90,
// 80, 70 and 60 percent of that start, rounded to whole numbers. The start keeps its fraction: age
// 30.5 gives 189.5, and 0.9 of it, 170.55, becomes 171.
TEST(ZoneCalculatorTest, TheMethodsFillTheZonesFromTheirStartingField) {
    struct Case {
        ZoneMethod method;
        const char* age;
        Zones before;
        ZoneOutcome outcome;
        Zones after;
    };
    // The values 1 to 4 are no percentages of 175, so a zone that was wrongly filled or wrongly
    // left alone shows up.
    const Zones typed{"175", "1", "2", "3", "4"};
    const Case cases[] = {
        {ZoneMethod::Age, "30", typed, ZoneOutcome::Filled, {"190", "171", "152", "133", "114"}},
        {ZoneMethod::Age, "40", typed, ZoneOutcome::Filled, {"180", "162", "144", "126", "108"}},
        {ZoneMethod::Age,
         "30.5",
         typed,
         ZoneOutcome::Filled,
         {"189.5", "171", "152", "133", "114"}},
        // An exact half rounds away from zero: 185 x 0.9 and 185 x 0.7.
        {ZoneMethod::Age, "35", typed, ZoneOutcome::Filled, {"185", "167", "148", "130", "111"}},
        {ZoneMethod::Age, "", typed, ZoneOutcome::Unchanged, typed},
        {ZoneMethod::MaxHR,
         "30",
         {"185.5", "", "", "", ""},
         ZoneOutcome::Filled,
         {"185.5", "167", "148", "130", "111"}},
        // 175 x 0.7 lies just below 122.5 in doubles.
        {ZoneMethod::MaxHR, "30", typed, ZoneOutcome::Filled, {"175", "158", "140", "122", "105"}},
        {ZoneMethod::MaxHR,
         "30",
         {"", "1", "2", "3", "4"},
         ZoneOutcome::Unchanged,
         {"", "1", "2", "3", "4"}},
        {ZoneMethod::ZonesTest, "30", typed, ZoneOutcome::ShowExplanation, typed},
        {ZoneMethod::None, "30", typed, ZoneOutcome::Unchanged, typed},
    };
    for (const Case& c : cases) {
        // calculateZones writes into the group it is given, so each case needs a fresh one.
        ZoneGroupTexts group{c.age, c.before};
        EXPECT_EQ(calculateZones(c.method, group), c.outcome)
            << c.age << " " << c.before[0].toStdString();
        EXPECT_EQ(group.zones, c.after) << c.age << " " << c.before[0].toStdString();
        // The age is input only and keeps its text under every method, even where the zones
        // change.
        EXPECT_EQ(group.age, c.age);
    }
}

// More than one flag may be on; the order Age, MaxHR, ZonesTest settles which one counts.
TEST(ZoneCalculatorTest, TheFirstMethodOnDecides) {
    EXPECT_EQ(firstMethodOn(true, true, true), ZoneMethod::Age);
    EXPECT_EQ(firstMethodOn(false, true, true), ZoneMethod::MaxHR);
    EXPECT_EQ(firstMethodOn(false, false, true), ZoneMethod::ZonesTest);
    EXPECT_EQ(firstMethodOn(false, false, false), ZoneMethod::None);
}

TEST(SetUpLayoutTest, MethodButtonsFitTheirCaptionsAndLineUpAfterUserOnesButtons) {
    // The caption width loses its fraction and gains 30: 41.6 and 41.0 both give 71.
    EXPECT_EQ(fittedWidth(41.6), 71);
    EXPECT_EQ(fittedWidth(41.0), 71);
    EXPECT_EQ(fittedWidth(0.0), 30);
    // Each button starts where the one before ends: 290 + 76 = 366, then 366 + 86 = 452.
    const MethodLefts lefts = methodLefts(290, 76, 86);
    EXPECT_EQ(lefts.maxHR, 366);
    EXPECT_EQ(lefts.zonesTest, 452);
    EXPECT_EQ(methodLefts(16, 60, 70).maxHR, 76);
}

TEST(TestSwimBandsTest, AveragesFallInTheirBand) {
    struct Case {
        double average;
        std::array<double, 5> zones;
    };
    // An average of twenty whole samples moves in steps of 0.05, so 2559 / 20.0 = 127.95 is the
    // last one below the bound of 128. Averages beyond either end, such as 0 and 250, take the
    // outermost band. Zones rise here from lowest to highest, the reverse of the form's order.
    const Case cases[] = {
        {0, {80, 96, 112, 128, 144}},
        {2559 / 20.0, {80, 96, 112, 128, 144}},
        {130, {84, 100, 116, 132, 148}},
        {2809 / 20.0, {91, 108, 124, 141, 157}},
        {2811 / 20.0, {94, 111, 128, 145, 162}},
        // On a bound the upper band holds.
        {128, {84, 100, 116, 132, 148}},
        {140.5, {94, 111, 128, 145, 162}},
        {199.5, {132, 156, 180, 204, 228}},
        {199.45, {130, 153, 177, 200, 223}},
        {250, {132, 156, 180, 204, 228}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zonesForAverage(c.average), c.zones) << c.average;
    }
}

class TestSwimTest : public ::testing::Test {
protected:
    // A log on 3 May 2024 whose first set holds the given samples, all of value hr, with
    // the samples 101 to 120 set to averaged.
    void addLog(const char* type, int samples, int hr, int averaged) {
        Log log;
        log.LogType = type;
        Set set;
        for (int i = 0; i < samples; ++i) {
            // Both ends belong to the range, which makes twenty samples.
            const bool inRange = i >= kFirstAveraged && i <= kLastAveraged;
            set.HeartRate.push_back(HeartRate{inRange ? averaged : hr});
        }
        log.addSet(set);
        // This set is long enough to qualify on its own, and its 250s would shift the result if it
        // were read.
        Set second;
        second.HeartRate.assign(200, HeartRate{250});
        log.addSet(second);
        store.addLog(day, log);
    }

    Store store;
    // Logs added to this day are picked by index in the order they were added.
    QDate day{2024, 5, 3};
    QDateTime drawlogdate{day, QTime(0, 0)};
};

TEST_F(TestSwimTest, OnlyTheTwentyAveragedSamplesOfTheFirstSetCount) {
    // 181 samples is the shortest length accepted; the next test has 180 refused. Averaging the
    // whole set would give about 50 instead of 130 and so land in the lowest band.
    addLog("SwimHR", 181, 40, 130);
    // The lower-case name shows that the log type is matched without regard to case.
    addLog("hrchrono", 300, 250, 190);
    const TestSwimZones first = zonesFromTestSwim(store, drawlogdate, 0);
    EXPECT_EQ(first.status, TestSwimStatus::Ok);
    EXPECT_DOUBLE_EQ(first.average, 130);
    EXPECT_EQ(first.zones, (std::array<double, 5>{84, 100, 116, 132, 148}));
    const TestSwimZones second = zonesFromTestSwim(store, drawlogdate, 1);
    EXPECT_EQ(second.status, TestSwimStatus::Ok);
    EXPECT_EQ(second.zones, (std::array<double, 5>{124, 147, 169, 192, 214}));
}

TEST_F(TestSwimTest, ShortSetsOtherKindsAndMissingLogsAreRefused) {
    // Indexes 0 to 3 each fail for one reason: one sample too few, two types without heart rate,
    // and a right type with no sets.
    addLog("SwimHR", 180, 130, 130);
    addLog("Swim", 400, 130, 130);
    addLog("Chrono", 400, 130, 130);
    Log noSets;
    noSets.LogType = "HRChrono";
    store.addLog(day, noSets);
    for (int index : {0, 1, 2, 3}) {
        EXPECT_EQ(zonesFromTestSwim(store, drawlogdate, index).status, TestSwimStatus::NotTestSwim)
            << index;
    }
    // NoLog means that nothing was found to judge: an index past either end, a day without logs,
    // or a null date.
    EXPECT_EQ(zonesFromTestSwim(store, drawlogdate, 4).status, TestSwimStatus::NoLog);
    EXPECT_EQ(zonesFromTestSwim(store, drawlogdate, -1).status, TestSwimStatus::NoLog);
    EXPECT_EQ(zonesFromTestSwim(store, drawlogdate.addDays(1), 0).status, TestSwimStatus::NoLog);
    EXPECT_EQ(zonesFromTestSwim(store, QDateTime(), 0).status, TestSwimStatus::NoLog);
}

}  // namespace
}  // namespace lanewise::settings
