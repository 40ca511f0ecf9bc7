#pragma once
// Small builders for the fixture stores of the log list and summary tests.

#include "model/Store.h"

#include <QString>
#include <vector>

namespace lanewise::fixtures {

struct SetSpec {
    int laps = 0;
    const char* duration = "";
    int strokes = 0;
    double poolLength = 25.0;
    std::vector<int> samples = {};
    int maxHR = 0;
    int avgHR = 0;
};

Set makeSet(const SetSpec& spec);

struct LogSpec {
    int user = 1;
    const char* type = "Swim";
    const char* edited = "New";
    const char* time = "";
    const char* duration = "";
    double pool = 25.0;
    int lengths = 0;
    int calories = 0;
    std::vector<SetSpec> sets = {};
};

Log makeLog(const LogSpec& spec);

// Puts the log at the end of the day slot (slot 0 and 366 included).
void addAt(Store& store, int year, int daySlot, const LogSpec& spec);

}  // namespace lanewise::fixtures
