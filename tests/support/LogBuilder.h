#pragma once
// Logs and sets for test stores, from named fields: a test names only what it cares about,
// and every field it leaves out keeps the default below.

#include "model/Store.h"

#include <QString>
#include <optional>
#include <vector>

namespace lanewise::testing {

// A length as the watch records it: unless given, its pool (whole metres) is its set's and its
// average strokes are its own strokes.
struct LapFigures {
    double secs = 0.0;
    int strokes = 0;
    std::optional<int> pool = {};
    std::optional<int> avgStrokes = {};
};

struct SetFigures {
    int laps = 0;
    QString duration;
    int strokes = 0;
    double poolLength = 25.0;
    std::vector<int> samples = {};  // heart rates, one a sample
    int maxHR = 0;
    int avgHR = 0;
    int minHR = 0;
    QString stroke = QStringLiteral("Free");
    QString notes;
    QString rest;
    double calk = 0.0;
    std::vector<LapFigures> lapTimes = {};
    QString setType;
    int dayOfYear = 0;
    int year = 0;
};

Set makeSet(const SetFigures& spec);

struct LogFigures {
    int user = 1;
    QString type = QStringLiteral("Swim");
    QString edited = QStringLiteral("New");
    QString time;
    QString duration;
    double pool = 25.0;
    int lengths = 0;
    int calories = 0;
    std::vector<SetFigures> sets = {};
    int version = 0;
    QString originalDuration;
};

Log makeLog(const LogFigures& spec);

// Heart rates that rise by one a sample: first, first + 1, ..., count of them.
std::vector<int> risingSamples(int first, int count);

// Puts the log at the end of the day slot (slot 0 and 366 included).
void addAt(Store& store, int year, int daySlot, const LogFigures& spec);

}  // namespace lanewise::testing
