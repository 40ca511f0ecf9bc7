#pragma once
// Small logs for the session chart, and the build's language table for the chart's texts.

#include "app/LanguageTable.h"
#include "charts/session/SetSeries.h"
#include "model/Log.h"
#include "model/Store.h"
#include "support/BuiltLanguage.h"

#include <gtest/gtest.h>

#include <QDate>
#include <initializer_list>
#include <vector>

namespace lanewise::testing {

inline const QDate kChartDay(2024, 6, 12);

// The figures of three sets, without their labels.
inline charts::SetSeries threeSetFigures() {
    charts::SetSeries s;
    s.SetDistances = {500, 400, 100};
    s.SetDurations = {600, 480, 150};
    s.SetCalories = {160, 128, 32};
    s.SetEfficiencies = {48, 50, 44};
    s.SetSpeeds = {120, 120, 150};
    s.SetStrokeRates = {36, 35, 30};
    s.SetStrokes = {18, 19, 16};
    s.SetStrokeLengths = {1.4, 1.3, 1.6};
    return s;
}

// A set of a duration, lengths and strokes, with its laps' seconds and heart-rate samples.
inline Set chartSet(const QString& duration, int laps, int strokes,
                    std::initializer_list<double> lapSecs = {},
                    std::initializer_list<int> samples = {}, const QString& rest = {},
                    double pool = 25) {
    Set s;
    s.Duration = duration;
    s.Laps = laps;
    s.Strokes = strokes;
    s.mPoolLength = pool;
    s.Calk = 4096;
    s.RestTime = rest;
    for (double secs : lapSecs) {
        LapTimes lap;
        lap.LapSecs = secs;
        lap.Strokes = strokes;
        lap.mPoolLength = int(pool);
        s.LapDur.push_back(lap);
    }
    for (int hr : samples) {
        s.HeartRate.push_back({hr});
    }
    return s;
}

inline Log chartLog(const QString& type, std::initializer_list<Set> sets, int user = 1,
                    double pool = 25) {
    Log log;
    log.LogType = type;
    log.User = user;
    log.Edited = QStringLiteral("New");
    log.mPool = pool;
    for (const Set& s : sets) {
        log.addSet(s);
    }
    return log;
}

// A pool swim of three sets with their laps, heart-rate samples and rests.
inline Log poolChartLog() {
    return chartLog("SwimHR",
                    {chartSet("0:05:00", 12, 17, {24, 25, 25, 26, 24, 25, 25, 26, 24, 25, 25, 26},
                              {110, 120, 125, 130, 135, 140, 142, 145, 148, 150}, "1:00"),
                     chartSet("0:04:00", 8, 18, {29, 30, 30, 31, 29, 30, 30, 31},
                              {140, 150, 155, 158, 160, 162, 165}, "0:30"),
                     chartSet("0:06:00", 16, 16,
                              {22, 22, 23, 22, 22, 22, 23, 22, 22, 23, 22, 22, 22, 23, 22, 22},
                              {150, 155, 160, 168, 170, 172, 175, 176, 178, 180}, "")});
}

inline Store chartStore(std::initializer_list<Log> logs, const QDate& day = kChartDay) {
    Store store;
    for (const Log& log : logs) {
        store.addLog(day, log);
    }
    return store;
}

// Loads the build's language table for the test's lifetime.
class WithLanguageTable : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(language_.loaded()); }

private:
    ActiveLanguage language_;
};

}  // namespace lanewise::testing

namespace lanewise::testing {

// A language table whose chart texts read "t0" to "t19", and the zoomed lap chart's "z0" to
// "z12", so a test sees which one is used.
class WithNumberedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.resize(2);
        tree_[1].ControlName.resize(44);
        tree_[1].ControlName[43].EventHandler.resize(3);
        for (int k = 0; k < 20; ++k) {
            tree_[1].ControlName[43].EventHandler[1].Strings.push_back(
                QStringLiteral("t%1").arg(k));
        }
        for (int k = 0; k < 13; ++k) {
            tree_[1].ControlName[43].EventHandler[2].Strings.push_back(
                QStringLiteral("z%1").arg(k));
        }
        setActiveLanguageTree(&tree_);
    }
    void TearDown() override { setActiveLanguageTree(nullptr); }

private:
    LanguageTree tree_;
};

}  // namespace lanewise::testing
